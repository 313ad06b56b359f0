/*
 * Builds an NPC's talk menu, keeps its options in step with the team, and hands talks to the
 * dialog manager. setupInteraction loads the base talk and drops options left from before, so it
 * comes before the menu can open. The other openers prepare a talk and pass it to
 * playerStartDialog, the single place that checks whether the NPC can talk and reaches the dialog
 * manager. The extra options go along with whatever talk is opened, while the base talk's own
 * options are adjusted just before a resident's menu is shown.
 */
#include "npc/NpcInteraction.h"

#include <algorithm>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcTemplate.h"
#include "npc/Team.h"
#include "world/DialogManagerv2.h"
#include "world/TaskAssets.h"
#include "world/TaskMission.h"

namespace {


using optionKind = playerStartTaskType;

optionKind kindOf(const std::shared_ptr<taskv2>& t) {
  const auto* option = dynamic_cast<const TaskPlayerStart*>(t.get());
  return option ? option->getPlayerStartType() : optionKind::normalTalk;
}

// The type is tested as well as the kind, because kindOf answers normalTalk for a task that is no
// TaskPlayerStart; without the test such tasks would match normalTalk.
bool hasKind(const std::shared_ptr<taskv2>& t, optionKind kind) {
  return dynamic_cast<const TaskPlayerStart*>(t.get()) && kindOf(t) == kind;
}

}  // namespace

std::shared_ptr<taskv2> NpcInteraction::freshTalk(const char* name) const {
  // A scene without the game's tasks (a tool, a bare test) has no talks.
  const everythingDatabase* central = everythingDatabase::i;
  if (!central || !central->tasks) return nullptr;
  return central->tasks->get(name);
}

std::string NpcInteraction::staticTalkName() {
  // A town's fixed NPC with a trade of its own (the surgeon) has a menu of
  // its own under its record's index.
  const everythingDatabase* central = everythingDatabase::i;
  auto* npc = gameObject().get<NpcControllerv4>();
  const CharacterStats* stats = npc ? npc->getAttachedStats() : nullptr;
  if (central && central->tasks && stats) {
    // A record with index 7 looks for "InitInteraction/npcT7" and falls back to the common talk
    // when there is none.
    const std::string own = kStaticTalk + std::to_string(stats->index);
    if (central->tasks->has(own)) return own;
  }
  return kStaticTalk;
}

void NpcInteraction::setupInteraction(bool staticNpc) {
  isStatic = staticNpc;
  clearAddition();
  control = gameObject().get<NpcControllerv4>();
  // The string from staticTalkName is a temporary that lives until the end of this statement, long
  // enough for the call but not for keeping the pointer.
  task = freshTalk(isStatic ? staticTalkName().c_str() : kResidentTalk);
  engine::GameObject* bubble = gameObject().child(npcTemplate::kBubble);
  engine::GameObject* text = bubble ? bubble->child(0) : nullptr;
  comment = text ? text->get<engine::WorldText>() : nullptr;
}

void NpcInteraction::addAddition(std::shared_ptr<taskv2> t) {
  // Sameness is by pointer, not by content: two separate copies of one talk count as different
  // options. A null talk is ignored.
  if (!t || std::find(additionOption.begin(), additionOption.end(), t) != additionOption.end()) return;
  additionOption.push_back(std::move(t));
}

bool NpcInteraction::removeAddition(const std::shared_ptr<taskv2>& t) {
  const auto at = std::find(additionOption.begin(), additionOption.end(), t);
  if (at == additionOption.end()) return false;
  additionOption.erase(at);
  if (const auto* mission = dynamic_cast<const TaskMission*>(t.get())) {
    // Goes from the back so that an erase does not shift entries still to be visited. With
    // missions 1, 2 and 3 in the list, removing 2 also takes out 1 and leaves 3; options that are
    // no missions stay.
    for (int k = static_cast<int>(additionOption.size()) - 1; k >= 0; --k) {
      const auto* other = dynamic_cast<const TaskMission*>(additionOption[static_cast<size_t>(k)].get());
      if (other && other->index <= mission->index) additionOption.erase(additionOption.begin() + k);
    }
  }
  return true;
}

void NpcInteraction::removeTask(const std::shared_ptr<taskv2>& t) {
  if (!task) return;
  std::vector<std::shared_ptr<taskv2>>& options = task->linkedTasks;
  // Takes out every occurrence in the base menu; the extra options are left alone.
  options.erase(std::remove(options.begin(), options.end(), t), options.end());
}

// ---- Opening talks ----------------------------------------------------------------

