#pragma once
// Small helpers the play screen's builders share: a placed rectangle, a caption
// that fills its parent, a button with a caption. Sizes and positions are in the
// play canvas's units (see kHudReference).
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_widgets.h"

namespace town::hud {

// The play screen is laid out for this canvas size and scaled to the window.
inline constexpr engine::Vec2 kHudReference{2560.0f, 1440.0f};

inline constexpr engine::Vec4 kPanelColor{0.12f, 0.14f, 0.18f, 0.85f};
inline constexpr engine::Vec4 kButtonColor{0.95f, 0.76f, 0.2f, 1.0f};
inline constexpr engine::Vec4 kLightText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Vec4 kDarkText{0.1f, 0.1f, 0.12f, 1.0f};

// Anchor points of the parent, used as anchor and pivot at once.
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};

// A rectangle pinned to a point of its parent.
engine::GameObject& Box(engine::GameObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                        engine::Vec2 size);
// The same with a plain-colour image.
engine::GameObject& Panel(engine::GameObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                          engine::Vec2 size, engine::Vec4 color = kPanelColor);
// A label on a child that fills `parent` (less `inset` on each side).
engine::Label& Caption(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       engine::Vec4 color = kLightText, float inset = 0.0f);
engine::Button& CaptionedButton(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size, std::string caption, float fontSize);

}  // namespace town::hud
