// The NPC's talk: whether the player may talk with it now, the player's
// request, the NPC walking up to the player with a talk, the breakthrough
// talk of a team member, duels, the short talk of two NPCs that meet, and
// the revenge its friends take on whoever killed it.

#include <algorithm>
#include <string>
#include <vector>

#include "actors/CharacterController2D.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/WorldText.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "npc/NpcManager.h"
#include "npc/NpcTemplate.h"
#include "npc/Team.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "world/DialogManagerv2.h"
#include "world/TaskAssets.h"
#include "world/TaskSelf.h"
#include "world/taskv2.h"

namespace {

// The waits after the lines of that talk.
constexpr float kFirstLineWait = 3.5f;
constexpr float kAnswerWait = 3.0f;
constexpr float kTalkWait = 3.5f;
// The table of the lines two NPCs say to each other.
constexpr const char* kConversation = "conversation";
// Two NPCs that meet step this far apart.
constexpr float kStepApart = 1.0f;

// May be null, so callers test it before use.
everythingDatabase* central() { return everythingDatabase::i; }

// Without a database this answers false, and the meeting then counts as outside a town.
bool inTown() { return central() && central()->isInCity; }

}  // namespace

// ---- May the player talk now ----------------------------------------------------

bool NpcControllerv4::isInteractable(bool force) {
  if (pvpPressed) return false;
  if (central() && central()->isInEventMAP()) return false;
  // Force overrides only the dialog state; a duel or an event map, tested above, still refuses the
  // talk.
  return currentState != controlState::dialog || force;
}

void NpcControllerv4::playerRequestInteraction(PlayerControllerv4* player) {
  if (!player) return;
  requestedBy = player;
  // The request is stored and counted, and the NPC turns to the player, even if the talk is then
  // refused.
  ++interactionRequests;
  const bool playerOnRight = player->transform().position().x > transform().position().x;
  if (control && playerOnRight != control->m_FacingRight) control->Flip();
  // A talk that cannot open now (a duel, an event map, a talk on screen)
  // leaves the NPC's job alone.
  if (!isInteractable(false)) return;
  // Reached only when a talk may open, so a refused request does not cost the NPC its job.
  if (!IsAvailable()) JobInterupted("Talking to Player");
  if (NpcInteraction* talk = interaction.get()) talk->playerStartDialog(player, false, nullptr);
}

void NpcControllerv4::setResponseTask(std::shared_ptr<taskv2> t, PlayerControllerv4* player) {
  if (!t) return;
  // Logged before the task is moved into the dialog below, after which t is empty.
  engine::Log::info("Response task: " + t->assetName);
  NpcInteraction* talk = interaction.get();
  if (DialogManagerv2::ins)
    DialogManagerv2::ins->DialogInitialize(std::move(t), this, player, talk ? talk->comment.get() : nullptr);
}

// ---- Bringing a talk to the player -----------------------------------------------

void NpcControllerv4::meetWithPlayer(std::shared_ptr<taskv2> t, CharacterControllerv1& player) {
  if (!t) return;
  meetupTask = std::move(t);
  // Marks the player as taken while the NPC is on its way; doingMeetUpWithPlayer frees it again if
  // the talk does not open on arrival.
  player.setAvailable(false);
  const auto* opening = dynamic_cast<const TaskNpcStart*>(meetupTask.get());
  // Any task that is not a pk opening takes the walking route, where the meetup job brings the NPC
  // over. A pk opening skips that job, gathers friends and waits in a routine instead.
  if (!opening || opening->npcstartType != npcStartTaskType::pk) {
    changeJob(NpcJobType::meetup);
    meetupActive = true;
    meetPlayer = true;
    setmeetupPressed(&player.transform());
    return;
  }
  setTargetAlly(&player.transform());
  CharacterStats* stats = getAttachedStats();
  std::vector<int> friends;
  if (stats)
    for (const relationship& r : stats->getRelationshipInfo()) {
      // At most maxTeamCount friends are taken, in the order of the relationship records. Index 0
      // is the player and is left out.
      if (static_cast<int>(friends.size()) >= StaticTool::maxTeamCount) break;
      if (r.charIndex != 0 && r.relationshipPoint > StaticTool::teamup) friends.push_back(r.charIndex);
    }
  if (!isInTeam() && !friends.empty())
    if (SaveLoadSystem* saves = central() ? central()->saveLoad.get() : nullptr)
      saves->loadATeam(*this, friends, true, true, -1);
  // Stops an earlier wait first, so that two routines do not both try to open the talk.
  pkMeetCo.stop();
  pkMeetCo = startRoutine(waitToConfront(engine::Handle<CharacterControllerv1>(&player)), "pkMeetCo");
}

engine::Routine NpcControllerv4::waitToConfront(engine::Handle<CharacterControllerv1> player) {
  bool told = false;
  while (true) {
    // The handle is read again on each pass, because the player's actor may be gone after a
    // frame's wait; a raw pointer kept across the wait could dangle.
    CharacterControllerv1* p = player.get();
    if (!p) co_return;
    if (p->isInteractable(false)) {
      engine::Log::info("MEET WITH PLAYER");
      if (NpcInteraction* talk = interaction.get())
        talk->playerStartDialog(dynamic_cast<PlayerControllerv4*>(p), false, meetupTask);
      co_return;
    }
    // Said once, not on every frame of the wait.
    if (!told) engine::Log::info("???? wait?");
    told = true;
    co_await engine::nextFrame();
  }
}

