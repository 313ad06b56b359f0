/*
 * Builds a sword-bearing actor and lets it practise in an endless loop. buildSwordsman puts
 * together the body, colliders, drawn rig, stats, attacks and weapon; start() then launches
 * practise(), which alternates between attack type 0, the melee chain, and type 1, the flying
 * swords. The loop deals no blow itself: it sets the target and the pressed flag, enters the
 * attack state and leaves the rest to the inherited controller. It then waits for that state to
 * end or for the swords to be home, each wait having a time limit so that a stuck attack cannot
 * stop the practice.
 */
#include "skills/trainingSwordsman.h"

#include <memory>
#include <utility>

#include "actors/CharacterController2D.h"
#include "art/HumanoidArt.h"
#include "model/petData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/CharacterStatsObject.h"
#include "model/Equipment.h"
#include "model/ItemContent.h"
#include "model/ItemDatabase.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "skills/skillContent.h"
#include "skills/trainingGround.h"

namespace skillShowcase {
namespace {

using engine::GameObject;

// Half the height of the body capsule, 2.9 / 2, so the capsule's lower end just touches the
// ground.
constexpr float kFeetDepth = 1.45f;
// The drawn figure is smaller than the body the controllers expect.
constexpr float kFigureScale = 1.75f;
constexpr float kTurnPause = 0.8f;
// Upper limit in seconds for each wait on an attack; when it runs out, practise() simply goes on.
constexpr float kLongestWait = 4.0f;

// Fixed numbers on the pet attribute set (it has every category an actor
// reads): health to spare, attack 12, attack speed 1, no crits or dodging.
class swordsmanStats : public CharacterStats {
 public:
  void initStats() override {
    // An empty pet is enough to create the attributes; the values that matter are written over it
    // below.
    petData zero;
    allStats = allAttributes(1, 0, &zero);
    const std::pair<attributeCate, float> values[] = {
        {attributeCate::hp, 1000.0f},    {attributeCate::ki, 1000.0f},    {attributeCate::atk, 12.0f},
        {attributeCate::def, 0.0f},      {attributeCate::atkspd, 500.0f}, {attributeCate::critrate, 0.0f},
        {attributeCate::critresist, 0.0f}, {attributeCate::dodgerate, 0.0f}, {attributeCate::hitrate, 100.0f}};
    for (const auto& [category, value] : values) {
      // A category missing from the set is skipped, not added.
      if (attribute* a = allStats.getAttributeLit(category)) {
        // Modifiers go first, so that the new base value is also the final one.
        a->removeAllModifier();
        a->updateBaseValueBaseAttribute(value);
      }
    }
    // Read only after the values are replaced, so the actor starts with its full 1000 health and
    // ki.
    currentHp = allStats.getAttribute(attributeCate::hp);
    currentKi = allStats.getAttribute(attributeCate::ki);
  }
};

// Null if the database, the skill or the level is missing, or if the attack is no basicAtk. The
// clone gives each swordsman an attack object of his own.
std::shared_ptr<basicAtk> levelOf(int definition, int level) {
  const everythingDatabase* central = everythingDatabase::i;
  const std::shared_ptr<oneSkill> d = central ? central->getOneSkill(definition) : nullptr;
  const std::shared_ptr<atk> template_ = d ? d->getAtkByLv(level) : nullptr;
  return template_ ? std::dynamic_pointer_cast<basicAtk>(template_->clone()) : nullptr;
}

}  // namespace

void trainingSwordsman::start() { startRoutine(practise(), "practise"); }

void trainingSwordsman::face(const parentController2D& other) {
  // An equal x counts as left. Flip() only turns about, so it is called just when the facing is
  // wrong.
  const bool otherIsRight = other.transform().position().x > transform().position().x;
  if (control && otherIsRight != m_FacingRight) control->Flip();
}

engine::Routine trainingSwordsman::practise() {
  while (true) {
    // This pause also keeps the loop from spinning: with both targets gone, the `continue` below
    // comes straight back here.
    co_await engine::seconds(kTurnPause);
    // The melee chain, held through all its steps.
    if (parentController2D* dummy = meleeTarget.get()) {
      // Type, facing and target are settled before the change of state, which starts the attack.
      changeAtkType(0);
      face(*dummy);
      setTarget(&dummy->transform());
      atkPressed = true;
      changeState(controlState::atk);
      co_await engine::until([this] { return currentState != controlState::atk; }, kLongestWait);
      // Counted even if the wait ran into its limit.
      ++chains;
    }
    co_await engine::seconds(kTurnPause);
    // The flying swords: raised, sent, home, put away.
    parentController2D* far = swordTarget.get();
    if (!far || !equipedRemoteAtk) continue;
    changeAtkType(1);
    // Time for the swords to rise before they are sent.
    co_await engine::seconds(kTurnPause);
    setTarget(&far->transform());
    atkPressed = true;
    changeState(controlState::atk);
    ++volleys;
    // Asked at once, the box could still report itself available from before the launch, and the
    // swords would be put away too early.
    co_await engine::seconds(kTurnPause);
    // The attack is checked again on every look, as it may be taken away during the wait.
    co_await engine::until([this] { return !equipedRemoteAtk || equipedRemoteAtk->isAvailable(); }, kLongestWait);
    co_await engine::seconds(kTurnPause);
    changeAtkType(0);
  }
}

trainingSwordsman* buildSwordsman(engine::Scene& scene, const ItemDatabase& items, const std::string& name, float x,
                                  bool male, int weaponLevel) {
  GameObject* object = scene.createObject(name);
  object->layer = engine::LayerMask::nameToLayer("Player");
  object->transform().setPosition({x, trainingGround::kGroundTop + kFeetDepth, 0.0f});
  // The template layout: feet, hurt box, hit box, head mark, then the figure.
  scene.createObject("feet", object)->transform().setLocalPosition({0.0f, -kFeetDepth, 0.0f});
  GameObject* hurt = scene.createObject("hurtbox", object);
  hurt->layer = engine::LayerMask::nameToLayer("AHurtBox");
  auto* hurtBox = hurt->add<engine::BoxCollider2D>();
  hurtBox->setSize({0.8f, 2.4f});
  hurtBox->setTrigger(true);
  GameObject* hit = scene.createObject("hitbox", object);
  auto* hitBox = hit->add<engine::BoxCollider2D>();
  hitBox->setSize({2.0f, 2.4f});
  // Covers 0.2 to 2.2 in front of the body. A dummy 1.3 away with a hurt box 0.9 wide takes up
  // 0.85 to 1.75 and so lies wholly inside.
  hitBox->setOffset({1.2f, 0.0f});
  hitBox->setTrigger(true);
  // Off from the start, so that merely standing beside a dummy does not touch it.
  hit->setActive(false);
  GameObject* head = scene.createObject("head mark", object);
  head->transform().setLocalPosition({0.0f, 1.8f, 0.0f});
  auto* rb = object->add<engine::Rigidbody2D>();
  // Keeps the capsule upright when it is pushed.
  rb->setFreezeRotation(true);
  object->add<engine::CapsuleCollider2D>()->setSize({0.8f, 2.9f});
  object->add<CharacterController2D>();
  art::HumanoidArt::buildRig(*object, male, 1, male ? 1 : 2, male ? 0 : 3, male ? 1 : 2);
  for (const char* part : {"leg", "body", "acess", "head", "eyes", "hair", "sword", "mount"}) {
    // Parts the rig does not have are passed over.
    if (GameObject* p = object->findChild(part)) {
      p->transform().setLocalScale({kFigureScale, kFigureScale, 1.0f});
      p->transform().setLocalPosition({0.0f, -0.05f, 0.0f});
    }
  }
  auto* label = scene.createObject("name", object);
  label->transform().setLocalPosition({0.0f, 1.6f, 0.0f});
  auto* text = label->add<engine::WorldText>();
  text->setText(name);
  text->setFontSize(4.0f);
  text->sortingOrder = 405;

  object->add<CharacterStatsObject>();
  auto* c = object->add<trainingSwordsman>();
  c->onHead = head;
  c->maxLayer = 7;
  auto stats = std::make_shared<swordsmanStats>();
  stats->appearance->gender = male ? 1 : 0;
  stats->characterName = name;
  // Slot 0 is the melee chain and slot 1 the flying swords, the same numbers practise() gives to
  // changeAtkType. A slot may be null, which is why practise() tests equipedRemoteAtk.
  stats->equipednormalatk[0] = levelOf(skillContent::meleeIndex, 1);
  stats->equipednormalatk[1] = levelOf(skillContent::flyingSwordIndex, 1);
  const equipmentIdentity weapon(ThingType::equipment,
                                 itemContent::equipmentIndex(equipmentType::Weapon, weaponLevel, 0, 0),
                                 equipmentType::Weapon);
  // If no template matches, the slot is left alone and the swordsman still gets built.
  if (items.hasTemplate(weapon)) stats->equipment[0] = std::dynamic_pointer_cast<Equipment>(items.getItem(weapon));
  // The sword sheet and the hit flash of that level band.
  stats->appearance->swordLv = weaponLevel / 20;
  // Handed over once attacks, weapon and appearance are filled in, so nothing is read half set.
  c->SetStats(stats);
  rb->setGravityScale(parentController2D::defaultGravityScale);
  return c;
}

}  // namespace skillShowcase
