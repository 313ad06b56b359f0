/*
 * Edits a single string by appending typed text and removing from its end. Every change, typed or
 * set by code, goes through apply, which enforces the character limit, refreshes the text and
 * placeholder, and notifies only on a real difference. Focus is held in the field and also
 * reported to the UiSystem, and the two are set and cleared together. While focused, update reads
 * the input once per frame.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// UTF-8 continuation bytes have the bit form 10xxxxxx.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `limit` characters (UTF-8 code points) of the text.
std::string limited(const std::string& text, int limit) {
  if (limit <= 0) return text;
  int count = 0;
  // Counts lead bytes and cuts just before the one past the limit, so no character is split. A
  // limit of 2 on a one-byte, a two-byte and a one-byte character keeps 3 bytes.
  for (size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(text[i])) continue;
    if (count == limit) return text.substr(0, i);
    ++count;
  }
  return text;
}

void dropLastCharacter(std::string& text) {
  while (!text.empty() && isContinuation(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

// Typed text without control characters (line breaks end the edit instead).
std::string printable(const std::string& typed) {
  std::string out;
  for (char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  return out;
}

}  // namespace

void InputField::setText(const std::string& text) { apply(text, true); }

void InputField::setTextWithoutNotify(const std::string& text) { apply(text, false); }

void InputField::apply(std::string text, bool notify) {
  text = limited(text, characterLimit);
  // Compared after limiting, so typing into a full field notifies nobody.
  const bool changed = text != text_;
  text_ = std::move(text);
  refresh();
  if (changed && notify) onValueChanged.invoke(text_);
}

void InputField::refresh() {
  if (Text* shown = textComponent.get()) shown->setText(text_);
  if (Text* hint = placeholder.get()) hint->gameObject().setActive(text_.empty());
}

void InputField::activate() {
  if (!isInteractable()) return;
  focused_ = true;
  if (UiSystem* ui = UiSystem::current()) ui->setFocusedField(this);
}

void InputField::deactivate() {
  // Without this test, a call on an unfocused field would fire onEndEdit again.
  if (!focused_) return;
  focused_ = false;
  if (Text* shown = textComponent.get()) shown->showCaret = false;
  // Another field may already hold the focus, and that must not be cleared.
  if (UiSystem* ui = UiSystem::current(); ui && ui->focusedField() == this) ui->setFocusedField(nullptr);
  onEndEdit.invoke(text_);
}

void InputField::onPointerClick(const PointerEvent&) { activate(); }

void InputField::update() {
  // The caret blinks twice a second while focused.
  if (Text* shown = textComponent.get()) shown->showCaret = focused_ && std::fmod(Time::unscaledTime(), 1.0) < 0.5;
  if (!focused_) return;
  const Input* input = Input::current();
  if (!input) return;
  std::string next = text_;
  if (input->rawKeyDown(Key::backspace)) dropLastCharacter(next);
  next += printable(input->typedText());
  if (next != text_) apply(next, true);
  // Comes after the typed text is applied, so onEndEdit receives this frame's characters too.
  if (input->rawKeyDown(Key::enter) || input->rawKeyDown(Key::escape)) deactivate();
}

void InputField::onDisable() { deactivate(); }

}  // namespace engine::ui
