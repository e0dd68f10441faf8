#include "engine/ui_system.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui_canvas.h"
#include "engine/ui_list_layout.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text_field.h"
#include "engine/ui_widgets.h"

namespace engine {

namespace {

// The outermost canvas of the tree; it decides whether the tree is seen at all.
const UiCanvas* RootCanvasOf(const UiCanvas& canvas) {
  const UiCanvas* root = &canvas;
  for (const GameObject* o = canvas.Owner().ParentObject(); o; o = o->ParentObject())
    if (const UiCanvas* c = UiParts::Of(*o).canvas) root = c;
  return root;
}

bool IsRaycastTarget(const UiDrawItem& item) {
  return (item.image && item.image->raycastTarget) || (item.label && item.label->raycastTarget);
}

}  // namespace

UiControl* UiSystem::NearestControl(const GameObject& object, bool drags) {
  for (const GameObject* o = &object; o; o = o->ParentObject())
    for (UiControl* c : o->GetComponents<UiControl>())
      if (c->IsLive() && (drags ? c->TakesDrag() && c->AcceptsPointer() : c->TakesPress())) return c;
  return nullptr;
}

void UiSystem::SetPressed(UiControl* control, bool pressed) {
  if (auto* s = dynamic_cast<Selectable*>(control)) s->pressed_ = pressed;
}

UiSystem::UiSystem(Scene& scene) : input_(scene.System<Input>()) {}

void UiSystem::SetScreenSize(const Vec2& size) {
  // At least a pixel each way (NaN too), so canvas scales stay finite.
  auto sane = [](float v) { return v >= 1.0f ? v : 1.0f; };
  screenSize_ = {sane(size.x), sane(size.y)};
}

UiFrame UiSystem::ScreenFrame() const {
  UiFrame frame;
  frame.local = {Vec2{0.0f}, screenSize_};
  return frame;
}

// ---- layout and drawing --------------------------------------------------------

UiFrame UiSystem::FrameOf(const GameObject& object) const {
  const UiParts parts = UiParts::Of(object);
  if (parts.canvas && parts.canvas->IsRoot()) return parts.canvas->RootFrame(screenSize_);
  const GameObject* parent = object.ParentObject();
  const UiFrame parentFrame = parent ? FrameOf(*parent) : ScreenFrame();
  return parts.rect ? parts.rect->FrameIn(parentFrame) : parentFrame;
}

Rect UiSystem::ClipOf(const GameObject& object) const {
  Rect clip = ScreenFrame().local;
  for (const GameObject* o = object.ParentObject(); o; o = o->ParentObject())
    if (UiParts::Of(*o).scrollView) clip = clip.Intersect(FrameOf(*o).Screen());
  return clip;
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) const {
  out.clear();
  struct Entry {
    UiCanvas* canvas;
    bool worldSpace;
    float depth;
  };
  std::vector<Entry> canvases;
  for (const Ref<UiCanvas>& ref : canvases_) {
    UiCanvas* canvas = ref.Get();
    if (!canvas || !canvas->IsLive() || canvas->Owner().DestroyPending()) continue;
    const UiCanvas* root = RootCanvasOf(*canvas);
    if (!root->InFrontOfCamera()) continue;
    canvases.push_back({canvas, root->mode == CanvasMode::WorldSpace, root->Depth()});
  }
  std::sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
    if (a.worldSpace != b.worldSpace) return a.worldSpace;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.canvas->serial_ < b.canvas->serial_;
  });
  for (const Entry& entry : canvases) {
    GameObject& object = entry.canvas->Owner();
    Visit(object, UiParts::Of(object), FrameOf(object), ClipOf(object), out);
  }
}

void UiSystem::Visit(GameObject& object, const UiParts& parts, const UiFrame& frame, const Rect& clip,
                     std::vector<UiDrawItem>& out) const {
  if (!object.ActiveInHierarchy() || object.DestroyPending()) return;
  if (parts.image || parts.label) {
    UiDrawItem item;
    item.object = &object;
    item.rect = frame.Screen();
    item.clip = clip;
    item.pixelScale = std::abs(frame.scale.y);
    item.image = parts.image;
    item.label = parts.label;
    if (parts.selectable) item.tint = parts.selectable->Tint();
    out.push_back(item);
  }
  const Rect childClip = parts.scrollView ? clip.Intersect(frame.Screen()) : clip;
  for (const Transform* child : object.GetTransform().Children()) {
    GameObject& c = child->Owner();
    if (!c.ActiveSelf()) continue;
    const UiParts childParts = UiParts::Of(c);
    if (childParts.canvas) continue;  // a nested canvas is its own entry, sorted by its order
    Visit(c, childParts, childParts.rect ? childParts.rect->FrameIn(frame) : frame, childClip, out);
  }
}

