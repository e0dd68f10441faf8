#include "economy/hud_widgets.h"

#include <utility>

#include "engine/ui_rect.h"

namespace town::hud {

engine::GameObject& Box(engine::GameObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                        engine::Vec2 size) {
  engine::GameObject& box = parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
  box.AddComponent<engine::UiRect>().Pin(anchor, position, size);
  return box;
}

engine::GameObject& Panel(engine::GameObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                          engine::Vec2 size, engine::Vec4 color) {
  engine::GameObject& panel = Box(parent, std::move(name), anchor, position, size);
  panel.AddComponent<engine::Image>(color);
  return panel;
}

engine::Label& Caption(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       engine::Vec4 color, float inset) {
  engine::GameObject& holder = parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
  holder.AddComponent<engine::UiRect>().Stretch(inset);
  engine::Label& label = holder.AddComponent<engine::Label>(std::move(text));
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::Button& CaptionedButton(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size, std::string caption, float fontSize) {
  engine::GameObject& object = Panel(parent, std::move(name), anchor, position, size, kButtonColor);
  Caption(object, "Caption", std::move(caption), fontSize, kDarkText);
  return object.AddComponent<engine::Button>();
}

}  // namespace town::hud
