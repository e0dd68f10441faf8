/*
 * Reads vehicle and floating-label templates from JSON and returns an object template, or null
 * with the reasons added to the error list. Each read has two stages. First the tree is parsed,
 * while the component readers note which parts the file refers to. Then, only if that added no
 * errors, a set of rules checks those references against the finished list of objects. The
 * references have to wait because a component can name an object that appears later in the file.
 */
#include "traffic/vehicle_template_loader.h"

#include <functional>
#include <optional>

#include "board/grid_base.h"
#include "board/json_fields.h"
#include "board/template_reader.h"
#include "board/ui_component_readers.h"
#include "economy/earn_money.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "traffic/car_controller_new.h"

namespace town {
namespace {

using Json = nlohmann::json;
using Need = JsonFields::Need;
using Configure = std::function<void(engine::GameObject&)>;

// Far beyond any vehicle or label template; a bigger file is an accident.
constexpr std::uintmax_t kReadCap = 1024u * 1024u;

// A path the template names, with where it was written and what must be there.
struct PartRef {
  std::string path;
  std::string field;
  std::string needs;  // a component type the object must carry; empty for none
};

// Collected by the component readers during parsing and used by the rules afterwards. One instance
// belongs to one template read.
struct VehicleFacts {
  std::vector<PartRef> parts;
  // Kept separately because these two placements must also contain a tagged collider. Reading a
  // label leaves them empty.
  std::string leftCar, rightCar;
};

void ReadPart(JsonFields& fields, std::string_view name, Need need, std::string needs, std::string& out,
              VehicleFacts& facts) {
  fields.Text(name, out, need);
  // An omitted optional part leaves the path empty and is not recorded, so the later check does
  // not report it as missing.
  if (!out.empty()) facts.parts.push_back({out, fields.PathOf(name), std::move(needs)});
}

// { "type": "CarControllerNew", "leftCar": "LeftCar", "rightCar": "RightCar",
//   "carMesh": "RightCar/Body", "carMesh2": "LeftCar/Body", "noRoadIcon": "NoRoadIcon",
//   "engineTrouble": "...", "emojis": ["EmojiAngry"], "redCarMat": [r, g, b, a],
//   "SamedsCode": true }
Configure ReadCarController(JsonFields& fields, VehicleFacts& facts) {
  CarControllerNew::Parts parts;
  ReadPart(fields, "leftCar", Need::Required, "", parts.leftCar, facts);
  ReadPart(fields, "rightCar", Need::Required, "", parts.rightCar, facts);
  // Both meshes must name objects carrying a "Visual", while the other parts only have to exist.
  ReadPart(fields, "carMesh", Need::Required, "Visual", parts.carMesh, facts);
  ReadPart(fields, "carMesh2", Need::Required, "Visual", parts.carMesh2, facts);
  ReadPart(fields, "noRoadIcon", Need::Required, "", parts.noRoadIcon, facts);
  ReadPart(fields, "engineTrouble", Need::Optional, "", parts.engineTrouble, facts);
  facts.leftCar = parts.leftCar;
  facts.rightCar = parts.rightCar;
  if (const Json* emojis = fields.Array("emojis", Need::Optional))
    for (size_t i = 0; i < emojis->size(); ++i) {
      const Json& emoji = (*emojis)[i];
      const std::string field = fields.PathOf("emojis") + "[" + std::to_string(i) + "]";
      if (!emoji.is_string() || emoji.get<std::string>().empty()) {
        // A bad entry is recorded and skipped so that the remaining ones are still checked, and a
        // single read reports all the faulty entries. The index in the field, such as emojis[2],
        // tells the author which one it is.
        fields.Errors().push_back({fields.File(), field, "a non-empty string", ShownValue(&emoji)});
        continue;
      }
      parts.emojis.push_back(emoji.get<std::string>());
      facts.parts.push_back({parts.emojis.back(), field, ""});
    }
  // These values apply when the template leaves the optional fields out.
  engine::Vec4 redCarMat{0.86f, 0.12f, 0.12f, 1.0f};
  bool samedsCode = true;
  fields.Color("redCarMat", redCarMat, Need::Optional);
  fields.Bool("SamedsCode", samedsCode, Need::Optional);
  // Everything is captured by value, because the facts and locals of this read no longer exist
  // when the template builds an object.
  return [parts, redCarMat, samedsCode](engine::GameObject& object) {
    auto& car = object.AddComponent<CarControllerNew>();
    car.SetParts(parts);
    car.redCarMat = redCarMat;
    car.SamedsCode = samedsCode;
  };
}

// ---- the widgets of a floating label ----

// Points the label's EarnMoney at its text and face once the whole tree exists, so
// whoever takes the label from a pool finds them there.
class EarnMoneyParts final : public engine::Component {
 public:
  EarnMoneyParts(std::string text, std::string image) : text_(std::move(text)), image_(std::move(image)) {}

