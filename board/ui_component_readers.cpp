#include "board/ui_component_readers.h"

#include <functional>
#include <string>

#include "board/json_fields.h"
#include "board/template_reader.h"
#include "engine/game_object.h"
#include "engine/scene.h"  // defines AddComponent
#include "engine/ui_canvas.h"
#include "engine/ui_controls.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"

namespace town {
namespace {

using Need = JsonFields::Need;
using Configure = std::function<void(engine::GameObject&)>;

Configure ReadButton(JsonFields& fields) {
  bool interactable = true;
  fields.Bool("interactable", interactable, Need::Optional);
  return [interactable](engine::GameObject& object) { object.AddComponent<engine::Button>().interactable = interactable; };
}

Configure ReadImage(JsonFields& fields) {
  engine::Vec4 color(1.0f);
  std::string sprite;
  fields.Color("color", color, Need::Optional);
  fields.Text("sprite", sprite, Need::Optional);
  return [color, sprite](engine::GameObject& object) { object.AddComponent<engine::Image>(color).sprite = sprite; };
}

Configure ReadUiRect(JsonFields& fields) {
  engine::Vec3 size(100.0f, 100.0f, 0.0f), position(0.0f);
  fields.Vector("size", size, Need::Required);
  fields.Vector("anchoredPosition", position, Need::Optional);
  return [size, position](engine::GameObject& object) {
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.sizeDelta = {size.x, size.y};
    rect.anchoredPosition = {position.x, position.y};
  };
}

Configure ReadWorldCanvas(JsonFields& fields) {
  float worldScale = 0.05f;
  fields.Float("worldScale", worldScale, Need::Optional);
  return [worldScale](engine::GameObject& object) {
    auto& canvas = object.AddComponent<engine::UiCanvas>();
    canvas.mode = engine::CanvasMode::WorldSpace;
    canvas.worldScale = worldScale;
  };
}

Configure ReadLabel(JsonFields& fields) {
  engine::Label label;
  fields.Text("text", label.text, Need::Optional);
  fields.Color("color", label.color, Need::Optional);
  fields.Float("fontSize", label.fontSize, Need::Optional);
  return [text = label.text, color = label.color, fontSize = label.fontSize](engine::GameObject& object) {
    auto& added = object.AddComponent<engine::Label>(text);
    added.color = color;
    added.fontSize = fontSize;
  };
}

}  // namespace

void RegisterUiComponents(TemplateReader& reader) {
  reader.Register("Button", ReadButton);
  reader.Register("Image", ReadImage);
  reader.Register("UiRect", ReadUiRect);
  reader.Register("WorldCanvas", ReadWorldCanvas);
  reader.Register("Label", ReadLabel);
}

}  // namespace town
