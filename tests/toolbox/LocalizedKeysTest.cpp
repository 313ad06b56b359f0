// Every key the game looks up must exist in the English string tables.
//
// Two sources of keys:
// - literal lookups found in src/: any call of setLocalOnText, getLocalAsync,
//   getLocalizationAsync, getLocalization, getLocalizedString or lookupText
//   whose first two arguments are whole string literals ("UI",
//   "moneynotenough") is checked without further work;
// - keys built at run time (level words, rank numbers, "t" + number...): add
//   them to kBuiltKeys below when the code that builds them lands.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/StringTables.h"
#include "model/attributeCate.h"
#include "skills/skillContent.h"

namespace {

struct BuiltKeys {
  std::string table;
  std::vector<std::string> keys;
};

std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> keys;
  for (int n = first; n <= last; ++n) keys.push_back(prefix + std::to_string(n));
  return keys;
}

// The names of the actor attribute categories (before endStats).
std::vector<std::string> actorAttributeNames() {
  std::vector<std::string> keys;
  for (int n = 0; n < static_cast<int>(attributeCate::endStats); ++n)
    keys.emplace_back(attributeCateName(static_cast<attributeCate>(n)));
  return keys;
}

// The names of the skill attribute categories (after endStats): the rows of
// the skills' upgrade views.
std::vector<std::string> skillAttributeNames() {
  std::vector<std::string> keys;
  for (int n = static_cast<int>(attributeCate::endStats) + 1; n < attributeCateCount; ++n)
    keys.emplace_back(attributeCateName(static_cast<attributeCate>(n)));
  return keys;
}

// Every boss kind of the enemy table: three idle and three fight lines and a death line.
std::vector<std::string> bossLines() {
  std::vector<std::string> keys;
  const auto table = nlohmann::json::parse(
      engine::files::readAll(engine::ContentFolder::path() / "enemies" / "enemies.json").value_or("[]"), nullptr, false);
  if (!table.is_array()) return keys;
  for (const auto& kind : table) {
    if (!kind.is_object() || !kind.value("isBoss", false)) continue;
    const std::string name = kind.value("enemyName", "");
    for (const char* part : {"idle", "fight"})
      for (int n = 0; n < 3; ++n) keys.push_back(name + part + std::to_string(n));
    keys.push_back(name + "died");
  }
  return keys;
}

