#include "board/store_component_readers.h"

#include <string>
#include <vector>

#include "board/json_fields.h"
#include "board/store_economy_parts.h"
#include "board/template_reader.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui_widgets.h"

namespace town {
namespace {

using Json = nlohmann::json;
using Need = JsonFields::Need;
using Configure = std::function<void(engine::GameObject&)>;

// The strings of `list`, each a non-empty path; the others are reported at `field`[i].
std::vector<std::string> ReadPaths(const Json& list, const std::string& field, JsonFields& fields) {
  std::vector<std::string> paths;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    if (entry.is_string() && !entry.get<std::string>().empty())
      paths.push_back(entry.get<std::string>());
    else
      fields.Errors().push_back(
          {fields.File(), field + "[" + std::to_string(i) + "]", "a non-empty path", ShownValue(&entry)});
  }
  return paths;
}

std::vector<std::string> ReadPathList(JsonFields& fields, std::string_view name) {
  const Json* list = fields.Array(name, Need::Required);
  return list ? ReadPaths(*list, fields.PathOf(name), fields) : std::vector<std::string>{};
}

Configure ReadStoreEconomy(JsonFields& fields) {
  StorePartPaths parts;
  parts.upgradeModels = ReadPathList(fields, "upgradeModels");
  parts.stockLabels = ReadPathList(fields, "stockLabels");
  if (const Json* areas = fields.Array("parkAreas", Need::Required))
    for (size_t i = 0; i < areas->size(); ++i) {
      const std::string field = fields.PathOf("parkAreas") + "[" + std::to_string(i) + "]";
      if ((*areas)[i].is_array())
        parts.parkAreas.push_back(ReadPaths((*areas)[i], field, fields));
      else
        fields.Errors().push_back({fields.File(), field, "a list of parking spot paths", ShownValue(&(*areas)[i])});
    }
  fields.Text("dailyProfitUi", parts.dailyProfitUi, Need::Required);
  fields.Text("dailyNetProfitText", parts.dailyNetProfitText, Need::Required);
  fields.Text("dailyProfitText", parts.dailyProfitText, Need::Required);
  fields.Text("dailyExpenceText", parts.dailyExpenceText, Need::Required);
  fields.Text("noStockIndicator", parts.noStockIndicator, Need::Optional);
  fields.Color("parkCarColor", parts.parkCarColor, Need::Optional);
  return [parts](engine::GameObject& object) { object.AddComponent<StoreEconomyParts>().paths = parts; };
}


}  // namespace

void RegisterStoreComponents(TemplateReader& reader) {
  reader.Register("StoreEconomy", ReadStoreEconomy);
}

}  // namespace town
