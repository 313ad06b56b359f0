// The talks NPCs hold with the player, taken from the task assets at start:
// the talks they bring to the player, their answer talks and the menus and
// options of their talk menu, with the numbered lines the talks build.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/everythingDatabase.h"
#include "model/ContentReader.h"
#include "npc/NpcInteraction.h"
#include "toolbox/StaticToolConstants.h"
#include "world/TaskAssets.h"
#include "world/taskv2.h"

namespace {

const char* const kTalkTable = "TASK";
const char* const kMeetTable = "conversation";
const char* const kWordTable = "UI";

// Numbers start at 0, so a prefix "teamup" with a count of 3 gives teamup0, teamup1 and teamup2. A
// count of 0 or less gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> keys;
  for (int n = 0; n < count; ++n) keys.push_back(prefix + std::to_string(n));
  return keys;
}

// Gives null both for an empty pointer and for a task of another type, so callers need one test
// for the two cases. The result is a bare pointer that owns nothing: the shared_ptr passed in has
// to outlive its use.
const TaskPlayerStart* optionOf(const std::shared_ptr<taskv2>& t) { return dynamic_cast<const TaskPlayerStart*>(t.get()); }

}  // namespace

// The order matters: loadNpcTalks fills npcStartTaskDatabase with one entry per name, so a name's
// position here is the talk's index there.
const std::vector<std::string>& everythingDatabase::npcStartTaskNames() {
  static const std::vector<std::string> names = {"npcstart/intro", "npcstart/ask", "npcstart/pvp",
                                                 "npcstart/foritem", "npcstart/pk", "npcstart/thisisnotdone"};
  return names;
}

// The positions serve as indices here too. loadNpcTalks finds the refused-kill answer by the
// number of npcInteractStartType::itemAskRefusedKill and names it in a fault as entry 1, so moving
// a name means keeping the enum and that index in step.
const std::vector<std::string>& everythingDatabase::npcStartAnswerNames() {
  static const std::vector<std::string> names = {"answer/pklost", "answer/itemAskRefusedKill",
                                                 "answer/itemAskRefusedWarn", "breakthroughinform",
                                                 "breakthroughconfirm"};
  return names;
}

