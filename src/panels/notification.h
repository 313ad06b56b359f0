#pragma once
// The one modal note: a message over the dimmed screen with a "confirm"
// button that closes it. Every part asks the main interface for a fresh
// one (canvasManager::setNote) and sets it up with one kind operation.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

class notification : public engine::Component {
 public:
  static constexpr const char* kTemplate = "UI/Panel/Note";
  // Registers the note's template.
  static void registerTemplate();

  // The text of the key (table "UI"); closing runs `exit`.
  void setInform(const std::string& key, std::function<void()> exit = {});
  // A literal text.
  void setInformError(const std::string& text);
  // Closes the note: runs the exit action once and destroys it.
  void close();

  engine::Handle<engine::ui::Text> content;
  const std::string& shownText() const { return shown_; }

 private:
  std::function<void()> exit_;
  std::string shown_;
};