void NpcControllerv4::doingMeetUpWithPlayer() {
  engine::Transform* t = getTarget();
  auto* player = t ? t->gameObject().get<CharacterControllerv1>() : nullptr;
  if (!meetupPressed || !player || IsInvalidTarget(t)) return BrainController::changeState(BrainState::idle);
  // Still walking. Once the path state has been left, the NPC counts as arrived and the talk is
  // tried a single time, since both outcomes lead to idle.
  if (autoState == AutoState::pathfind) return;
  NpcInteraction* talk = interaction.get();
  // The tests run left to right, so the dialog is started only for a player who is free and an NPC
  // that has an interaction.
  const bool opened = player->isInteractable(false) && talk &&
                      talk->playerStartDialog(dynamic_cast<PlayerControllerv4*>(player), false, meetupTask);
  // The player was busy (or the talk could not open): it is free again.
  if (!opened) player->setAvailable(true);
  BrainController::changeState(BrainState::idle);
}

// ---- The breakthrough talk of a team member ---------------------------------------

void NpcControllerv4::checkBreakthroughInform() {
  const CharacterStats* stats = getAttachedStats();
  if (!stats || !stats->breakthoughable || stats->lv >= StaticTool::maxLv || didInform) return;
  if (!isInTeam() || !team->containsPlayer()) return;
  // This check can be called repeatedly; a wait already under way must not be doubled.
  if (breakInformCo) return;
  breakInformCo = startRoutine(waitToInformBreakthrough(), "breakInformCo");
}

engine::Routine NpcControllerv4::waitToInformBreakthrough() {
  // A talk on screen puts every actor into its dialog state on the next
  // step: the talk counts from the moment it opens.
  const auto busy = [this] {
    const canvasManager* ui = central() ? central()->canvas.get() : nullptr;
    const bool talking = DialogManagerv2::ins && DialogManagerv2::ins->isOnDialog;
    // Any one of these holds the talk back: the dialog state, a talk on screen, an open UI or a
    // team fight. They are tested anew on each frame.
    return currentState == controlState::dialog || talking || (ui && ui->getUIOn()) || isInTeamFight();
  };
  while (busy()) co_await engine::nextFrame();
  // Cleared so that the guard in checkBreakthroughInform no longer sees a running wait; from the
  // next call on, didInform prevents a repeat.
  breakInformCo = {};
  startBreakthroughMeetup();
}

void NpcControllerv4::startBreakthroughMeetup() {
  changeNpcCommandState(NpcCommandState::idle);
  urgent = true;
  // Set before the player and the talk are looked up, so the attempt counts as made even when
  // either is missing.
  didInform = true;
  PlayerControllerv4* player = central() ? central()->getPlayer() : nullptr;
  std::shared_ptr<taskv2> talk =
      central() && central()->tasks ? central()->tasks->get(NpcInteraction::kTalkBreakthrough) : nullptr;
  if (player && talk) meetWithPlayer(std::move(talk), *player);
}

// ---- Fights -------------------------------------------------------------------------

bool NpcControllerv4::incityPk(PlayerControllerv4* player) {
  NpcInteraction* talk = interaction.get();
  const bool said = talk && player && talk->npcStartDialogInform(*player, "pkincity", {});
  // The target is dropped whether or not the line was said; the result tells only about the line.
  setTargetNull();
  return said;
}

// ---- Two NPCs that meet ---------------------------------------------------------------

void NpcControllerv4::sayInBubble(const std::string& table, const std::string& key) { setNonCanvasDialog(key, table); }

std::vector<NpcControllerv4::meetAction> NpcControllerv4::meetActions(int points, bool town) {
  std::vector<meetAction> actions;
  if (!town && points < StaticTool::pk) actions.push_back(meetAction::pk);
  if (points < StaticTool::negAsk) actions.push_back(meetAction::negativeTalk);
  if (!town && points > StaticTool::pvp) actions.push_back(meetAction::duel);
  if (points > StaticTool::teamup + 10) actions.push_back(meetAction::team);
  // Added without a condition, so the list is never empty and the draw in npctalkdeciding has
  // something to pick. The tests above are independent, so several actions may stand beside it.
  actions.push_back(meetAction::positiveTalk);
  return actions;
}

