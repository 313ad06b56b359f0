// The player's health, Ki and experience as the player sees them: the HUD's
// bars with their "current/ max" texts, the gains floating up over the head
// or from the HUD, and the level label ("Lv 15+ 12.5%") under the bars. The
// numbers themselves are the stats'; the base controller takes them.

#include <algorithm>

#include "characters/PlayerControllerv4.h"
#include "characters/PetController.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/everythingDatabase.h"
#include "model/StatsObject.h"
#include "skills/decoration.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/UILine.h"
#include "toolbox/UIObjectPool.h"
#include "toolbox/auSObject.h"
#include "toolbox/digitType.h"
#include "game/objectPool.h"
#include "world/TaskMission.h"

namespace {

constexpr float kDigitSeconds = 0.3f;
// A level-up's burst is drawn over the figure.
constexpr int kLevelUpOrder = 1000;
// Ki digits pop up this far under health digits.
constexpr float kKiDigitDrop = 1.0f;

// "current/ maximum", each number beautified.
std::string amountText(float current, float maximum) {
  return StaticTool::numBeautify(current, 4) + "/ " + StaticTool::numBeautify(maximum, 4);
}

// The bar is scaled along x, with y and z kept. The clamp matters when the current value exceeds
// the maximum: 1.2 would draw past the frame and becomes 1.
void fill(engine::Handle<engine::ui::RectTransform>& bar, float ratio) {
  engine::ui::RectTransform* rect = bar.get();
  if (!rect) return;
  engine::Vec3 scale = rect->transform().localScale();
  scale.x = std::clamp(ratio, 0.0f, 1.0f);
  rect->transform().setLocalScale(scale);
}

// Without the pool the line is dropped silently.
void floatUp(const std::string& line, engine::Vec3 at) {
  if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line, at, "none");
}

}  // namespace

// ---- Bars ------------------------------------------------------------------------------

void PlayerControllerv4::updateEnergyBar() {
  StatsObject* s = getStats();
  // No stats means nothing is drawn, the level label included. Each bar and text is tested
  // separately, so a partly found HUD still updates the rest.
  if (!s) return;
  fill(hpSlider, s->gethpratio());
  fill(kiSlider, s->getkiratio());
  if (engine::ui::Text* text = hptxt.get()) text->setText(amountText(s->getcurrenthp(), s->gethp()));
  if (engine::ui::Text* text = mptxt.get()) text->setText(amountText(s->getcurrentki(), s->getki()));
  updateName("");
}

engine::Vec3 PlayerControllerv4::hudAnchor(bool center) const {
  // The zero vector stands for a notice in the centre. A missing label ends in the same value, so
  // the notice is then centred as well.
  if (center) return {};
  // The level label's place on the screen as a point of the world: a
  // status notice there (the transform of an interface object holds no
  // screen place, and its origin would make a centre notice of it).
  const engine::ui::Text* label = expHolder.get();
  return label ? UILine::worldPositionOf(label->gameObject()) : engine::Vec3{};
}

// ---- Health and Ki ---------------------------------------------------------------------

bool PlayerControllerv4::TakeHp(float hp, bool display, bool center) {
  // If the base refuses the change, neither text nor bars are touched.
  if (!CharacterControllerv1::TakeHp(hp, display, center)) return false;
  // Only gains float up here; a loss still redraws the bars below.
  if (hp > 0.0f && display) {
    const std::string amount = "+" + StaticTool::numBeautify(hp, 4);
    if (center) {
      // The amount is formatted first and copied into the callback, because the translated word
      // may arrive after this call has returned. The digits over the head need no word and are
      // shown directly.
      StaticTool::setLocalOnText("stat", "hp", this, [amount](const std::string& word) {
        floatUp(StaticTool::coloring(word + amount, StaticTool::hpcolor), {});
      });
    } else {
      showDigit(StaticTool::coloring(amount, StaticTool::hpcolor), static_cast<int>(digitType::regenerate),
                kDigitSeconds);
    }
  }
  // Both bars and the label: a change of health can come with the stats' first binding.
  updateEnergyBar();
  return true;
}

int PlayerControllerv4::TakeKi(float ki, bool display, bool center, bool spawnAnim) {
  // The base's answer steers the rest: -1 shows the shortage notice, 0 ends without text or
  // redraw, anything else counts as done.
  const int answer = CharacterControllerv1::TakeKi(ki, display, center, spawnAnim);
  if (answer == -1) {
    // This notice ignores the display flag: a refused cost is shown even when normal changes are
    // silent.
    const engine::Vec3 at = hudAnchor(false);
    StaticTool::setLocalOnText("combat", "notenoughki", this, [at](const std::string& text) {
      floatUp(StaticTool::coloring(text, StaticTool::kiColor), at);
    });
    return -1;
  }
  if (answer == 0) return 0;
  if (display) {
    // The sign is written separately and the number made positive, so -30 becomes a minus followed
    // by the text for 30.
    const std::string amount = (ki > 0.0f ? "+" : "-") + StaticTool::numBeautify(std::abs(ki), 4);
    if (center) {
      StaticTool::setLocalOnText("stat", "ki", this, [amount](const std::string& word) {
        floatUp(word + StaticTool::coloring(amount, StaticTool::kiColor), {});
      });
    } else if (engine::GameObject* head = onHead.get(); head && objectPool::sharedI) {
      engine::Vec3 at = head->transform().position();
      at.y -= kKiDigitDrop;
      objectPool::sharedI->setDigitObjectInpool(StaticTool::coloring(amount, StaticTool::kiColor), at,
                                                static_cast<int>(digitType::regenerate), kDigitSeconds);
    }
  }
  updateEnergyBar();
  return 1;
}