// Lists the keys one string table must hold for the talks; loadNpcTalks compares them with the
// keys the table really has. A table name other than the three known ones gives an empty list, so
// nothing is demanded of it.
std::vector<std::string> everythingDatabase::talkLineKeys(const std::string& table) {
  std::vector<std::string> keys;
  auto add = [&keys](std::vector<std::string> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  if (table == kTalkTable) {
    add(numbered("intro", StaticTool::introAskCount));
    add(numbered("emotionaskp", StaticTool::positiveAskCount));
    add(numbered("emotionaskn", StaticTool::negativeAskCount));
    add({"npcstartpk10", "npcstartpk01", "npcstartpk02", "npcstartpk03", "npcstartpk04"});
    add(numbered("askyes", 2));
    add(numbered("askno", 2));
    add({"itemAskAccepted", "pvpGotRefused", "pkincity", "pklost", "sameteam", "teamlimit", "npcinteam"});
    // The replies to the options of the talk menu.
    add({"pvpedthisyear", "refuse", "agree", "pkrelative", "okremoveteam"});
  } else if (table == kWordTable) {
    // What an avenger was to the one the player killed.
    add({"mom", "dad", "wifu", "husbando", "daugter", "son", "sister", "brother", "bff"});
  } else if (table == kMeetTable) {
    // Two lines for each kind at each of five steps: c = 0 gives pk00, pk01, pvp00 and pvp01, and
    // the run ends with pvp41, 20 keys in all.
    for (int c = 0; c < 5; ++c)
      for (const char* kind : {"pk", "pvp"})
        add({kind + std::to_string(c) + "0", kind + std::to_string(c) + "1"});
    add(numbered("teamup", 3));
  }
  return keys;
}

// Refills both talk lists and returns the faults as text, one entry for each, instead of stopping
// at the first. An empty result means every check passed. The lists are cleared first, so a second
// call replaces the talks and doesn't append to them.
std::vector<std::string> everythingDatabase::loadNpcTalks(const std::filesystem::path& folder) {
  std::vector<std::string> faults;
  npcStartTaskDatabase.clear();
  npcStartAnswerTaskDatabase.clear();
  if (!tasks) return {"The NPCs' talks cannot be read without the task assets"};
  const TaskAssets& assets = *tasks;
  auto missing = [&faults](const std::string& name, const std::string& what) {
    faults.push_back("tasks: the talk \"" + name + "\" " + what);
  };
  // Looks a task up by name and records the fault itself when there is none, so callers only have
  // to cope with null. The cast drops the const but copies nothing: the pointer shares the object
  // the assets handed out, and a change made through it shows there as well.
  auto stored = [&](const std::string& name) -> std::shared_ptr<taskv2> {
    std::shared_ptr<const taskv2> found = assets.stored(name);
    if (!found) missing(name, "is missing");
    return std::const_pointer_cast<taskv2>(found);
  };
  for (const std::string& name : npcStartTaskNames()) {
    // The cast gives null for a missing talk and for one of the wrong type. Asking assets.has
    // tells them apart, so a missing talk, already noted by stored, isn't reported twice.
    auto talk = std::dynamic_pointer_cast<TaskNpcStart>(stored(name));
    if (!talk && assets.has(name)) missing(name, "is no TaskNpcStart");
    // Null is pushed as well, because leaving out a failed talk would shift each later one to a
    // wrong index.
    npcStartTaskDatabase.push_back(talk);
  }
  for (const std::string& name : npcStartAnswerNames()) npcStartAnswerTaskDatabase.push_back(stored(name));
  const auto answerKill = std::dynamic_pointer_cast<TaskNpcStart>(
      npcStartAnswerTaskDatabase[static_cast<size_t>(npcInteractStartType::itemAskRefusedKill)]);
  // Being refused must lead straight into a forced fight, so both fields have to match; either one
  // being off is a fault. A null answerKill skips the test.
  if (answerKill && (answerKill->npcstartType != npcStartTaskType::pk || answerKill->interactiontype != interactionType::force))
    missing(npcStartAnswerNames()[1], "must end in the fight (npcstartType pk, interactiontype force)");

  // The talk menus and the options swapped into them.
  for (const char* name : {NpcInteraction::kStaticTalk, NpcInteraction::kTalkBreakthrough}) stored(name);
  // Without the resident menu there are no options to check, and stored has already noted its
  // absence.
  if (std::shared_ptr<taskv2> menu = stored(NpcInteraction::kResidentTalk)) {
    int team = 0;
    int info = 0;
    std::set<playerStartTaskType> kinds;
    for (const std::shared_ptr<taskv2>& option : menu->linkedTasks) {
      const TaskPlayerStart* own = optionOf(option);
      if (!own) {
        // An empty option pointer lands here too and is reported with an empty name, hence the
        // test before reading assetName.
        missing(NpcInteraction::kResidentTalk, "offers \"" + (option ? option->assetName : std::string()) +
                                                   "\", which is no TaskPlayerStart");
        continue;
      }
      const playerStartTaskType kind = own->getPlayerStartType();
      kinds.insert(kind);
      // A comparison adds 1 or 0. Either form of the team option fills the one team place, so a
      // menu with teamup alone passes with team = 1, while one with both teamup and removeteam
      // reaches 2 and fails. The info place counts viewInfo and modifyteam the same way.
      team += kind == playerStartTaskType::teamup || kind == playerStartTaskType::removeteam;
      info += option->interactiontype == interactionType::viewInfo || option->interactiontype == interactionType::modifyteam;
    }
    if (team != 1 || info != 1)
      missing(NpcInteraction::kResidentTalk, "must offer one teamup option and one viewInfo option");
    // These kinds only have to be present: the set drops duplicates, so two pvp options pass where
    // two team options would not.
    for (const auto& [kind, name] : {std::pair{playerStartTaskType::pvp, "pvp"}, std::pair{playerStartTaskType::pk, "pk"},
                                     std::pair{playerStartTaskType::setinn, "setinn"},
                                     std::pair{playerStartTaskType::endevent, "endevent"}})
      if (!kinds.count(kind))
        missing(NpcInteraction::kResidentTalk, std::string("must offer an option of playerStartType ") + name);
  }
  // One option asset, the test it must pass and the fault text if it doesn't. The tests capture
  // nothing, which lets the lambdas convert to plain function pointers.
  struct swapped {
    const char* name;
    bool (*fits)(const TaskPlayerStart&);
    const char* what;
  };
  const swapped options[] = {
      {NpcInteraction::kTeamUp, [](const TaskPlayerStart& t) { return t.getPlayerStartType() == playerStartTaskType::teamup; },
       "must be a TaskPlayerStart of playerStartType teamup"},
      {NpcInteraction::kRemoveTeam,
       [](const TaskPlayerStart& t) { return t.getPlayerStartType() == playerStartTaskType::removeteam; },
       "must be a TaskPlayerStart of playerStartType removeteam"},
      {NpcInteraction::kViewInfo, [](const TaskPlayerStart& t) { return t.interactiontype == interactionType::viewInfo; },
       "must be a TaskPlayerStart of interactiontype viewInfo"},
      {NpcInteraction::kTeamManage,
       [](const TaskPlayerStart& t) { return t.interactiontype == interactionType::modifyteam; },
       "must be a TaskPlayerStart of interactiontype modifyteam"},
      {NpcInteraction::kCanBreakthrough,
       [](const TaskPlayerStart& t) { return t.getPlayerStartType() == playerStartTaskType::canbreakthrough; },
       "must be a TaskPlayerStart of playerStartType canbreakthrough"},
  };
  for (const swapped& s : options) {
    const std::shared_ptr<taskv2> t = stored(s.name);
    const TaskPlayerStart* own = optionOf(t);
    // A missing task was reported by stored, so t is tested first to avoid a second fault. The
    // test function takes a reference and runs only once own is known to be non-null.
    if (t && (!own || !s.fits(*own))) missing(s.name, s.what);
  }

  // The lines the talks number at run time.
  for (const char* table : {kTalkTable, kMeetTable, kWordTable}) {
    std::set<std::string> have;
    // A table that can't be read yields one fault and is skipped, otherwise each of its lines
    // would be reported as missing too. The remaining tables are still checked.
    try {
      have = contentFiles::englishKeys(folder, table);
    } catch (const std::exception& e) {
      faults.emplace_back(e.what());
      continue;
    }
    for (const std::string& key : talkLineKeys(table))
      if (!have.count(key)) faults.push_back(contentFiles::englishTableFile(table) + ": the NPCs' talk needs the line \"" + key + "\"");
  }
  return faults;
}
