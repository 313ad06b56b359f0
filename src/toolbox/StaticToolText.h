#pragma once
// Localized text: every visible text is a key looked up in a named string
// table ("UI", "stat", "Item", "skill", "TASK", "enemy", "map", "Time",
// "timeline", "combat") of the selected language. Lookups are asynchronous; a
// caller gets its text through a callback (at once when the table is already
// loaded), a pending lookup, an awaitable inside a routine, or a callback and
// a shared done-flag.
//
// The argument dictionary fills the entry's named placeholders ("{target}",
// "{pronounce}"); an absent dictionary fills nothing.
//
// Deferred writes must not outlive their target: pass the target object (a
// text widget with setText, or any scene object as the owner of a callback)
// and a lookup that completes after it is gone writes nothing.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Completion.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StringTables.h"

class refBool;

namespace StaticTool {

using TextArguments = engine::TextArguments;
using TextCallback = std::function<void(const std::string&)>;

// The pending lookup of one entry.
engine::AsyncOperation<std::string> getLocalAsync(std::string_view table, std::string_view sub,
                                                  const std::optional<TextArguments>& arguments = std::nullopt);

// Calls back with the text: before returning when the lookup finished at once,
// otherwise when it finishes.
void setLocalOnText(std::string_view table, std::string_view sub, TextCallback callback,
                    const std::optional<TextArguments>& arguments = std::nullopt);
// The same, but the callback runs only while `owner` still exists.
void setLocalOnText(std::string_view table, std::string_view sub, const engine::Object* owner, TextCallback callback,
                    const std::optional<TextArguments>& arguments = std::nullopt);

// A text widget or object that shows the text a lookup fills.
template <class T>
concept LocalTextTarget = std::derived_from<T, engine::Object> && requires(T& target, const std::string& text) {
  target.setText(text);
};

// Writes the text into the target, unless it is gone by then.
template <LocalTextTarget T>
void setLocalOnText(std::string_view table, std::string_view sub, T* target,
                    const std::optional<TextArguments>& arguments = std::nullopt) {
  setLocalOnText(
      table, sub,
      [handle = engine::Handle<T>(target)](const std::string& text) {
        if (T* t = handle.get()) t->setText(text);
      },
      arguments);
}

// Awaited inside a routine, gives the text; a failed lookup throws.
class LocalTextAwaiter {
 public:
  explicit LocalTextAwaiter(engine::AsyncOperation<std::string> operation) : operation_(std::move(operation)) {}
  bool await_ready() const { return operation_.isDone(); }
  void await_suspend(engine::Routine::handle_type routine) const;
  std::string await_resume() const;
  const engine::AsyncOperation<std::string>& operation() const { return operation_; }

 private:
  engine::AsyncOperation<std::string> operation_;
};

//   std::string line = co_await StaticTool::getLocalizationAsync("TASK", lineKey, args);
LocalTextAwaiter getLocalizationAsync(std::string_view table, std::string_view sub,
                                      const std::optional<TextArguments>& arguments = std::nullopt);

// Calls back as setLocalOnText does (an absent dictionary counts as empty),
// then sets done->b to true. Returns the text when the lookup finished at once,
// otherwise nothing.
std::optional<std::string> getLocalization(std::string_view table, std::string_view sub,
                                           const std::optional<TextArguments>& arguments, TextCallback callback,
                                           std::shared_ptr<refBool> done);

// The rich-text sprite tag: <sprite name="gold">
std::string getTextSprite(std::string_view name);

}  // namespace StaticTool
