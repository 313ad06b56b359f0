// The player's active skills in a window under the dummy driver: the
// training court teaches four skills into the slots Q, E, R and T; each key
// casts its skill at the court's monsters (the Ki bar drops, the blast shows),
// a skill in cooldown or out of targets is refused with its text floating
// over the head, and the buff skill mends. Set CULTIVATION_ART_DIR to keep
// the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "characters/EnemyControllerv3.h"
#include "characters/TrainingCourt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "model/Stats.h"
#include "model/StatsObject.h"
#include "actors/kiConsumeSource.h"
#include "panels/dmgPopUp.h"
#include "skills/atk.h"
#include "skills/projectile.h"
#include "support/GameWindowTest.h"
#include "support/PoolFixture.h"
#include "game/objectPool.h"
#include "world/MapManager.h"

namespace {

class PlayerSkillViewTest : public testing_support::GameWindowTest {
 protected:
  // A key pressed for one frame.
  void tap(engine::Key key) {
    pressed = key;
    step(1);
    engine.input().release(key);
    step(1);
  }
  std::vector<std::string> floating() {
    std::vector<std::string> texts;
    for (dmgPopUp* d : testing_support::outOfPool(objectPool::sharedI->dpPool->pool))
      if (d->txt) texts.push_back(d->txt->text());
    return texts;
  }
  static bool anyHas(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<projectilev2*> blasts() { return testing_support::outOfPool(objectPool::sharedI->pro2Pool->pool); }

  // From the title into the training court; the player, or none.
  PlayerControllerv4* intoTheCourt() {
    untilTitle();
    step(1);
    engine.addInputHook(0, [&] {
      if (pressed) engine.input().press(*pressed);
      pressed.reset();
    });
    enterThroughTitle();
    untilLoaded();
    PlayerControllerv4* player = db() ? db()->getPlayer() : nullptr;
    if (!player) return nullptr;
    engine.input().press(engine::Key::a);
    for (int n = 0; n < 400 && engine.scene().name() == "map15"; ++n) step(1);
    engine.input().release(engine::Key::a);
    untilLoaded();
    step(60);
    return engine.scene().name() == "map1" ? player : nullptr;
  }

  std::optional<engine::Key> pressed;
};

// G swaps in the toggled skills: each key switches one on and off. While on,
// the Ki drains (per swing, per hit, every second), Sword Qi's shots follow
// every swing, the ice lines' circle follows the player and its lines strike
// the monsters, and the giant form grows the body.
TEST_F(PlayerSkillViewTest, GSwapsInTheToggledSkillsWhichTheKeysSwitchOnAndOff) {
  PlayerControllerv4* player = intoTheCourt();
  ASSERT_NE(player, nullptr);
  BrainStats* brain = player->getBrainStats();
  StatsObject* own = player->getStats();
  // A cultivator of some standing: Ki enough for the toggled skills.
  own->getStats()->allStats.getAttributeLit(attributeCate::ki)->updateBaseValueBaseAttribute(5000.0f);
  own->getStats()->setcurrentki(5000.0f);
  tap(engine::Key::g);
  const char* names[] = {"swordqi", "flameaura", "icelines", "gianttransform"};
  for (int slot = 0; slot < 4; ++slot) {
    ASSERT_NE(brain->equipedactiveskill[static_cast<size_t>(slot)], nullptr);
    EXPECT_EQ(brain->equipedactiveskill[static_cast<size_t>(slot)]->skillName, names[slot]);
  }
  auto on = [&](int slot) {
    return static_cast<sequenceSkill*>(brain->equipedactiveskill[static_cast<size_t>(slot)].get())->activating;
  };

  // Up to a monster (west of the court's gate from the town); Q and E on,
  // then the swings pay and fire.
  engine.input().press(engine::Key::a);
  for (int n = 0; n < 300 && !player->target; ++n) step(1);
  engine.input().release(engine::Key::a);
  step(3);
  tap(engine::Key::q);
  tap(engine::Key::e);
  EXPECT_TRUE(on(0));
  EXPECT_TRUE(on(1));
  const float beforeSwings = own->getcurrentki();
  int shots = 0;
  int flames = 0;
  engine.input().press(engine::Key::space);
  for (int n = 0; n < 80; ++n) {
    step(1);
    for (projectilev2* p : blasts())
      if (p->currentState == projectileType::shootDirection) ++shots;
    flames = std::max(flames, objectPool::sharedI->decoPool->OutForDuty);
  }
  engine.input().release(engine::Key::space);
  EXPECT_LT(own->getcurrentki(), beforeSwings) << "each swing and hit draws Ki";
  EXPECT_GT(shots, 0) << "sword energy leaves with the swings";
  keep("swordqi.png");

  // R: the ice lines' circle follows, and lines strike every second. (The
  // pool is filled again at each step: the fight with the court's wolf by
  // the town gate drains it, and a skill the pool can no longer carry goes
  // off by itself.)
  own->getStats()->setcurrentki(5000.0f);
  tap(engine::Key::r);
  EXPECT_TRUE(on(2));
  int lines = 0;
  for (int n = 0; n < 80; ++n) {
    step(1);
    lines = std::max(lines, objectPool::sharedI->linePool->OutForDuty);
  }
  EXPECT_GT(lines, 0);
  keep("icelines.png");

  // T: the giant form.
  own->getStats()->setcurrentki(5000.0f);
  tap(engine::Key::t);
  EXPECT_TRUE(on(3));
  EXPECT_GT(std::abs(player->transform().localScale().x), 1.2f);
  step(10);
  keep("giant.png");
  own->getStats()->setcurrentki(5000.0f);
  for (engine::Key k : {engine::Key::q, engine::Key::e, engine::Key::r, engine::Key::t}) tap(k);
  for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(on(slot)) << "slot " << slot;
  EXPECT_FLOAT_EQ(std::abs(player->transform().localScale().x), 1.0f);
  ASSERT_NE(player->kiConsume, nullptr);
  EXPECT_TRUE(player->kiConsume->allKi.empty());

  // G again: the first skills are back.
  tap(engine::Key::g);

  for (int slot = 0; slot < 4; ++slot)
    EXPECT_EQ(brain->equipedactiveskill[static_cast<size_t>(slot)]->skillName,
              std::vector<std::string>({"flameseal", "thunderpalm", "icepetal", "healingbreath"})[static_cast<size_t>(slot)]);
}

TEST_F(PlayerSkillViewTest, TheCourtTeachesFourSkillsThatTheKeysCastAtItsMonsters) {
  untilTitle();
  step(1);
  engine.addInputHook(0, [&] {
    if (pressed) engine.input().press(*pressed);
    pressed.reset();
  });
  enterThroughTitle();
  untilLoaded();
  ASSERT_TRUE(loaded());
  PlayerControllerv4* player = db()->getPlayer();
  ASSERT_NE(player, nullptr);
  engine.input().press(engine::Key::a);
  for (int n = 0; n < 400 && engine.scene().name() == "map15"; ++n) step(1);
  engine.input().release(engine::Key::a);
  untilLoaded();
  ASSERT_EQ(engine.scene().name(), "map1");
  // The court's monsters stand at the cultivator's level and bite back; this
  // test watches the skills, so the cultivator's health is kept full, and the
  // monsters' too (the first skills would fell the first one).
  engine.addInputHook(1, [this, player] {
    if (StatsObject* s = player->getStats(); s && !player->isDied) s->setcurrenthp(s->gethp());
    if (engine::GameObject* monsters = engine.scene().find("ENEMY"))
      for (int c = 0; c < monsters->childCount(); ++c)
        if (auto* e = monsters->child(c)->get<EnemyControllerv3>(); e && !e->isDied)
          if (StatsObject* s = e->getStats()) s->setcurrenthp(s->gethp());
  });
  step(60);

  BrainStats* brain = player->getBrainStats();
  ASSERT_NE(brain, nullptr);
  const char* names[] = {"flameseal", "thunderpalm", "icepetal", "healingbreath"};
  for (int slot = 0; slot < 4; ++slot) {
    ASSERT_NE(brain->equipedactiveskill[static_cast<size_t>(slot)], nullptr) << "slot " << slot;
    EXPECT_EQ(brain->equipedactiveskill[static_cast<size_t>(slot)]->skillName, names[slot]);
  }

  // Up to the first monster, then Q: the flame seal blasts at its feet.
  engine.input().press(engine::Key::d);
  for (int n = 0; n < 300 && !player->target; ++n) step(1);
  engine.input().release(engine::Key::d);
  step(5);
  StatsObject* own = player->getStats();
  const float kiBefore = own->getcurrentki();
  tap(engine::Key::q);
  auto* seal = dynamic_cast<activateSkill*>(brain->equipedactiveskill[0].get());
  ASSERT_NE(seal, nullptr);
  EXPECT_TRUE(seal->getInCoolDown());
  EXPECT_LT(own->getcurrentki(), kiBefore) << "the Ki bar drops";
  EXPECT_FALSE(blasts().empty()) << "the blast shows";
  step(8);
  keep("skillcast.png");
  const float kiAfterSeal = own->getcurrentki();
  tap(engine::Key::q);
  EXPECT_FLOAT_EQ(own->getcurrentki(), kiAfterSeal) << "a skill in cooldown costs nothing";

  // R: the ice petal bursts around the player; E: the thunder palm on the target.
  step(40);
  tap(engine::Key::r);
  EXPECT_TRUE(dynamic_cast<activateSkill*>(brain->equipedactiveskill[2].get())->getInCoolDown());
  step(40);
  // The seal may have felled the first monster: the palm goes to the nearest one standing.
  if (!player->target) {
    EnemyControllerv3* nearest = nullptr;
    float best = 1e9f;
    for (EnemyControllerv3* m : engine.scene().findObjectsOfType<EnemyControllerv3>()) {
      if (m->isDied || !m->gameObject().activeInHierarchy()) continue;
      const float d = std::abs(m->transform().position().x - player->transform().position().x);
      if (d < best) best = d, nearest = m;
    }
    ASSERT_NE(nearest, nullptr) << "a monster stands in the court";
    // Up to it: in melee reach it becomes the target.
    const engine::Key toward =
        nearest->transform().position().x > player->transform().position().x ? engine::Key::d : engine::Key::a;
    engine.input().press(toward);
    for (int n = 0; n < 300 && !player->target; ++n) step(1);
    engine.input().release(toward);
    step(5);
  }
  ASSERT_NE(player->target.get(), nullptr);
  tap(engine::Key::e);
  EXPECT_TRUE(dynamic_cast<activateSkill*>(brain->equipedactiveskill[1].get())->getInCoolDown());
  step(10);
  keep("skillcast2.png");

  // T mends: the healing breath's buff is on the player.
  const size_t buffsBefore = player->getBuffL() ? player->getBuffL()->size() : 0;
  step(40);
  tap(engine::Key::t);
  ASSERT_NE(player->getBuffL(), nullptr);
  EXPECT_EQ(player->getBuffL()->size(), buffsBefore + 1);

  // With the monsters gone the thunder palm has no target: refused with its
  // text floating up; a failed requirement keeps the Ki it took.
  step(250);  // its cooldown is over
  // A level the fights brought shows its panel once they are over: read and closed.
  for (int n = 0; n < 600 && player->inCombat; ++n) step(1);
  step(2);
  if (db()->canvas->lvupGapShown()) tap(engine::Key::escape);
  ASSERT_FALSE(db()->canvas->lvupGapShown());
  // (Fallen ones would stand again: the court's monsters leave for good.)
  if (engine::GameObject* monsters = engine.scene().find("ENEMY"))
    for (int c = 0; c < monsters->childCount(); ++c) engine::GameObject::destroy(monsters->child(c));
  player->setTargetNull();
  step(2);
  const float kiAlone = own->getcurrentki();
  tap(engine::Key::e);
  step(3);
  EXPECT_LT(own->getcurrentki(), kiAlone);
  EXPECT_FALSE(dynamic_cast<activateSkill*>(brain->equipedactiveskill[1].get())->getInCoolDown());
  EXPECT_TRUE(anyHas(floating(), "Needs a target")) << "the refusal floats up";
}

}  // namespace