// Keys that code builds at run time, by table.
const std::vector<BuiltKeys>& builtKeys() {
  static const std::vector<BuiltKeys> keys = {
      {"stat", actorAttributeNames()},  // attribute names: allAttributes::print
      {"stat", skillAttributeNames()},  // skill upgrade rows: atk::getUpgradeHeader
      {"stat", numbered("lv", 0, 6)},   // realm names: StaticTool::getLvString, levels 0-139
      {"stat", numbered("slv", 0, 3)},  // sub-level names: StaticTool::getSubLvString
      {"stat", numbered("", 0, 7)},     // rank words: rank numbers written in decimal
      {"stat", numbered("t", 0, 4)},    // rank names: innateTrait / Equipment::getRankCateString
      {"stat", {"emopoint"}},           // StaticTool::charRelationShipToString
      {"stat", numbered("skillpro", 0, skillContent::maxLevels - 1)},  // proficiency: CharacterStats::UpgradeSkill
      {"Item", {"hppill", "kipill", "exppill", "agepill", "atrpill"}},  // bill::getDescribe
      // The detail view: the descriptions under an item's header (bill::getDescribe
      // and canvasManager::printFood, printPetNet) and the detail buttons' captions.
      {"UI", {"hppill", "kipill", "exppill", "agepill", "atrpill", "food", "petnetdes"}},
      {"UI", {"equip", "unequip", "use", "read", "buy", "sell", "showway", "rename", "abandonpet"}},
      // Controller2D::orderNewCommand: the command names and the team's refusals.
      {"combat", {"noteam", "idle", "assemble", "splitatk", "focusatk", "cultivate", "leader", "splitOnce",
                  "breakthrough", "notarget"}},
      {"skill", {"book+"}},             // StaticTool::printThingsName of a skill book
      {"UI", numbered("meritstate", -1, 5)},  // merit ranks: StaticTool::getLocalizedMeritRank
      // The weather's settings bar: UIController::buildSettingsBar.
      {"UI", {"weathermaster", "weatherrain", "weatherlightning", "weathersnow", "weatherwind", "weatherfog",
              "weathersnowlevel"}},
      // The interface's tab captions (canvasManager::updateUIHeader), the
      // do-not-disturb label, the test panel's buttons and the advert relay's refusal.
      {"UI", {"basicinfo", "equipment", "inventory", "skillinv", "skillequ", "pet", "autoheader", "mission", "map",
              "relationship", "history", "merit", "settings", "disturbme", "dontdisturb", "cheat", "cheatgold",
              "cheatlevel", "cheatteam", "cheatnet", "cheatpet", "cheatpetnone", "needinternet", "confirm", "close"}},
      // The test panel's lines after "Take into team" (takeIntoTeam's floatLine):
      // none near, joined, and the team-up's refusals.
      {"UI", {"cheatteamnone", "cheatteamjoined", "teamlimit", "npcinteam", "sameteam"}},
      // Team names: Team::getTeamName, "team" and the name number.
      {"stat", numbered("team", 0, 19)},
      // Self-talks of closed exits: TaskSelf::lineKey, kinds the exits use.
      {"TASK", {"cantenter", "onevent", "needfly", "needfly1", "needwalkonwater"}},
      // The bosses' lines: enemyTemplate::build, from each boss kind's name key.
      {"boss", bossLines()},
      // A mission's made-up hand-in line: TaskMission::getDialog.
      {"TASK", numbered("completelv", 0, 1)},
      {"TASK", numbered("completemission", 0, 4)},
      {"TASK", {"completem"}},
      // What an NPC tells the player after a duel for fun: NpcManager::pvpEnd.
      {"TASK", {"pvpWin", "pvpLost"}},
      // The mission board's buttons: subMissionPanel's labelButton.
      {"UI", {"takemission", "handin", "close"}},
      // The player's floating lines (PlayerGains.cpp floatKey) and the gold words.
      {"UI", {"received", "lost", "emptyring", "learned", "alreadylearned", "invfull", "catchsuccess",
              "cannotbepet", "petlvhigh", "moneynotenough", "gold", "gold1"}},
      // Notes through canvasManager::setInform.
      {"UI", {"learnednewskill"}},
      // The note dialog: its button labels (notification::enablePanelButton), the
      // currency words (getLocalCurrency) and the key lines (refreshKeyHint).
      {"UI", {"confirm", "cancel", "minus", "plus", "gold", "gold1", "merit", "notekeysinform", "notekeysquestion",
              "notekeysamount", "notekeysinput"}},
      // Escape's question: quitQuestion::ask.
      {"UI", {"quitgame"}},
      // The title menu: its buttons (labelledButton, addButton), the delete
      // question (askDeleteSave) and the how-to-play pages (disPlayHtpPage).
      {"UI", {"menustart", "menuhowtoplay", "menucredits", "menucommunity", "menuexit", "openforum", "menuback",
              "menuprev", "menunext", "addchar", "enterplay", "deletesave", "suredelete"}},
      {"UI", numbered("howtoplay", 0, 7)},
      // The talks NPCs bring to the player (TaskNpcStart::npcStartInit,
      // getAskDialog) and their replies (TaskNpcStart, NpcControllerv4::incityPk,
      // gotkilledInformRelatives, the partner's team refusal in decide).
      {"TASK", numbered("intro", 0, 22)},
      {"TASK", numbered("emotionaskp", 0, 11)},
      {"TASK", numbered("emotionaskn", 0, 7)},
      {"TASK", {"npcstartpk10", "npcstartpk01", "npcstartpk02", "npcstartpk03", "npcstartpk04", "askyes0", "askyes1",
                "askno0", "askno1", "itemAskAccepted", "pvpGotRefused", "pkincity", "pklost", "sameteam", "teamlimit",
                "npcinteam"}},
      // The NPC's replies to the options of its talk menu (TaskPlayerStart) and
      // what the avenger of a revenge notice was to the dead (TaskSelf::relationWord).
      {"TASK", {"pvpedthisyear", "refuse", "agree", "pkrelative", "okremoveteam"}},
      {"UI", {"mom", "dad", "wifu", "husbando", "daugter", "son", "sister", "brother", "bff"}},
      // Two NPCs that meet: NpcControllerv4::decide.
      {"conversation", {"pk00", "pk01", "pk10", "pk11", "pk20", "pk21", "pk30", "pk31", "pk40", "pk41", "pvp00",
                        "pvp01", "pvp10", "pvp11", "pvp20", "pvp21", "pvp30", "pvp31", "pvp40", "pvp41", "teamup0",
                        "teamup1", "teamup2"}},
      // An NPC's label and its relationship pop-up (NpcDisplay.cpp).
      {"UI", {"emotion1", "npcemotion"}},
      // The NPCs' floating lines: everythingDatabase::getIdleString and its kin.
      {"noncanvasdialog", numbered("idle", 0, 7)},
      {"noncanvasdialog", numbered("farm", 0, 2)},
      {"noncanvasdialog", numbered("pvp", 0, 1)},
      {"noncanvasdialog", numbered("pk", 0, 1)},
      {"noncanvasdialog", numbered("team", 0, 1)},
      {"noncanvasdialog", numbered("flee", 0, 1)},
      {"noncanvasdialog", numbered("cultivate", 0, 1)},
      {"noncanvasdialog", numbered("findatk", 0, 0)},
      // The skill bar's key labels (equipedUIBar) and the opening narration (canvasManager::openDialog).
      {"UI", {"barkeyq", "barkeye", "barkeyr", "barkeyt", "barkey1", "barkey2", "barkey3", "barkey4"}},
      {"timeline", numbered("opendialog", 0, 3)},
      // Character creation: the gender word, the context buttons (addButton),
      // the row captions and the input faults (newCharManager).
      {"UI", {"male", "female", "enterplay", "resets", "gender", "eyes", "hair", "acess", "emptyname",
              "emptyteamname", "needmoreinnate", "wronglengthname", "wronglengthteam", "createchar", "charname",
              "teamname", "charnamehint", "teamnamehint", "chooseinnate", "boughtinnate", "createkeys"}},
      // The world map, relationship and merit tabs' captions and facility
      // labels (canvasManager::buildMapPage, facilityText, buildRelationPage,
      // setMERIT), the death screen's ways and notes (playerDieManager), the
      // rebirth panel and its shop (RebornManager) and the gap panel.
      {"UI", {"mapenemies", "mapfacilities", "mapresidents", "relfamily", "relfriends", "relenemies", "surgery",
              "towerdefense", "tavern", "submissionpanel", "shopequip", "shopbill", "shopskillbook", "auction",
              "enemyTour", "pvpTour", "teamTour", "totalmerit", "allmerit", "killordefendformerit", "reborn",
              "surereborn", "needlv40", "dienormalrevive", "dieadsrevive", "diekeys", "notenoughgold1",
              "moneynotenough", "needinternet", "rebornbegin", "rebornkeys", "rebornshop", "rebornshopping",
              "rebornenter", "rebornshopkeys", "priceborn", "merit", "buyinnate", "notenoughmerit", "lvuptitle",
              "lvupkeys", "close"}},
      {"stat", {"innateBase", "potential", "base", "agelimit"}},
      // The basic-info and skill tabs: the page captions (buildInfoPage,
      // buildSkillPages), the free points' buttons (resetAttributePanel), the
      // kinds of a skill (the list's summary, a book's type) and the dao note.
      {"UI", {"freepoint", "pointstep", "innatetraits", "saveattribute", "resetattribute", "plus", "minus",
              "allskills", "normal", "active", "passive", "skillfilterkey", "skillprogress", "daopoint",
              "notenoughdao"}},
      {"stat", {"voky", "tamphap", "basic"}},
      {"map", {"currentmaptxt"}},
  };
  return keys;
}