GameObject* UiSystem::Raycast(const Vec2& screenPoint) const {
  CollectDrawList(scratch_);
  for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it)
    if (IsRaycastTarget(*it) && it->rect.Contains(screenPoint) && it->clip.Contains(screenPoint)) return it->object;
  return nullptr;
}

bool UiSystem::IsPointerOverUi(const Vec2& screenPoint) const { return Raycast(screenPoint) != nullptr; }

bool UiSystem::IsPointerOverUi() const {
  if (input_.TouchCount() == 0 && !input_.MousePresent()) return false;
  return PrimaryGestureBeganOnUi() || IsPointerOverUi(input_.PointerPosition());
}

bool UiSystem::PrimaryGestureBeganOnUi() const {
  const std::vector<Touch>& touches = input_.Touches();
  if (touches.empty()) return false;
  const int finger = touches.front().fingerId;
  for (const PointerState& p : pointers_)
    if (p.fingerId == finger) return p.beganOnUi;
  return std::find(endedOnUi_.begin(), endedOnUi_.end(), finger) != endedOnUi_.end();
}

void UiSystem::Register(UiCanvas& canvas) {
  if (canvas.serial_ == 0) canvas.serial_ = nextCanvasSerial_++;
  for (const Ref<UiCanvas>& ref : canvases_)
    if (ref.Get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(UiCanvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<UiCanvas>& ref) { return !ref || ref.Get() == &canvas; });
}

template <class Fn>
void UiSystem::ForEachUiObject(Fn&& fn) const {
  // A nested canvas is reached from its own entry, not again through its parent's.
  auto visit = [&](auto& self, GameObject& object, bool isCanvas) -> void {
    if (!object.ActiveInHierarchy() || object.DestroyPending()) return;
    const UiParts parts = UiParts::Of(object);
    if (!isCanvas && parts.canvas) return;
    fn(parts);
    for (size_t i = 0; i < object.GetTransform().Children().size(); ++i)
      self(self, object.GetTransform().Children()[i]->Owner(), false);
  };
  // Copied: a layout or clamp may enable another canvas.
  const std::vector<Ref<UiCanvas>> canvases = canvases_;
  for (const Ref<UiCanvas>& ref : canvases)
    if (UiCanvas* canvas = ref.Get(); canvas && canvas->IsLive()) visit(visit, canvas->Owner(), true);
}

void UiSystem::ArrangeLayouts() {
  ForEachUiObject([](const UiParts& parts) {
    if (parts.list) parts.list->Arrange();
  });
}

void UiSystem::LateFrame() {
  ArrangeLayouts();
  ForEachUiObject([](const UiParts& parts) {
    if (parts.scrollView) parts.scrollView->ClampContent();
  });
}

// ---- pointer routing -------------------------------------------------------------

void UiSystem::BeginFrame() {
  endedOnUi_.clear();
  ArrangeLayouts();
  const std::vector<Touch>& touches = input_.Touches();
  // A pointer that vanished without ending (a finger came down while the mouse was
  // held, so the mouse stopped showing as a touch) lets go without a click.
  std::erase_if(pointers_, [&](PointerState& p) {
    const bool gone =
        std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
    if (gone) LetGo(p);
    return gone;
  });
  for (const Touch& touch : touches) {
    switch (touch.phase) {
      case TouchPhase::Began:
        PointerDown(touch);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        PointerMove(touch);
        break;
      case TouchPhase::Ended:
        PointerUp(touch);
        break;
    }
  }
  FeedKeyboard();
}

void UiSystem::Focus(TextField& field) {
  if (TextField* current = FocusedField(); current && current != &field) current->EndEdit();
  focused_ = &field;
  field.BeginEdit();
}

TextField* UiSystem::FocusedField() const {
  TextField* field = focused_.Get();
  return field && field->IsEditing() ? field : nullptr;
}

void UiSystem::EndEditUnless(const UiControl* pressed) {
  TextField* field = FocusedField();
  if (field && field != pressed) field->EndEdit();
}

