#pragma once
// A one-line text entry, such as the settings screen's level number. A click gives
// it the keyboard; while it has it, typed text is added, Backspace removes the last
// character, and Enter, Escape or a press anywhere else ends the edit.
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui_controls.h"

namespace engine {

class Label;

class TextField : public Selectable {
 public:
  Ref<Label> textLabel;    // shows the text
  int characterLimit = 0;  // in characters (not bytes); 0: no limit
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& Text() const { return text_; }
  // Notifies when the text changes.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  // Has the keyboard; the renderer shows a caret.
  bool IsEditing() const { return editing_; }

 protected:
  bool TakesPress() const override { return true; }
  void OnPointerClick() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  // Adds typed text, dropping control characters and anything past the limit.
  void Type(std::string_view utf8);
  void EraseLast();
  void BeginEdit() { editing_ = true; }
  void EndEdit();
  void ShowText();
  std::string text_;
  bool editing_ = false;
};

}  // namespace engine
