/*
 * Lets a routine wait for several text lookups, or gather their results as they arrive, and writes
 * to text boxes through handles resolved only at the moment of writing.
 */
#include "ui/detailText.h"

#include <utility>

#include "engine/ui/Graphic.h"

namespace detailText {

engine::WaitAwaiter allDone(lookups all) {
  // The predicate owns the list, so it can be polled in later frames after the caller's list is
  // gone. An empty list counts as done.
  return engine::until([all = std::move(all)] {
    for (const lookup& l : all)
      if (!l.isDone()) return false;
    return true;
  });
}

engine::WaitAwaiter allDone(std::initializer_list<lookup> all) { return allDone(lookups(all)); }

void append(const engine::Handle<engine::ui::Text>& box, const std::string& more) {
  if (engine::ui::Text* t = box.get()) t->setText(t->text() + more);
}

void replace(const engine::Handle<engine::ui::Text>& box, const std::string& text) {
  if (engine::ui::Text* t = box.get()) t->setText(text);
}

engine::Routine collect(lookups pending, std::shared_ptr<std::vector<std::string>> out) {
  out->assign(pending.size(), std::string());
  // Indices still open; pending never shrinks, so each index also fits out. If only lookup 1 of
  // three is done, {0, 1, 2} becomes {0, 2}.
  std::vector<size_t> places(pending.size());
  for (size_t k = 0; k < places.size(); ++k) places[k] = k;
  while (!places.empty()) {
    // Backwards, so an erase shifts only entries already visited.
    for (size_t k = places.size(); k-- > 0;) {
      const lookup& l = pending[places[k]];
      if (!l.isDone()) continue;
      (*out)[places[k]] = l.result();
      places.erase(places.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (!places.empty()) co_await engine::nextFrame();
  }
}

}  // namespace detailText
