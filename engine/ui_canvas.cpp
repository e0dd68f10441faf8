#include "engine/ui_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui_system.h"

namespace engine {

void UiCanvas::OnEnable() { GetScene().System<UiSystem>().Register(*this); }

void UiCanvas::OnDisable() {
  if (UiSystem* ui = GetScene().FindSystem<UiSystem>()) ui->Unregister(*this);
}

float UiCanvas::ScaleFactor(const Vec2& screenSize) const {
  // An unusable reference resolution from content falls back to one pixel per unit.
  if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) return 1.0f;
  if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) return 1.0f;
  const float byWidth = std::log2(screenSize.x / referenceResolution.x);
  const float byHeight = std::log2(screenSize.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Camera* UiCanvas::ViewingCamera() const {
  if (Camera* c = camera.Get(); c && c->IsLive()) return c;
  return GetScene().FindFirst<Camera>();
}

UiFrame UiCanvas::RootFrame(const Vec2& screenSize) const {
  UiFrame frame;
  if (mode == CanvasMode::ScreenSpace) {
    const float s = ScaleFactor(screenSize);
    frame.local = {Vec2{0.0f}, screenSize / s};
    frame.scale = Vec2{s};
    return frame;
  }
  const Camera* cam = ViewingCamera();
  if (!cam) {
    frame.scale = Vec2{0.0f};
    return frame;
  }
  const Vec3 point = GetTransform().Position();
  const Vec3 onScreen = cam->WorldToScreenPoint(point);
  // One canvas unit spans worldScale world units across the view at the point's
  // depth, so the pop-up shrinks as the camera pulls back.
  const Vec3 aside = cam->WorldToScreenPoint(point + cam->GetTransform().Right() * worldScale);
  const float s = glm::length(Vec2{aside} - Vec2{onScreen});
  const UiRect* rect = GetComponent<UiRect>();
  const Vec2 size = rect ? rect->sizeDelta : Vec2{0.0f};
  const Vec2 pivot = rect ? rect->pivot : Vec2{0.5f};
  const Vec2 shift = rect ? rect->anchoredPosition : Vec2{0.0f};
  frame.local = {shift - size * pivot, shift + size * (Vec2{1.0f} - pivot)};
  frame.scale = Vec2{s};
  frame.offset = Vec2{onScreen};
  return frame;
}

bool UiCanvas::InFrontOfCamera() const {
  if (mode == CanvasMode::ScreenSpace) return true;
  const Camera* cam = ViewingCamera();
  return cam && cam->WorldToScreenPoint(GetTransform().Position()).z > cam->nearClip;
}

float UiCanvas::Depth() const {
  if (mode == CanvasMode::ScreenSpace) return 0.0f;
  const Camera* cam = ViewingCamera();
  return cam ? cam->WorldToScreenPoint(GetTransform().Position()).z : 0.0f;
}

bool UiCanvas::IsRoot() const {
  for (const GameObject* o = Owner().ParentObject(); o; o = o->ParentObject())
    if (const auto* c = o->GetComponent<UiCanvas>(); c && c->Enabled()) return false;
  return true;
}

}  // namespace engine