void NpcInteraction::adjustOptions() {
  NpcControllerv4* npc = control.get();
  if (!task || !npc) return;
  std::vector<std::shared_ptr<taskv2>>& options = task->linkedTasks;
  const CharacterStats* stats = npc->getAttachedStats();
  // An NPC without stats counts as unable to break through.
  const bool canBreak = stats && stats->breakthoughable;
  auto firstOf = [&options](auto&& test) {
    return std::find_if(options.begin(), options.end(), test);
  };
  const auto teamOption = firstOf([](const std::shared_ptr<taskv2>& t) {
    return hasKind(t, optionKind::teamup) || hasKind(t, optionKind::removeteam);
  });
  const auto infoOption = firstOf([](const std::shared_ptr<taskv2>& t) {
    return t && (t->interactiontype == interactionType::viewInfo || t->interactiontype == interactionType::modifyteam);
  });
  // Replaces the option in its slot, so the menu order holds and the iterators found above stay
  // valid. Erasing and appending come after the swaps for that reason. If the talk cannot be
  // fetched, the old option remains.
  auto swap = [this](std::vector<std::shared_ptr<taskv2>>::iterator at, const char* name) {
    if (std::shared_ptr<taskv2> fresh = freshTalk(name)) *at = std::move(fresh);
  };
  const bool withPlayer = npc->isInTeam() && npc->team->containsPlayer();
  const auto isBreak = [](const std::shared_ptr<taskv2>& t) { return hasKind(t, optionKind::canbreakthrough); };
  if (withPlayer) {
    if (teamOption != options.end() && hasKind(*teamOption, optionKind::teamup)) swap(teamOption, kRemoveTeam);
    if (infoOption != options.end() && (*infoOption)->interactiontype == interactionType::viewInfo)
      swap(infoOption, kTeamManage);
    // On the player's team the menu ends with one breakthrough option if the NPC can break
    // through, and none otherwise: a missing one is appended, and of three the first is kept.
    const auto first = std::find_if(options.begin(), options.end(), isBreak);
    if (!canBreak) {
      options.erase(std::remove_if(options.begin(), options.end(), isBreak), options.end());
    } else if (first == options.end()) {
      engine::Log::info("????");
      if (std::shared_ptr<taskv2> fresh = freshTalk(kCanBreakthrough)) options.push_back(std::move(fresh));
    } else {
      options.erase(std::remove_if(std::next(first), options.end(), isBreak), options.end());
    }
    return;
  }
  // Outside the player's team the two swaps run the other way. A breakthrough option is removed
  // when it no longer applies, but is not added here.
  if (teamOption != options.end() && hasKind(*teamOption, optionKind::removeteam)) swap(teamOption, kTeamUp);
  if (infoOption != options.end() && (*infoOption)->interactiontype == interactionType::modifyteam)
    swap(infoOption, kViewInfo);
  if (!canBreak) options.erase(std::remove_if(options.begin(), options.end(), isBreak), options.end());
}

bool NpcInteraction::playerStartDialog(PlayerControllerv4* player, bool force, std::shared_ptr<taskv2> nTask) {
  // A component added after the NPC's set-up finds its controller now.
  if (!control) control = gameObject().get<NpcControllerv4>();
  NpcControllerv4* npc = control.get();
  if (!npc || !npc->isInteractable(force)) return false;
  DialogManagerv2* dialogs = DialogManagerv2::ins;
  if (!dialogs) {
    engine::Log::warning("No dialog manager to open a talk with " + npc->gameObject().name);
    return false;
  }
  // A given talk bypasses the menu, so it opens even when no base talk was loaded, and the menu's
  // options are not adjusted.
  if (nTask) {
    dialogs->DialogInitialize(std::move(nTask), npc, player, comment.get(), additionOption);
    return true;
  }
  if (!task) {
    engine::Log::error("The NPC " + npc->gameObject().name + " has no talk menu");
    return false;
  }
  // Must precede the hand-over, which passes the menu as it stands. A fixed NPC's menu is shown
  // without team changes.
  if (!isStatic) adjustOptions();
  dialogs->DialogInitialize(task, npc, player, comment.get(), additionOption);
  return true;
}

bool NpcInteraction::npcStartDialog(npcInteractStartType dialogType, PlayerControllerv4* player, bool force,
                                    const TaskDict& dict) {
  const everythingDatabase* central = everythingDatabase::i;
  const std::shared_ptr<taskv2> stored = central ? central->getNpcStartTask(static_cast<int>(dialogType)) : nullptr;
  if (!stored) {
    engine::Log::error("No answer talk of kind " + std::to_string(static_cast<int>(dialogType)));
    return false;
  }
  // The stored talk belongs to the central object and serves other NPCs too, so the placeholder
  // values go into a copy.
  std::shared_ptr<taskv2> talk = stored->copy();
  // This kind takes no placeholder values. It adds the matching "allow" answer to the extra
  // options instead, and must do so before the talk opens, since playerStartDialog passes those
  // options on.
  if (dialogType == npcInteractStartType::breakthroughinform) {
    if (std::shared_ptr<taskv2> allow = central->getNpcStartTask(static_cast<int>(npcInteractStartType::breakthroughallow)))
      addAddition(allow->copy());
  } else if (auto* answer = dynamic_cast<TaskNpcStart*>(talk.get())) {
    answer->setDict(dict);
  }
  return playerStartDialog(player, force, std::move(talk));
}

bool NpcInteraction::npcStartDialogInform(CharacterControllerv1& player, const std::string& content,
                                          const TaskDict& dict) {
  // The line is built on the spot instead of taken from the central list, then goes in as a given
  // talk with force set, so the menu is not involved.
  auto line = std::make_shared<TaskNpcStart>();
  line->setUp();
  line->setDict(dict);
  line->setUpResponse(content);
  return playerStartDialog(dynamic_cast<PlayerControllerv4*>(&player), true, std::move(line));
}
