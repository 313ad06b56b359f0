#pragma once
// What the detail texts share: waiting for a set of lookups, and writing
// into a text box that may be gone by the time the text is ready.
//
//   auto ready = detailText::allDone({name, description});
//   co_await ready;
//   detailText::replace(box, name.result() + "\n" + description.result());

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace detailText {

using lookup = engine::AsyncOperation<std::string>;
using lookups = std::vector<lookup>;

// A wait that ends once every lookup has finished (at once when they have).
engine::WaitAwaiter allDone(lookups all);
engine::WaitAwaiter allDone(std::initializer_list<lookup> all);

// The box's text grows by `more` / becomes `text`; a box that is gone gets nothing.
void append(const engine::Handle<engine::ui::Text>& box, const std::string& more);
void replace(const engine::Handle<engine::ui::Text>& box, const std::string& text);

// Takes each lookup's text into its own place of `out` as it finishes, the
// last pending one first, frame by frame until none is left.
engine::Routine collect(lookups pending, std::shared_ptr<std::vector<std::string>> out);

}  // namespace detailText
