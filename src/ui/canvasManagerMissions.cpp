// The missions on the HUD: the progress line.
#include <string>

#include "toolbox/StaticToolText.h"
#include "toolbox/UIObjectPool.h"
#include "ui/canvasManager.h"

// Puts together one progress line, keeps it in missionProgress_ and hands it to the shared pool if
// there is one. Word lookups may answer later, so the lambdas carry copies of their texts.
void canvasManager::playMissionProgessAnim(const std::string& table, const std::string& key, int current, int target,
                                           bool completed) {
  const std::string count = ": " + std::to_string(current) + "/" + std::to_string(target);
  auto show = [this](const std::string& line) {
    missionProgress_ = line;
    if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line, {0.0f, 0.0f, 0.0f}, "none");
  };
  const auto withTitle = [this, table, key, count, show](const std::string& done) {
    if (key.empty()) {
      // Without a title the leading ": " is cut off: ": 3/10" becomes "3/10".
      show(count.substr(2) + done);
      return;
    }
    StaticTool::setLocalOnText(table, key, this, [count, done, show](const std::string& title) { show(title + count + done); });
  };
  if (!completed) {
    withTitle("");
    return;
  }
  // The completion word is fetched before the title, giving a line such as "Title: 10/10 (word)".
  StaticTool::setLocalOnText("TASK", "missioncomplete", this,
                             [withTitle](const std::string& word) { withTitle(" (" + word + ")"); });
}