// The tables the game names; each has an English file.
const std::vector<std::string> kTables = {"UI", "stat", "Item", "skill", "TASK", "enemy", "map", "Time", "timeline", "combat",
                                          "boss", "noncanvasdialog", "conversation"};

std::filesystem::path sourceFolder() { return std::filesystem::path(CULTIVATION_SOURCE_DIR) / "src"; }

using Lookups = std::map<std::string, std::set<std::string>>;

void addLookupsIn(const std::string& text, Lookups& found) {
  static const std::regex call(
      R"re(\b(?:setLocalOnText|getLocalAsync|getLocalizationAsync|getLocalization|getLocalizedString|lookupText)\s*\(\s*"([^"\\]+)"\s*,\s*"([^"\\]*)"\s*[,)])re");
  for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
    found[(*it)[1].str()].insert((*it)[2].str());
}

Lookups literalLookups() {
  Lookups found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceFolder())) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    addLookupsIn(engine::files::readAll(entry.path()).value_or(""), found);
  }
  return found;
}

class LocalizedKeysTest : public ::testing::Test {
 protected:
  engine::StringTables strings{engine::ContentFolder::path() / "loc"};
};

TEST_F(LocalizedKeysTest, EveryTableHasAnEnglishFile) {
  for (const std::string& table : kTables)
    EXPECT_TRUE(std::filesystem::exists(strings.root() / "en" / (table + ".json"))) << table;
}

