/*
 * Starts text lookups and delivers their results by callback, by awaiter or by callback plus
 * done-flag. All three ways go through getLocalAsync, which gives an already finished operation
 * when there are no string tables. The callback versions then test whether the operation is done:
 * if so they call back before returning, otherwise they register a continuation that owns the
 * callback.
 */
#include "toolbox/StaticToolText.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "toolbox/refBool.h"

namespace StaticTool {
namespace {

// Calling an empty std::function throws, so the callback is tested before a lookup starts.
bool checkCallback(const TextCallback& callback, std::string_view table, std::string_view sub) {
  if (callback) return true;
  engine::Log::error("Text lookup " + std::string(table) + "/" + std::string(sub) + " has no callback");
  return false;
}

}  // namespace

engine::AsyncOperation<std::string> getLocalAsync(std::string_view table, std::string_view sub,
                                                  const std::optional<TextArguments>& arguments) {
  if (engine::StringTables* tables = engine::StringTables::current())
    return tables->getLocalizedString(table, sub, arguments ? &*arguments : nullptr);
  engine::Log::warning("No string tables for " + std::string(table) + "/" + std::string(sub));
  // Completed on the spot, so callers take their immediate path and show the missing-text string
  // instead of waiting.
  engine::AsyncOperation<std::string> op;
  op.complete(engine::StringTables::missingText(table, sub));
  return op;
}

void setLocalOnText(std::string_view table, std::string_view sub, TextCallback callback,
                    const std::optional<TextArguments>& arguments) {
  if (!checkCallback(callback, table, sub)) return;
  const engine::AsyncOperation<std::string> op = getLocalAsync(table, sub, arguments);
  if (op.isDone()) {
    callback(op.result());
    return;
  }
  // The callback moves into the continuation, because this call's own copy is gone by the time the
  // text arrives.
  op.onCompleted([callback = std::move(callback)](const engine::AsyncOperation<std::string>& done) {
    callback(done.result());
  });
}

void setLocalOnText(std::string_view table, std::string_view sub, const engine::Object* owner, TextCallback callback,
                    const std::optional<TextArguments>& arguments) {
  // Needed although the inner call checks too: the lambda passed on is never empty, so an empty
  // callback inside it would go unnoticed.
  if (!checkCallback(callback, table, sub)) return;
  setLocalOnText(
      table, sub,
      [handle = engine::Handle<const engine::Object>(owner), callback = std::move(callback)](const std::string& text) {
        if (handle) callback(text);
      },
      arguments);
}

// Reached when await_ready was false; the routine then waits on the operation's done condition.
void LocalTextAwaiter::await_suspend(engine::Routine::handle_type routine) const {
  engine::until(operation_.doneCondition()).await_suspend(routine);
}

std::string LocalTextAwaiter::await_resume() const {
  // Turns a failed lookup into an exception inside the awaiting routine.
  if (operation_.failed()) throw std::runtime_error("Text lookup failed: " + operation_.error());
  return operation_.result();
}

LocalTextAwaiter getLocalizationAsync(std::string_view table, std::string_view sub,
                                      const std::optional<TextArguments>& arguments) {
  // The lookup starts with this call, not at the co_await, so several can be started first and
  // awaited later.
  return LocalTextAwaiter(getLocalAsync(table, sub, arguments));
}

std::optional<std::string> getLocalization(std::string_view table, std::string_view sub,
                                           const std::optional<TextArguments>& arguments, TextCallback callback,
                                           std::shared_ptr<refBool> done) {
  if (!checkCallback(callback, table, sub)) return std::nullopt;
  const engine::AsyncOperation<std::string> op = getLocalAsync(table, sub, arguments.value_or(TextArguments{}));
  // The flag is set after the callback, so whoever sees it true knows the callback has returned.
  // Sharing ownership keeps the flag alive until then; a null flag is skipped.
  auto deliver = [callback = std::move(callback), done = std::move(done)](const std::string& text) {
    callback(text);
    if (done) done->b = true;
  };
  if (op.isDone()) {
    deliver(op.result());
    return op.result();
  }
  op.onCompleted([deliver = std::move(deliver)](const engine::AsyncOperation<std::string>& finished) {
    deliver(finished.result());
  });
  return std::nullopt;
}

std::string getTextSprite(std::string_view name) { return "<sprite name=\"" + std::string(name) + "\">"; }

}  // namespace StaticTool
