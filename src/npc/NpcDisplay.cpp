// What an NPC shows over its head: the name label with its level, its team
// and its points toward the player, the hp bar coloured by side, the numbers
// of a healing and of a relationship change, the speech bubble with its
// ambient lines and its talk lines, and the quest mark of the missions it
// gives.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "game/objectPool.h"
#include "model/CharacterStats.h"
#include "model/ContentReader.h"
#include "model/StatsObject.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "npc/NpcTemplate.h"
#include "npc/Team.h"
#include "panels/questMarks.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/digitType.h"
#include "world/DialogManagerv2.h"
#include "world/TaskMission.h"
#include "world/taskv2.h"

namespace {

// Turns the NPC's record and state into what hangs over its head. Most text goes through
// localisation lookups that can answer later, so the callbacks and the bubble routine hold handles
// or copied values and check them again before writing. The bubble has two users, ambient or
// requested lines and the NPC's own talk, and the current state together with the dialog manager's
// current text decides which of them may show or hide it. The ambient loop runs by itself, picks a
// line from the NPC's state and passes it to the same bubble entry point that other code uses. The
// quest mark is worked out afresh from the list of offered tasks instead of being counted up and
// down.
constexpr const char* kLabelTable = "UI";
constexpr const char* kPointsKey = "emotion1";
constexpr const char* kEmotionKey = "npcemotion";
constexpr const char* kTeamTable = "stat";
constexpr const char* kLineTable = "noncanvasdialog";

// Null while there is no database, so callers must check before they use the player.
PlayerControllerv4* thePlayer() { return everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr; }

engine::WorldText* labelOf(engine::GameObject& npc) {
  engine::GameObject* label = npc.child(npcTemplate::kName);
  return label ? label->get<engine::WorldText>() : nullptr;
}

// The coloured sprite sits on the bar's first child, while the health ratio scales the bar object
// itself. A bar that is gone or has no child gives null.
engine::SpriteRenderer* barSpriteOf(const engine::Handle<engine::GameObject>& bar) {
  engine::GameObject* b = bar.get();
  engine::GameObject* fill = b ? b->child(0) : nullptr;
  return fill ? fill->get<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// ---- Content ---------------------------------------------------------------------------

const std::vector<std::string>& NpcControllerv4::labelLineKeys() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> keys = {kPointsKey, kEmotionKey};
  return keys;
}

// Returns one message for each absent key, also written to the log; an empty list means that both
// lines were found.
std::vector<std::string> NpcControllerv4::checkLabelLines(const std::filesystem::path& contentFolder) {
  std::vector<std::string> faults;
  std::set<std::string> have;
  try {
    have = contentFiles::englishKeys(contentFolder, kLabelTable);
  } catch (const std::exception& e) {
    faults.emplace_back(e.what());
    engine::Log::error(faults.back());
    // An unreadable table is reported once. Going on with the empty set would also report each key
    // as missing and bury the real cause.
    return faults;
  }
  for (const std::string& key : labelLineKeys()) {
    if (have.count(key)) continue;
    faults.push_back(contentFiles::englishTableFile(kLabelTable) + ": the NPCs' labels need the line \"" + key +
                     "\"; they show the key instead");
    engine::Log::error(faults.back());
  }
  return faults;
}

// ---- The bar and the label ---------------------------------------------------------------

void NpcControllerv4::updateEnergyBar() {
  StatsObject* s = getStats();
  if (engine::GameObject* bar = hpBar.get(); bar && s && s->getStats()) {
    engine::Vec3 scale = bar->transform().localScale();
    // A ratio outside 0 to 1 would draw the bar reversed or too long: 1.2 gives a full bar, -0.1
    // an empty one. The y and z scales are kept as they were.
    scale.x = std::clamp(s->gethpratio(), 0.0f, 1.0f);
    bar->transform().setLocalScale(scale);
  }
  // Runs even when there is no bar or record to scale, so the label still follows a change of
  // level or team.
  updateName("");
}

std::string NpcControllerv4::labelText() const {
  const engine::GameObject* label = gameObject().child(npcTemplate::kName);
  const auto* text = label ? label->get<engine::WorldText>() : nullptr;
  return text ? text->text() : std::string();
}

// Collects level, name and points at once, then writes the label when the lookups have answered.
// The values are captured by copy and the label through a handle, since the label may be gone by
// then. Without stats or a label it returns early, and the pets' labels are not updated either.
void NpcControllerv4::updateName(const std::string& dependentColor) {
  CharacterStats* stats = getAttachedStats();
  engine::WorldText* label = labelOf(gameObject());
  if (!stats || !label) return;
  const std::string levelLine = "Lv " + std::to_string(stats->lv) + " " + stats->characterName;
  // Static NPCs get no points line, and the player's points are not even asked for.
  const bool showPoints = !isStatic;
  const int points = showPoints ? stats->getRelationshipPointWithPlayer() : 0;
  const engine::Handle<engine::WorldText> to(label);
  // The label is written once the team's line and the points' word are in.
  const auto write = [to, levelLine, showPoints, points](const std::string& teamLine) {
    engine::WorldText* shown = to.get();
    if (!shown) return;
    if (!showPoints) {
      shown->setText(teamLine + levelLine);
      return;
    }
    // A second lookup, nested in the first, so the label is set in one piece. With level 12, name
    // N, no team and -5 points it reads "Lv 12 N", then "(word: -5)" on the next line in the
    // attack colour.
    StaticTool::setLocalOnText(kLabelTable, kPointsKey, shown, [to, teamLine, levelLine, points](const std::string& word) {
      engine::WorldText* l = to.get();
      if (!l) return;
      const char* colour = points == 0 ? StaticTool::whiteColor : points < 0 ? StaticTool::atkColor : StaticTool::hpcolor;
      // The points go under the level line: people standing close keep
      // their labels apart.
      l->setText(teamLine + levelLine + "\n" + StaticTool::coloring("(" + word + ": " + std::to_string(points) + ")", colour));
    });
  };
  // A team without the player has its name looked up as a key in the stat table. The player's own
  // team takes the name from the player's stats as it stands, in the health colour. isInTeam()
  // must come first, as the later tests use the team pointer.
  if (isInTeam() && team->isTeamValid() && !team->containsPlayer()) {
    StaticTool::setLocalOnText(kTeamTable, team->getTeamName(), label, [write](const std::string& name) {
      write(StaticTool::sizing(name, kTeamNameSize) + "\n");
    });
  } else if (isInTeam() && team->isTeamValid()) {
    const PlayerControllerv4* player = thePlayer();
    const auto playerStats = player ? player->getAttachedStats() : nullptr;
    const std::string name = playerStats ? playerStats->teamName : std::string();
    write(StaticTool::coloring(StaticTool::sizing(name, kTeamNameSize), StaticTool::hpcolor) + "\n");
  } else {
    write("");
  }
  updatePetName(dependentColor);
}

// Side 0 gives the ally colour and a white label. A non-zero side equal to the player's gives the
// health colour and a white label; another side gives the attack colour and a red label. With no
// player to compare with, a non-zero side counts as hostile.
void NpcControllerv4::setSideColours() {
  engine::SpriteRenderer* bar = barSpriteOf(hpBar);
  engine::WorldText* label = labelOf(gameObject());
  const PlayerControllerv4* player = thePlayer();
  const bool playerSide = controllerType != 0 && player && player->getControllerType() == controllerType;
  const char* barColour = controllerType == 0 ? StaticTool::allyColor : playerSide ? StaticTool::hpcolor : StaticTool::atkColor;
  if (bar) bar->color = StaticTool::stringToColor(barColour);
  if (label) label->setColor(controllerType == 0 || playerSide ? engine::Color::white() : engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

// ---- Health and relationships ----------------------------------------------------------------

bool NpcControllerv4::TakeHp(float hp, bool display, bool center) {
  // When the base class turns the healing down, neither number, team nor bar is touched.
  if (!CharacterControllerv1::TakeHp(hp, display, center)) return false;
  if (hp > 0.0f && display)
    showDigit(StaticTool::coloring("+" + StaticTool::numBeautify(hp, 4), StaticTool::hpcolor),
              static_cast<int>(digitType::regenerate), kHealDigitSeconds);
  if (team)
    if (const CharacterStats* stats = getAttachedStats()) team->statusChanged(stats->teamIndex);
  // The bar's parent is switched on as well, so a hidden bar appears with the healing. The scale
  // is set here directly, without the label rewrite that updateEnergyBar would add.
  if (engine::GameObject* bar = hpBar.get()) {
    if (engine::GameObject* holder = bar->parent()) holder->setActive(true);
    StatsObject* s = getStats();
    engine::Vec3 scale = bar->transform().localScale();
    scale.x = s ? std::clamp(s->gethpratio(), 0.0f, 1.0f) : scale.x;
    bar->transform().setLocalScale(scale);
  }
  return true;
}

void NpcControllerv4::printRelationshipModify(CharacterStats& other, int points) {
  if (points == 0) return;
  const CharacterStats* own = getAttachedStats();
  const std::string ownName = own ? own->characterName : std::string();
  // The sign is put on by hand and the number taken without its own, so 3 gives "+3" and -3 gives
  // "-3". Both "own" and "target2" carry this NPC's name.
  const StaticTool::TextArguments values{{"own", ownName},
                                         {"target", other.characterName},
                                         {"target2", ownName},
                                         {"point", (points > 0 ? "+" : "-") + std::to_string(std::abs(points))}};
  const char* colour = points > 0 ? StaticTool::hpcolor : StaticTool::atkColor;
  StaticTool::setLocalOnText(
      kLabelTable, kEmotionKey, this,
      [self = engine::Handle<NpcControllerv4>(this), colour](const std::string& text) {
        NpcControllerv4* me = self.get();
        if (!me || !objectPool::sharedI) return;
        // The position is read when the text arrives, so the pop-up starts where the NPC stands
        // then, not where it stood when the points changed.
        engine::Vec3 at = me->transform().position();
        at.y += kEmotionHeight;
        objectPool::sharedI->setDigitObjectInpool(StaticTool::coloring(text, colour), at, static_cast<int>(digitType::emotion),
                                                  kEmotionSeconds);
      },
      values);
}

// ---- The speech bubble -------------------------------------------------------------------------

engine::GameObject* NpcControllerv4::bubbleObject() { return gameObject().child(npcTemplate::kBubble); }

void NpcControllerv4::setNonCanvasDialog(const std::string& s, const std::string& table) {
  // The previous line's routine is stopped first; left running, it would hide the bubble in the
  // middle of the new line when its own time ran out.
  bubbleCo.stop();
  bubbleCo = {};
  if (!gameObject().activeInHierarchy() || currentState == controlState::dialog) return;
  bubbleCo = startRoutine(showBubble(s, table), "bubbleCo");
}

// Takes its strings by value because the routine outlives the call that started it, and the
// ambient loop passes a temporary string.
engine::Routine NpcControllerv4::showBubble(std::string s, std::string table) {
  engine::GameObject* bubble = bubbleObject();
  engine::GameObject* textObject = bubble ? bubble->child(0) : nullptr;
  const engine::Handle<engine::WorldText> text(textObject ? textObject->get<engine::WorldText>() : nullptr);
  if (!text) co_return;
  std::string line;
  try {
    // The scene can change during this wait, so the text and the bubble are fetched again below. A
    // failed lookup is logged and leaves the bubble as it was.
    line = co_await StaticTool::getLocalizationAsync(table, s);
  } catch (const std::exception& e) {
    engine::Log::error("An NPC's line is missing: " + std::string(e.what()));
    co_return;
  }
  engine::WorldText* shown = text.get();
  bubble = bubbleObject();
  if (!shown || !bubble) co_return;
  shown->setText(line);
  bubble->setActive(true);
  // About thirty steps of 0.1 s make up the 3 s.
  for (float left = kBubbleSeconds; left > 0.0f; left -= kBubbleFacingStep) {
    if (engine::GameObject* b = bubbleObject()) {
      engine::Vec3 scale = b->transform().localScale();
      // The bubble is a child of the NPC and is mirrored with it. Giving it the same sign cancels
      // the mirroring, -1 times -1 being 1, so the text stays readable when the NPC turns round.
      scale.x = transform().localScale().x > 0.0f ? 1.0f : -1.0f;
      b->transform().setLocalScale(scale);
    }
    co_await engine::seconds(kBubbleFacingStep);
  }
  // The NPC's own talk has taken the bubble over: the talk hides it.
  const bool ownTalk = currentState == controlState::dialog && DialogManagerv2::ins &&
                       DialogManagerv2::ins->currentDialogTxt.get() == text.get();
  if (!ownTalk)
    if (engine::GameObject* b = bubbleObject()) b->setActive(false);
  bubbleCo = {};
}

void NpcControllerv4::startDialog() {
  // The base call comes first, so that the dialog text read below is the one in force after the
  // talk has started.
  CharacterControllerv1::startDialog();
  engine::GameObject* bubble = bubbleObject();
  engine::GameObject* textObject = bubble ? bubble->child(0) : nullptr;
  const engine::WorldText* own = textObject ? textObject->get<engine::WorldText>() : nullptr;
  const engine::WorldText* talking = DialogManagerv2::ins ? DialogManagerv2::ins->currentDialogTxt.get() : nullptr;
  // A line still on its way must not write over the talk's.
  bubbleCo.stop();
  bubbleCo = {};
  // If the talk is written in this NPC's own bubble, the bubble must stay on; otherwise a leftover
  // ambient line is hidden.
  if (talking != own && bubble) bubble->setActive(false);
}

// ---- Ambient lines ---------------------------------------------------------------------------------

NpcControllerv4::ambientLine NpcControllerv4::ambientLineFor(const ambientSituation& s) {
  if (s.recovering && s.control == controlState::cultivate) return {"cultivate", 2};
  if (s.recovering && s.brain == BrainState::fleetorecover) return {"flee", 2};
  if (s.brain == BrainState::atk && s.control == controlState::move) return {"findatk", 1};
  if (s.brain == BrainState::atk && s.control == controlState::atk) {
    if (s.farming) return {"farm", 3};
    if (!s.duel && s.teamFight) return {"team", 2};
    if (s.duel && s.duelForFun) return {"pvp", 2};
    if (s.duel) return {"pk", 2};
  }
  if (s.brain == BrainState::idle && s.control == controlState::idle) return {"idle", 8};
  return {};
}

NpcControllerv4::ambientSituation NpcControllerv4::currentSituation() {
  ambientSituation s;
  s.recovering = recoveryNeeded();
  s.control = currentState;
  s.brain = currentBrainState;
  s.farming = currentJob == NpcJobType::farm;
  s.duel = pvpPressed;
  s.duelForFun = pvpForFun;
  s.teamFight = isInTeamFight();
  return s;
}

// Both bounds are included.
int NpcControllerv4::drawChatter(int low, int high) { return std::uniform_int_distribution<int>(low, high)(chatter_); }

void NpcControllerv4::restartAmbientLines() {
  const CharacterStats* stats = getAttachedStats();
  // The start counter gives each restart a different seed, while the same game seed, record index
  // and count repeat the same chatter. Game seed 1, index 2 and the first start give 1000003 +
  // 15838 + 0 = 1015841; the next start gives 1015842.
  const std::uint64_t seed = engine::Random::shared().seedValue() * 1000003u +
                             static_cast<std::uint64_t>(stats ? stats->index : 0) * 7919u +
                             static_cast<std::uint64_t>(chatterStarts_++);
  // The upper half is folded into the lower one, because the generator takes a 32-bit seed and
  // would otherwise ignore the upper bits.
  chatter_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
  // The old loop must end before the new one starts, or two loops would count down the same field.
  mumbling.stop();
  mumbling = startRoutine(ambientLines(), "mumbling");
}

engine::Routine NpcControllerv4::ambientLines() {
  // A reference to the field, so that ambientCountdown() sees the remaining time as it runs.
  float& countdown = ambientCountdown_;
  countdown = static_cast<float>(drawChatter(kFirstLineMin, kFirstLineMax));
  while (true) {
    co_await engine::seconds(kAmbientStep);
    // The wait stands still during a talk. It is not below 0 at that point, so no ambient line
    // comes due until the talk is over.
    if (currentState != controlState::dialog) countdown -= kAmbientStep;
    if (countdown >= 0.0f) continue;
    ambientLine line = ambientLineFor(currentSituation());
    // A fighter walking up says an idle line half of the time.
    if (line.prefix == "findatk" && drawChatter(0, 1) == 0) line = {"idle", 8};
    if (!line.prefix.empty()) setNonCanvasDialog(line.prefix + std::to_string(drawChatter(0, line.count - 1)), kLineTable);
    // A new wait is drawn even when the situation had no line, so a silent NPC is next looked at
    // 20 to 99 s later and not at the next step.
    countdown = static_cast<float>(drawChatter(kNextLineMin, kNextLineMax));
  }
}

// ---- The quest mark ----------------------------------------------------------------------------------

void NpcControllerv4::AddMission(std::shared_ptr<taskv2> task) {
  NpcInteraction* talk = interaction.get();
  if (!talk || !task) return;
  // Must be found out before the move below, which leaves the task pointer empty. Event talks are
  // added without touching the mark.
  const bool eventTalk = dynamic_cast<const TaskEvent*>(task.get()) != nullptr;
  talk->addAddition(std::move(task));
  if (!eventTalk) updateQuestMark();
}

void NpcControllerv4::RemoveMission(const taskv2& t) {
  NpcInteraction* talk = interaction.get();
  if (!talk) return;
  for (const std::shared_ptr<taskv2>& held : talk->additionOption)
    if (held.get() == &t) {
      // The loop variable refers into the list that is about to change, so a copy keeps the task
      // alive through the removal. The loop must end right after it, as its iterators may no
      // longer be valid.
      const std::shared_ptr<taskv2> keep = held;
      talk->removeAddition(keep);
      break;
    }
  updateQuestMark();
}

// A completed mission that this NPC rewards gives the exclamation mark and ends the search. Any
// other mission gives a question mark, including a completed one rewarded by someone else, and the
// search goes on because a later one may still outrank it. Tasks that are not missions are passed
// over.
void NpcControllerv4::updateQuestMark() {
  const NpcInteraction* talk = interaction.get();
  const CharacterStats* stats = getAttachedStats();
  const int own = stats ? stats->index : -1;
  questMark mark = questMark::none;
  if (talk)
    for (const std::shared_ptr<taskv2>& t : talk->additionOption) {
      const auto* mission = dynamic_cast<const TaskMission*>(t.get());
      if (!mission) continue;
      if (mission->getIsCompleted() && mission->taskRewardDistributor == own) {
        mark = questMark::exclamation;
        break;
      }
      mark = questMark::question;
    }
  addQuestMark(static_cast<int>(mark));
}

void NpcControllerv4::addQuestMark(int m) {
  engine::GameObject* anchor = gameObject().child(npcTemplate::kQuestMark);
  if (!anchor) return;
  questMarks* mark = anchor->getInChildren<questMarks>(true);
  if (!mark) {
    // With no mark built yet there is nothing to hide, so the object is first made when a mark is
    // needed. Once it exists, none is passed on to it like the other values.
    if (m == static_cast<int>(questMark::none)) return;
    anchor->setActive(true);
    mark = questMarks::make(*anchor);
  }
  mark->setQuestionMarks(static_cast<questMark>(m), kQuestMarkHeight);
}

int NpcControllerv4::shownQuestMark() const {
  engine::GameObject* anchor = gameObject().child(npcTemplate::kQuestMark);
  const questMarks* mark = anchor ? anchor->getInChildren<questMarks>(true) : nullptr;
  // A mark that exists but is switched off counts as none, whatever kind it last held.
  if (!mark || !mark->gameObject().activeSelf()) return static_cast<int>(questMark::none);
  return static_cast<int>(mark->getQuestMark());
}