TEST_F(LocalizedKeysTest, EveryTableOfEveryLocaleLoadsWithoutErrors) {
  for (const engine::LocaleInfo& locale : strings.locales()) {
    strings.selectLocale(std::string_view(locale.code));
    engine::LogCapture log;
    for (const std::string& table : kTables) strings.loadNow(table);
    EXPECT_TRUE(log.lines(engine::LogLevel::error).empty()) << locale.code << ": " << log.lines().front();
  }
}

TEST_F(LocalizedKeysTest, EveryKeyBuiltAtRunTimeExistsInEnglish) {
  for (const BuiltKeys& built : builtKeys()) {
    const std::set<std::string> present = strings.keysOnDisk("en", built.table);
    for (const std::string& key : built.keys) EXPECT_TRUE(present.count(key)) << built.table << " / " << key;
  }
}

// Keys that content files name: item names, trait names, skill names.
struct NamedKeys {
  std::string folder;  // under the content folder
  std::string field;
  std::string table;
};

const std::vector<NamedKeys> kNamedKeys = {
    {"items", "itemName", "Item"}, {"traits", "traitName", "stat"}, {"skills", "skillName", "skill"},
    {"maps", "mapName", "map"},     {"maps", "enemyName", "enemy"}, {"enemies", "enemyName", "enemy"}};

void collectNamed(const nlohmann::json& j, const std::string& field, std::set<std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (key == field && value.is_string()) out.insert(value.get<std::string>());
      collectNamed(value, field, out);
    }
  } else if (j.is_array()) {
    for (const auto& value : j) collectNamed(value, field, out);
  }
}

TEST_F(LocalizedKeysTest, EveryKeyNamedByAContentFileExistsInEnglish) {
  for (const NamedKeys& named : kNamedKeys) {
    std::set<std::string> keys;
    const std::filesystem::path folder = engine::ContentFolder::path() / named.folder;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      collectNamed(nlohmann::json::parse(engine::files::readAll(entry.path()).value_or("null"), nullptr, false),
                   named.field, keys);
    }
    EXPECT_FALSE(keys.empty()) << named.folder;
    const std::set<std::string> present = strings.keysOnDisk("en", named.table);
    for (const std::string& key : keys) EXPECT_TRUE(present.count(key)) << named.table << " / " << key;
  }
}

TEST(LocalizedKeysScanTest, FindsLiteralLookupsAcrossLines) {
  Lookups found;
  addLookupsIn("StaticTool::setLocalOnText(\"UI\",\n    \"moneynotenough\", cb);\n"
               "getLocalization( \"stat\" , \"lv0\", {}, cb, done);\n"
               "getLocalAsync(\"Item\", item.name);\n"
               "lookupText(\"timeline\", \"cborn\", &args);\n"
               "lookupText(\"stat\", \"lv\" + std::to_string(band));\n",
               found);
  EXPECT_EQ(found, (Lookups{{"UI", {"moneynotenough"}}, {"stat", {"lv0"}}, {"timeline", {"cborn"}}}));
}

TEST_F(LocalizedKeysTest, EveryLiteralLookupInTheSourcesExistsInEnglish) {
  for (const auto& [table, keys] : literalLookups()) {
    EXPECT_TRUE(engine::StringTables::isPlainName(table)) << table;
    const std::set<std::string> present = strings.keysOnDisk("en", table);
    for (const std::string& key : keys) EXPECT_TRUE(present.count(key)) << table << " / " << key;
  }
}

TEST_F(LocalizedKeysTest, EveryLocaleListedHasAFolder) {
  ASSERT_FALSE(strings.locales().empty());
  EXPECT_EQ(strings.locales().front().code, "en");
  for (const engine::LocaleInfo& locale : strings.locales())
    EXPECT_TRUE(std::filesystem::is_directory(strings.root() / locale.code)) << locale.code;
}

}  // namespace
