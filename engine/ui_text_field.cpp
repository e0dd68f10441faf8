#include "engine/ui_text_field.h"

#include "engine/scene.h"
#include "engine/ui_system.h"
#include "engine/ui_widgets.h"

namespace engine {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CharacterCount(std::string_view utf8) {
  int n = 0;
  for (char c : utf8) n += !IsContinuationByte(c);
  return n;
}

}  // namespace

void TextField::SetTextWithoutNotify(const std::string& text) {
  text_ = text;
  ShowText();
}

void TextField::SetText(const std::string& text) {
  if (text == text_) return;
  SetTextWithoutNotify(text);
  onValueChanged.Invoke(text_);
}

void TextField::OnPointerClick() { GetScene().System<UiSystem>().Focus(*this); }

void TextField::OnDisable() {
  Selectable::OnDisable();
  EndEdit();
}

void TextField::Type(std::string_view utf8) {
  std::string next = text_;
  int count = CharacterCount(next);
  // Whole characters only: a character is its lead byte and the continuation bytes after it.
  for (size_t i = 0; i < utf8.size();) {
    size_t end = i + 1;
    while (end < utf8.size() && IsContinuationByte(utf8[end])) ++end;
    const bool control = static_cast<unsigned char>(utf8[i]) < 0x20 || utf8[i] == 0x7F;
    if (!control && (characterLimit <= 0 || count < characterLimit)) {
      next.append(utf8.substr(i, end - i));
      ++count;
    }
    i = end;
  }
  SetText(next);
}

void TextField::EraseLast() {
  if (text_.empty()) return;
  std::string next = text_;
  while (!next.empty() && IsContinuationByte(next.back())) next.pop_back();
  if (!next.empty()) next.pop_back();
  SetText(next);
}

void TextField::EndEdit() {
  if (!editing_) return;
  editing_ = false;
  onEndEdit.Invoke(text_);
}

void TextField::ShowText() {
  if (Label* label = textLabel.Get()) label->text = text_;
}

}  // namespace engine