engine::Routine NpcControllerv4::npctalkdeciding() {
  engine::Transform* t = getTarget();
  auto* partner = t ? t->gameObject().get<NpcControllerv4>() : nullptr;
  if (!partner || partner == this) {
    meetupPressed = false;
    co_return;
  }
  // On equal positions this NPC counts as the right one, so two that stand at x = 5 still part, to
  // 6 and 4.
  NpcControllerv4* right = transform().position().x >= partner->transform().position().x ? this : partner;
  NpcControllerv4* left = right == this ? partner : this;
  const auto step = [](NpcControllerv4& who, float dx) {
    engine::Vec3 at = who.transform().position();
    at.x += dx;
    who.transform().setPosition(at);
    // The body is moved along with the transform so that the two agree on the position.
    if (who.rb) who.rb->setPosition(at.xy());
  };
  step(*right, kStepApart);
  step(*left, -kStepApart);
  // The right one is turned left and the left one right, so they face each other.
  if (right->control && right->control->m_FacingRight) right->control->Flip();
  if (left->control && !left->control->m_FacingRight) left->control->Flip();
  engine::Handle<NpcControllerv4> mate(partner);
  co_await engine::nextFrame();
  // The partner may have been destroyed during the frame, so it is fetched again through the
  // handle before use.
  partner = mate.get();
  if (!partner) {
    meetupPressed = false;
    co_return;
  }
  CharacterStats* own = getAttachedStats();
  CharacterStats* other = partner->getAttachedStats();
  const relationship* r = own && other ? own->findRecordAbout(other->index) : nullptr;
  // No record about the other, or missing stats, counts as 0 points.
  const std::vector<meetAction> actions = meetActions(r ? r->relationshipPoint : 0, inTown());
  // The draw includes both ends, hence the size less 1.
  const meetAction chosen = actions[static_cast<size_t>(drawWhole(0, static_cast<int>(actions.size()) - 1))];
  co_await decide(chosen, mate);
  // Both marks are cleared only after the chosen action has run to its end, waits included.
  meetupPressed = false;
  if (NpcControllerv4* still = mate.get()) still->meetupPressed = false;
}

engine::Routine NpcControllerv4::decide(meetAction action, engine::Handle<NpcControllerv4> mate) {
  // Good only until the first wait; after each one the cases below ask the handle again.
  NpcControllerv4* partner = mate.get();
  if (!partner) co_return;
  switch (action) {
    case meetAction::pk:
    case meetAction::duel: {
      const bool forFun = action == meetAction::duel;
      const std::string prefix = forFun ? "pvp" : "pk";
      // Draws one of five exchanges, 0 to 4. A duel with c = 3 says "pvp30" and is answered with
      // "pvp31"; a pk would use "pk30" and "pk31".
      const std::string c = std::to_string(drawWhole(0, 4));
      sayInBubble(kConversation, prefix + c + "0");
      co_await engine::seconds(kFirstLineWait);
      if (NpcControllerv4* p = mate.get()) p->sayInBubble(kConversation, prefix + c + "1");
      co_await engine::seconds(kAnswerWait);
      // The fight needs the partner still present after both waits; otherwise the routine ends
      // with words only.
      if (NpcControllerv4* p = mate.get())
        if (NpcManager* manager = NpcManager::current()) manager->setPvpFight(*p, *this, forFun);
      co_return;
    }
    case meetAction::team: {
      CharacterStats* own = getAttachedStats();
      CharacterStats* other = partner->getAttachedStats();
      // The higher level leads. On equal levels, or when stats are missing, the partner leads and
      // this NPC joins.
      const bool partnerLower = own && other && other->lv < own->lv;
      CharacterControllerv1& leader = partnerLower ? static_cast<CharacterControllerv1&>(*this) : *partner;
      CharacterControllerv1& member = partnerLower ? static_cast<CharacterControllerv1&>(*partner) : *this;
      // The join is settled before anyone speaks; the lines that follow only report its result.
      const std::string result = leader.setTeamupJoin(leader, member, true);
      sayInBubble(kConversation, "teamup0");
      co_await engine::seconds(kTalkWait);
      NpcControllerv4* p = mate.get();
      if (!p) co_return;
      if (result == Team::kPassed) {
        p->sayInBubble(kConversation, "teamup1");
      } else {
        engine::Log::info("[NOT PASSED] " + result);
        // On one of two draws the partner gives the actual reason, with the result serving as the
        // key in the "TASK" table; on the other it says the general refusal.
        if (drawWhole(0, 1) == 0)
          p->sayInBubble("TASK", result);
        else
          p->sayInBubble(kConversation, "teamup2");
      }
      co_await engine::seconds(kTalkWait);
      co_return;
    }
    case meetAction::negativeTalk:
    case meetAction::positiveTalk: {
      const bool negative = action == meetAction::negativeTalk;
      const std::vector<std::string> lines = central() ? central()->getNpcConversation(negative) : std::vector<std::string>{};
      // With fewer than two lines both bubbles and both waits are skipped, but the points below
      // still change.
      if (lines.size() >= 2) {
        sayInBubble(kConversation, lines[0]);
        co_await engine::seconds(kTalkWait);
        if (NpcControllerv4* p = mate.get()) p->sayInBubble(kConversation, lines[1]);
        co_await engine::seconds(kTalkWait);
      }
      // If the partner vanished during the talk, no points change.
      NpcControllerv4* p = mate.get();
      if (!p) co_return;
      if (CharacterStats* other = p->getAttachedStats())
        modifyRelationshipPointOfBothThisAnd(*other, negative ? -kMeetTalkPoints : kMeetTalkPoints);
      co_return;
    }
  }
}
