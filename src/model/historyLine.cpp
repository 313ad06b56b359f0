#include "model/historyLine.h"

#include "model/Stats.h"
#include "model/textLookup.h"
#include "toolbox/StaticToolFormat.h"

engine::AsyncOperation<std::string> historyLine::printLine(Stats&) const {
  engine::AsyncOperation<std::string> text;
  const dateTime when = time;
  whenAllTexts({lookupText("timeline", "year"), lookupText("timeline", "month"), lookupText("timeline", "day")})
      .onCompleted([text, when](const auto& words) {
        const auto& w = words.result();
        text.complete(w[0] + ": " + std::to_string(when.currentYear) + " " + w[1] + ": " +
                      std::to_string(when.currentMonth) + " " + w[2] + ": " + std::to_string(when.currentDay) + ":\n");
      });
  return text;
}

engine::AsyncOperation<std::string> originLine::printLine(Stats& s) const {
  engine::AsyncOperation<std::string> text;
  const engine::TextArguments args = {{"name", StaticTool::coloring(s.characterName, StaticTool::getStringLvColor(s.lv))}};
  lookupText("timeline", "cborn", &args).onCompleted([text](const auto& done) { text.complete("\t" + done.result() + "\n"); });
  return text;
}