// ---- Experience ------------------------------------------------------------------------

bool PlayerControllerv4::takeExp(std::int64_t receivedExp, bool center) {
  // Both values must be read before the base adds the experience; afterwards the old level and the
  // old readiness are lost.
  const bool couldBreakThrough = getCanBreakthrough();
  const int levelBefore = stats ? stats->lv : 0;
  if (!CharacterControllerv1::takeExp(receivedExp, center)) return false;
  // Pets share gains only, never a loss.
  if (receivedExp > 0) shareExpWithPets(receivedExp);
  // The comparison is with the level at the start, so three levels gained in one call play one
  // sound and one burst. The bars are redrawn because the maximum values may have changed with the
  // level.
  if (stats && stats->lv != levelBefore) {
    checklvupMission();
    if (::auSObject* emitter = objectPool::sharedI ? objectPool::sharedI->getAuSInPool() : nullptr)
      emitter->playAudioAtPos(transform().position(), "breakthrough", currentSfxVolume);
    if (decoration* burst = objectPool::sharedI ? objectPool::sharedI->getDecorationInPool() : nullptr) {
      engine::Transform* feetAt = getFeet();
      // The burst follows the feet, or the player's own transform when there are none.
      burst->decorationfollowas("LevelUp", feetAt ? feetAt : &transform(), 0.0f, 0.0f, 0.0f, kLevelUpOrder);
    }
    updateEnergyBar();
  }
  // This setting governs the floating text alone; levels, pets and the label are handled
  // regardless.
  if (everythingDatabase::i && everythingDatabase::i->expon) {
    // A loss is negated before formatting so that its minus sign is not doubled.
    const std::string amount = receivedExp < 0 ? " - " + StaticTool::numBeautify(static_cast<float>(-receivedExp), 4)
                                               : " + " + StaticTool::numBeautify(static_cast<float>(receivedExp), 4);
    const engine::Vec3 at = hudAnchor(center);
    StaticTool::setLocalOnText("stat", "exp", this, [amount, at](const std::string& word) {
      floatUp(StaticTool::coloring(word + amount, StaticTool::expColor), at);
    });
  }
  // Runs only when this very gain made the breakthrough possible. If it was possible before, the
  // button is not set up again.
  if (!couldBreakThrough && getCanBreakthrough()) checkEnableBreakThroughButton();
  updateName("");
  return true;
}

void PlayerControllerv4::updateName(const std::string&) {
  // The string argument is not used; the text is built from the stats each time.
  engine::ui::Text* label = expHolder.get();
  if (!label || !stats) return;
  const std::string level = std::to_string(stats->lv);
  // A handle instead of the raw pointer goes into the callback, since the label may be destroyed
  // before the translated text arrives.
  const engine::Handle<engine::ui::Text> to(label);
  const auto noted = [this, to, level](const char* key) {
    StaticTool::setLocalOnText("stat", key, this, [to, level](const std::string& text) {
      if (engine::ui::Text* l = to.get()) l->setText("Lv" + level + StaticTool::coloring(text, StaticTool::atkColor));
    });
  };
  // The top level is tested first, so it wins over a ready breakthrough. With maxLv 50, level 49
  // gives 50 < 50 and goes on, while level 50 gives 50 < 51 and shows the top-level text.
  if (StaticTool::maxLv < stats->lv + 1) {
    noted("maxlv");
  } else if (getCanBreakthrough()) {
    noted("canbreakthrough");
  } else {
    // The casts to float come before the division, which would otherwise cut the share to 0. With
    // 25 of 200 the result is 12.5; a requirement of 0 gives 0 instead of a division by zero.
    const float share = stats->lvupexp > 0
                            ? static_cast<float>(stats->exp) / static_cast<float>(stats->lvupexp) * 100.0f
                            : 0.0f;
    label->setText("Lv " + level + "+ " + StaticTool::formatUpToDecimals(share, 5) + "%");
  }
  // Reached after all three forms of the label, but not when the label or the stats are missing.
  updatePetName(StaticTool::hpcolor);
}

// ---- Kills -------------------------------------------------------------------------------

void PlayerControllerv4::killedEnemy(StatsObject* enemyStats, bool fromTeam) {
  CharacterControllerv1::killedEnemy(enemyStats, fromTeam);
  // Done before the stats check, so a new target is found even without stats. A target that is
  // still valid is kept, for example when a teammate made the kill.
  if (IsInvalidTarget(getTarget())) findNearestTarget(seekType);
  if (!stats) return;
  stats->killedEnemy(enemyStats);
  // The task check identifies the victim by its index, so a kill without stats data still counts
  // in the line above but not for tasks.
  const Stats* victim = enemyStats ? enemyStats->getStats() : nullptr;
  if (!victim) return;
  taskCheck kill;
  kill.subT = killpickSubType::killEnemy;
  kill.targetIdentity = victim->index;
  kill.amount = 1;
  kill.targetItemT = ThingType::material;
  // One kill is reported at a time; missionComplete follows only if the check says the task is now
  // fulfilled.
  if (stats->checkMisson(kill)) missionComplete();
}

void PlayerControllerv4::shareExpWithPets(std::int64_t exp) {
  // A snapshot: a pet's own level-up may change the list.
  const auto pets = equipedPetController;
  // Each pet receives the full amount, not a part: with two pets a gain of 100 gives 100 to both.
  // Handles of pets that are gone yield null and are skipped.
  for (const auto& handle : pets)
    if (PetController* pet = handle.get()) pet->takeExp(exp, false);
}
