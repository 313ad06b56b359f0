#pragma once
// A one-line text entry: a press focuses it, typed text (SDL text input, read
// from Input::typedText) is appended up to the character limit, Backspace
// removes the last character, Enter or a press elsewhere ends the edit.

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class InputField : public Selectable {
 public:
  // Shows the text; the placeholder shows while the text is empty.
  Handle<Text> textComponent;
  Handle<Text> placeholder;
  // In characters (UTF-8 code points); 0 for no limit.
  int characterLimit = 0;
  Listeners<const std::string&> onValueChanged;
  Listeners<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  void setTextWithoutNotify(const std::string& text);

  bool isFocused() const { return focused_; }
  void activate();
  void deactivate();

  void onPointerClick(const PointerEvent& e) override;
  void update() override;
  void onDisable() override;

 private:
  void apply(std::string text, bool notify);
  void refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine::ui