void UiSystem::FeedKeyboard() {
  if (TextField* field = FocusedField(); field && !field->IsInteractable()) field->EndEdit();
  // Looked up again after each step: a listener may hide the field or end the edit.
  if (TextField* field = FocusedField(); field && !input_.TextEntered().empty()) field->Type(input_.TextEntered());
  if (TextField* field = FocusedField(); field && input_.GetKeyDown(Key::Backspace)) field->EraseLast();
  if (TextField* field = FocusedField(); field && (input_.GetKeyDown(Key::Enter) || input_.GetKeyDown(Key::Escape)))
    field->EndEdit();
}

UiSystem::PointerState* UiSystem::FindPointer(int fingerId) {
  for (PointerState& p : pointers_)
    if (p.fingerId == fingerId) return &p;
  return nullptr;
}

UiControl* UiSystem::PressControlAt(const Vec2& screenPoint) const {
  const GameObject* hit = Raycast(screenPoint);
  return hit ? NearestControl(*hit, false) : nullptr;
}

void UiSystem::LetGo(PointerState& pointer) {
  if (UiControl* p = pointer.press.Get()) SetPressed(p, false);
  pointer.press = {};
  pointer.drag = {};
  pointer.dragCandidate = {};
}

void UiSystem::PointerDown(const Touch& touch) {
  if (PointerState* stale = FindPointer(touch.fingerId)) LetGo(*stale);
  std::erase_if(pointers_, [&](const PointerState& p) { return p.fingerId == touch.fingerId; });

  PointerState pointer;
  pointer.fingerId = touch.fingerId;
  pointer.pressPosition = pointer.lastPosition = touch.position;
  UiControl* press = nullptr;
  if (const GameObject* hit = Raycast(touch.position)) {
    pointer.beganOnUi = true;
    // A control that is not interactable still stops the search: the press does
    // not fall through to a control behind or around it.
    press = NearestControl(*hit, false);
    if (press && !press->AcceptsPointer()) press = nullptr;
    UiControl* drag = NearestControl(*hit, true);
    if (drag && drag == press)
      pointer.drag = drag;
    else
      pointer.dragCandidate = drag;
  }
  EndEditUnless(press);
  pointer.press = press;
  if (press) SetPressed(press, true);
  pointers_.push_back(pointer);
  if (press) press->OnPointerDown({touch.fingerId, touch.position, touch.position, Vec2{0.0f}});
}

void UiSystem::PointerMove(const Touch& touch) {
  PointerState* pointer = FindPointer(touch.fingerId);
  if (!pointer) return;  // went down before this system existed
  PointerEvent event{touch.fingerId, touch.position, pointer->pressPosition, touch.position - pointer->lastPosition};
  pointer->lastPosition = touch.position;
  if (UiControl* drag = pointer->drag.Get()) {
    if (drag->AcceptsPointer()) drag->OnPointerDrag(event);
    return;
  }
  UiControl* candidate = pointer->dragCandidate.Get();
  if (candidate && glm::distance(touch.position, pointer->pressPosition) > kDragThreshold &&
      candidate->AcceptsPointer()) {
    // The scroll view takes the whole way travelled since the press.
    if (UiControl* p = pointer->press.Get()) SetPressed(p, false);
    pointer->press = {};
    pointer->dragCandidate = {};
    pointer->drag = candidate;
    event.delta = touch.position - pointer->pressPosition;
    candidate->OnPointerDrag(event);
    return;
  }
  if (UiControl* p = pointer->press.Get()) SetPressed(p, p->AcceptsPointer() && PressControlAt(touch.position) == p);
}

void UiSystem::PointerUp(const Touch& touch) {
  PointerState* found = FindPointer(touch.fingerId);
  if (!found) return;
  const PointerState pointer = *found;
  std::erase_if(pointers_, [&](const PointerState& p) { return p.fingerId == touch.fingerId; });
  if (pointer.beganOnUi) endedOnUi_.push_back(touch.fingerId);
  const PointerEvent event{touch.fingerId, touch.position, pointer.pressPosition,
                           touch.position - pointer.lastPosition};
  UiControl* press = pointer.press.Get();
  if (press) SetPressed(press, false);
  if (UiControl* drag = pointer.drag.Get()) {
    if (drag->AcceptsPointer()) drag->OnPointerUp(event);
    return;
  }
  if (!press || !press->AcceptsPointer()) return;
  const bool over = PressControlAt(touch.position) == press;
  press->OnPointerUp(event);
  // OnPointerUp may have hidden or disabled it.
  if (over && press->AcceptsPointer()) press->OnPointerClick();
}

}  // namespace engine
