/*
 * Prints life history lines and converts them to and from their saved objects. Printing waits for
 * translated words and completes the returned operation in a callback. Saving and loading share
 * one frame for every kind, and the virtual field methods fill in what a kind adds.
 */
#include "model/historyLine.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "model/Stats.h"
#include "model/textLookup.h"
#include "toolbox/RecordJson.h"
#include "toolbox/StaticToolFormat.h"

engine::AsyncOperation<std::string> historyLine::printLine(Stats&) const {
  engine::AsyncOperation<std::string> text;
  // The callback captures this copy instead of the line itself, so the lookup may finish after the
  // line is gone.
  const dateTime when = time;
  whenAllTexts({lookupText("timeline", "year"), lookupText("timeline", "month"), lookupText("timeline", "day")})
      .onCompleted([text, when](const auto& words) {
        const auto& w = words.result();
        // With the words year, month and day, the date 3/4/5 prints as "year: 3 month: 4 day: 5:"
        // and a line break.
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

// ---- saved form -------------------------------------------------------------------

void historyLine::writeFields(nlohmann::ordered_json& line) const {
  line["year"] = time.currentYear;
  line["month"] = time.currentMonth;
  line["day"] = time.currentDay;
}

void historyLine::readFields(const nlohmann::json& line) {
  StaticTool::readField(line, "year", time.currentYear);
  StaticTool::readField(line, "month", time.currentMonth);
  StaticTool::readField(line, "day", time.currentDay);
}

nlohmann::ordered_json historyLine::toJson() const {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["kind"] = std::string(kind());
  writeFields(line);
  return line;
}

namespace {

// A kind without an entry here still saves under its own name, but loads as a plain date line.
std::shared_ptr<historyLine> lineOfKind(std::string_view kind) {
  if (kind == "origin") return std::make_shared<originLine>();
  if (kind == "date") return std::make_shared<historyLine>();
  return nullptr;
}

}  // namespace

std::shared_ptr<historyLine> historyLine::fromJson(const nlohmann::json& line) {
  StaticTool::requireObject(line, "historyLine");
  std::string kind = "date";
  StaticTool::readField(line, "kind", kind);
  std::shared_ptr<historyLine> made = lineOfKind(kind);
  if (!made) {
    engine::Log::error("a history line of unknown kind \"" + kind + "\" is kept as its date");
    // The replacement reports the kind "date", so saving it again writes "date" and the unknown
    // kind's name is lost.
    made = std::make_shared<historyLine>();
  }
  made->readFields(line);
  return made;
}
