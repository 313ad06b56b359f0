// The missions on the HUD: the progress line and the mission board's panel.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "panels/subMissionPanel.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/UIObjectPool.h"
#include "ui/canvasManager.h"
#include "world/subMissionManager.h"

namespace {

constexpr int kMissionBoardPanel = 4;

subMissionManager* boardOfThisMap() {
  engine::Scene* scene = engine::Scene::current();
  engine::GameObject* board = scene ? scene->find("MissionPanel") : nullptr;
  return board ? board->get<subMissionManager>() : nullptr;
}

}  // namespace

void canvasManager::openDependency(int code) {
  lastDependency_ = code;
  if (code != kMissionBoardPanel) {
    engine::Log::info("Panel " + std::to_string(code) + " asked for; the game has no such panel yet");
    return;
  }
  subMissionManager* board = boardOfThisMap();
  if (!board) {
    engine::Log::warning("The mission board's panel was asked for on a map without a board");
    return;
  }
  setUIBOOL(true);
  subMissionPanel::open(gameObject(), *board);
}

void canvasManager::playMissionProgessAnim(const std::string& table, const std::string& key, int current, int target,
                                           bool completed) {
  const std::string count = ": " + std::to_string(current) + "/" + std::to_string(target);
  auto show = [this](const std::string& line) {
    missionProgress_ = line;
    if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line, {0.0f, 0.0f, 0.0f}, "none");
  };
  const auto withTitle = [this, table, key, count, show](const std::string& done) {
    if (key.empty()) {
      show(count.substr(2) + done);
      return;
    }
    StaticTool::setLocalOnText(table, key, this, [count, done, show](const std::string& title) { show(title + count + done); });
  };
  if (!completed) {
    withTitle("");
    return;
  }
  StaticTool::setLocalOnText("TASK", "missioncomplete", this,
                             [withTitle](const std::string& word) { withTitle(" (" + word + ")"); });
}
