#include "world/TaskSelf.h"

#include <array>

#include "toolbox/StaticToolText.h"
#include "world/MapObject.h"

std::string TaskSelf::nameOf(selfTaskType kind) {
  static const std::array<const char*, kSelfTaskCount> names = {
      "cantenter", "whonext", "killedThemAll", "whatatoughfight", "damnitchy",
      "ikillyoufinally", "onevent", "needfly", "needwalkonwater", "needfly1"};
  const auto at = static_cast<size_t>(kind);
  return at < names.size() ? names[at] : "cantenter";
}

std::string TaskSelf::lineKey() const { return nameOf(kind); }

void TaskSelf::initBlockMap(std::shared_ptr<const MapObject> map, std::int32_t lvreq) {
  fobidMap = std::move(map);
  lvRequire = lvreq;
  selfType = taskSelfType::fobidmap;
}

void TaskSelf::getLine(std::function<void(const std::string&)> done) const {
  const std::string key = lineKey();
  const std::string lv = std::to_string(lvRequire);
  auto say = [key, lv, done](const std::string& target) {
    StaticTool::setLocalOnText("TASK", key, done, StaticTool::TextArguments{{"lv", lv}, {"target", target}});
  };
  if (fobidMap && !fobidMap->mapName.empty())
    StaticTool::setLocalOnText("map", fobidMap->mapName, say);
  else
    say("");
}