 protected:
  void Awake() override {
    // The widget is looked up on the same object, which is where ReadEarnMoney adds both
    // components.
    EarnMoney* widget = GetComponent<EarnMoney>();
    if (!widget) return;
    if (engine::GameObject* text = FindCellPart(GetTransform(), text_).Get())
      widget->MoneyText = text->GetComponent<engine::Label>();
    if (engine::GameObject* image = FindCellPart(GetTransform(), image_).Get())
      widget->Image = image->GetComponent<engine::Image>();
  }

 private:
  std::string text_, image_;
};

// { "type": "EarnMoney", "MoneyText": "Text", "Image": "MoneyIcon", "Emojis": ["Happy", "Unhappy"] }
Configure ReadEarnMoney(JsonFields& fields, VehicleFacts& facts) {
  std::string text, image;
  ReadPart(fields, "MoneyText", Need::Required, "Label", text, facts);
  ReadPart(fields, "Image", Need::Optional, "Image", image, facts);
  std::vector<std::string> emojis;
  if (const Json* list = fields.Array("Emojis", Need::Optional))
    for (size_t i = 0; i < list->size(); ++i) {
      const Json& sprite = (*list)[i];
      // Unlike a vehicle's emojis, these are sprite names and not object paths, so they are not
      // recorded as parts and an empty string is accepted.
      if (!sprite.is_string()) {
        fields.Errors().push_back(
            {fields.File(), fields.PathOf("Emojis") + "[" + std::to_string(i) + "]", "a sprite name", ShownValue(&sprite)});
        continue;
      }
      emojis.push_back(sprite.get<std::string>());
    }
  return [emojis, text, image](engine::GameObject& object) {
    // The widget is added before its helper, so it is already there when the helper wakes and
    // looks for it.
    object.AddComponent<EarnMoney>().Emojis = emojis;
    object.AddComponent<EarnMoneyParts>(text, image);
  };
}

// ---- the rules checked once the file reads cleanly ----

const ObjectFacts* FactsAt(const std::vector<ObjectFacts>& objects, const std::string& path) {
  // Paths must match exactly, and the root's own path is the empty string.
  for (const ObjectFacts& object : objects)
    if (object.path == path) return &object;
  return nullptr;
}

bool HasCollider(const ObjectFacts& object) { return object.Find("BoxCollider") || object.Find("SphereCollider"); }

bool IsBelow(const std::string& path, const std::string& root) {
  // The slash test keeps siblings with a shared prefix apart: "RightCar" and "RightCar/Body" are
  // within "RightCar", but "RightCar2" is not.
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// Each rule adds its failures to the shared list and returns normally, so later rules still run.
// The checker holds only references, so the file name, object list and error list must outlive it.
class RuleCheck {
 public:
  RuleCheck(const std::string& file, const std::vector<ObjectFacts>& objects, std::vector<ContentError>& errors)
      : file_(file), objects_(objects), errors_(errors) {}

  void Fail(const std::string& field, std::string expected, std::string found) {
    errors_.push_back({file_, field, std::move(expected), std::move(found)});
  }

  void OnRoot(std::string_view type) {
    // The first entry is taken as the root, so the list must not be empty. Both callers get here
    // only after a tree was read successfully.
    if (!objects_.front().Find(type)) Fail("root.components", "a " + std::string(type) + " on the root", "none");
  }

  void PartsExist(const std::vector<PartRef>& parts) {
    for (const PartRef& part : parts) {
      // A missing object and an object without the needed component are reported differently, each
      // under the field that named the path.
      const ObjectFacts* object = FactsAt(objects_, part.path);
      if (!object)
        Fail(part.field, "the path of an object below the root", "\"" + part.path + "\"");
      else if (!part.needs.empty() && !object->Find(part.needs))
        Fail(part.field, "the path of an object carrying a " + part.needs, "\"" + part.path + "\" without one");
    }
  }

  // The vehicle behind sees this one only through a collider tagged with "Car".
  void CarColliderBelow(const std::string& placement, const std::string& field) {
    // A placement that does not exist was already reported by PartsExist, so returning here avoids
    // a second error for the same mistake.
    if (placement.empty() || !FactsAt(objects_, placement)) return;
    // One matching collider is enough. The tag test is a case-sensitive substring search, so
    // "RedCar" passes and "car" does not.
    for (const ObjectFacts& object : objects_)
      if (IsBelow(object.path, placement) && object.tag.find("Car") != std::string::npos && HasCollider(object))
        return;
    Fail(field, "a collider tagged with \"Car\" in it at or below \"" + placement + "\"", "none");
  }

  void LabelChildren() {
    std::vector<const ObjectFacts*> children;
    for (const ObjectFacts& object : objects_)
      if (!object.path.empty() && object.path.find('/') == std::string::npos) children.push_back(&object);
    static const char* const kWanted[] = {"Label", "Image", "Image"};
    static const char* const kRole[] = {"the text", "the money icon", "the no-stock icon"};
    for (size_t i = 0; i < 3; ++i) {
      const std::string field = "root.children[" + std::to_string(i) + "]";
      // With only two children, index 2 fails with "nothing". A child that exists but lacks its
      // widget is reported under its own recorded field instead.
      if (i >= children.size())
        Fail(field, std::string(kRole[i]) + ": a child with a " + kWanted[i], "nothing");
      else if (!children[i]->Find(kWanted[i]))
        Fail(children[i]->field + ".components", std::string(kRole[i]) + ": a " + kWanted[i], "none");
    }
  }

 private:
  const std::string& file_;
  const std::vector<ObjectFacts>& objects_;
  std::vector<ContentError>& errors_;
};

std::optional<Json> RootOf(const Json& document, const std::string& file, std::vector<ContentError>& errors) {
  JsonFields top(document, file, "", errors);
  const Json* root = top.Object("root", Need::Required);
  // Unknown members are looked for after "root" has been read, and also when it is missing, so
  // both mistakes show up together. An unknown member still lets the root through; the callers
  // notice it by the grown error count.
  top.RejectUnknownMembers();
  if (!root) return std::nullopt;
  return *root;
}

}  // namespace

std::shared_ptr<const engine::ObjectTemplate> ReadVehicleTemplate(const Json& document, const std::string& file,
                                                                  std::vector<ContentError>& errors) {
  // The list may already hold errors from other files, so only growth beyond this count means that
  // this template failed.
  const size_t errorsBefore = errors.size();
  const std::optional<Json> rootJson = RootOf(document, file, errors);
  if (!rootJson) return nullptr;
  VehicleFacts facts;
  TemplateReader reader(file, errors);
  // The reader fills facts through this reference while ReadTree runs, so facts must stay alive
  // until then.
  reader.Register("CarControllerNew", [&facts](JsonFields& fields) { return ReadCarController(fields, facts); });
  std::vector<ObjectFacts> objects;
  std::optional<engine::ObjectTemplate> root = reader.ReadTree(*rootJson, "root", objects);
  // The rules are skipped after a failed read, since incomplete facts would produce misleading
  // follow-on errors.
  if (!root || errors.size() != errorsBefore) return nullptr;

  RuleCheck rules(file, objects, errors);
  rules.OnRoot("CarControllerNew");
  rules.PartsExist(facts.parts);
  rules.CarColliderBelow(facts.rightCar, "root.components.rightCar");
  rules.CarColliderBelow(facts.leftCar, "root.components.leftCar");
  if (errors.size() != errorsBefore) return nullptr;
  return std::make_shared<const engine::ObjectTemplate>(std::move(*root));
}

std::shared_ptr<const engine::ObjectTemplate> LoadVehicleTemplate(const std::filesystem::path& file,
                                                                  std::vector<ContentError>& errors) {
  const std::optional<Json> document = ReadContentFile(file, kReadCap, "a readable template file", errors);
  // A file that cannot be read gives null here; a document that was read passes on the file's path
  // for use in error messages.
  return document ? ReadVehicleTemplate(*document, file.string(), errors) : nullptr;
}

std::shared_ptr<const engine::ObjectTemplate> ReadLabelTemplate(const Json& document, const std::string& file,
                                                                std::vector<ContentError>& errors) {
  const size_t errorsBefore = errors.size();
  const std::optional<Json> rootJson = RootOf(document, file, errors);
  if (!rootJson) return nullptr;
  VehicleFacts facts;
  TemplateReader reader(file, errors);
  reader.Register("EarnMoney", [&facts](JsonFields& fields) { return ReadEarnMoney(fields, facts); });
  // The label rules look for "Label" and "Image" components, so the interface readers are
  // registered here as well; the vehicle read does without them.
  RegisterUiComponents(reader);
  std::vector<ObjectFacts> objects;
  std::optional<engine::ObjectTemplate> root = reader.ReadTree(*rootJson, "root", objects);
  if (!root || errors.size() != errorsBefore) return nullptr;

  RuleCheck rules(file, objects, errors);
  rules.OnRoot("EarnMoney");
  rules.PartsExist(facts.parts);
  // The widget's named parts and the child order are checked separately, because EarnMoney finds
  // its parts by path while the icons are switched by position.
  rules.LabelChildren();
  if (errors.size() != errorsBefore) return nullptr;
  return std::make_shared<const engine::ObjectTemplate>(std::move(*root));
}

std::shared_ptr<const engine::ObjectTemplate> LoadLabelTemplate(const std::filesystem::path& file,
                                                                std::vector<ContentError>& errors) {
  const std::optional<Json> document = ReadContentFile(file, kReadCap, "a readable template file", errors);
  // A null result covers both an unreadable file and a template that breaks a rule; the error list
  // tells them apart.
  return document ? ReadLabelTemplate(*document, file.string(), errors) : nullptr;
}

}  // namespace town
