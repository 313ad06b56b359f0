#include "skills/trainingGround.h"

#include <iterator>
#include <string>

#include "art/ProceduralArt.h"
#include "art/ProceduralSounds.h"
#include "model/petData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "model/fixedStats.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "skills/skillContent.h"
#include "skills/projectile.h"
#include "skills/trainingSwordsman.h"
#include "game/everythingDatabase.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "model/ItemDatabase.h"
#include "game/PoolTemplates.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolConstants.h"
#include "game/objectPool.h"

namespace skillShowcase {
namespace {

// One skill of each of these kinds is cast in turn.
constexpr const char* kActiveKinds[] = {"fireHand",  "fallingIce", "fallingSwd", "thunderMatrix",  "Earthquake",
                                        "earthWave", "iceMatrix",  "activeBuff", "petDefaultSkill"};
// Each of these has to be a sequenceSkill: switchOnSequence casts to that type and skips the turn
// for anything else.
constexpr const char* kSequenceKinds[] = {"LineIce", "LineThunder", "ThoudsandSword", "swordKi",
                                          "onhitFire", "spreadThunder", "GiantTransform"};

// The first level of the first skill of each kind (below the placeholders' realm).
std::vector<std::shared_ptr<atk>> firstOfEach(const char* const* kinds, size_t count) {
  // Follows the order of `kinds`. A kind without a matching skill leaves no gap, so the result can
  // be shorter than the list, and callers wrap their turn on its real size.
  std::vector<std::shared_ptr<atk>> found;
  const everythingDatabase* central = everythingDatabase::i;
  // start() asks only once, so a database that appears later is not picked up and the lists stay
  // empty.
  if (!central) return found;
  for (size_t k = 0; k < count; ++k)
    for (const std::shared_ptr<oneSkill>& d : central->skillDatabase) {
      // Only the first level is looked at; a null entry or a skill without levels gives null here
      // and is passed over.
      const atk* first = d && !d->skillOnLevel.empty() ? d->skillOnLevel.front().get() : nullptr;
      if (first && d->lvReq < 100 && skillContent::className(*first) == kinds[k]) {
        // A clone, because the ground later sets an owner on it and activates it, which must not
        // be done to the database's own entry.
        found.push_back(first->clone());
        break;
      }
    }
  return found;
}

// Height of an actor's origin above its feet. standIn raises the object by it and dressDummy
// lowers the feet by it, so the feet end at kGroundTop: 0 + 1.45 - 1.45 = 0.
constexpr float kFeetDepth = 1.45f;
// Serves both as the health in the stats and as the measure for healing in update(), so the two
// stay in step.
constexpr float kDummyHp = 400.0f;
constexpr float kCasterAtk = 12.0f;

trainingDummy* standIn(engine::Scene& scene, const std::string& name, float x, int side, float atkValue) {
  engine::GameObject* object = scene.createObject(name);
  object->transform().setPosition({x, trainingGround::kGroundTop + kFeetDepth, 0.0f});
  auto* actor = object->add<trainingDummy>();
  dressDummy(*object, *actor, side, atkValue);
  return actor;
}

// The skill and item databases the swordsmen draw their attacks and weapons
// from: those of the central object when there is one, else read now.
const ItemDatabase* contentDatabases(engine::Scene& scene) {
  // The returned database belongs to the central object or, below, to the new scene object; the
  // caller only borrows it.
  if (everythingDatabase* central = everythingDatabase::i; central && central->itemDatabase)
    return central->itemDatabase.get();
  engine::GameObject* object = scene.createObject("everythingDatabase");
  auto* central = object->add<everythingDatabase>();
  auto* items = object->add<ItemDatabase>();
  // Faults in the content are logged and do not stop the build; the database is returned with
  // whatever was loaded.
  for (const std::string& fault : central->loadContent(*items, engine::ContentFolder::path()))
    engine::Log::error(fault);
  return items;
}

void addSoundManager(engine::Scene& scene) {
  // At most one manager: a second call, or a scene that already has one, changes nothing.
  if (SoundManager::i) return;
  engine::AudioLibrary& sounds = engine::AudioLibrary::shared();
  // One clip stands for the whole set: if it is registered, the others are taken to be there too
  // and are not made again.
  if (!sounds.has("SOUND/bamboo")) art::ProceduralSounds::registerAll(sounds);
  engine::GameObject* object = scene.createObject("SoundManager");
  auto* manager = object->add<SoundManager>();
  manager->backgroundPlayer = scene.createObject("backgroundPlayer", object)->add<engine::AudioSource>();
  manager->UIPlayer = scene.createObject("UIPlayer", object)->add<engine::AudioSource>();
}

}  // namespace

void dressDummy(engine::GameObject& object, trainingDummy& actor, int side, float atkValue) {
  // The order of creation fixes the child numbers, feet first and hurt box second, so a new child
  // belongs after these.
  engine::GameObject* feet = engine::GameObject::create("feet", &object);
  feet->transform().setLocalPosition({0.0f, -kFeetDepth, 0.0f});
  engine::GameObject* hurt = engine::GameObject::create("hurtbox", &object);
  // Side 2 gets the hostile hurt box layer and the first monster picture; any other side gets the
  // other layer and the last picture.
  hurt->layer = engine::LayerMask::nameToLayer(side == 2 ? "EHurtBox" : "AHurtBox");
  auto* box = hurt->add<engine::BoxCollider2D>();
  box->setSize({0.9f, 2.8f});
  box->setTrigger(true);
  engine::GameObject* head = engine::GameObject::create("head", &object);
  head->transform().setLocalPosition({0.0f, 1.8f, 0.0f});
  const auto& kinds = art::ProceduralArt::monsterNames();
  if (!kinds.empty()) {
    // Hung under the feet, so the figure moves with them and takes no child number on the actor
    // itself.
    engine::GameObject* drawn = engine::GameObject::create("figure", feet);
    drawn->transform().setLocalPosition({0.0f, 0.3f, 0.0f});
    auto* figure = drawn->add<engine::SpriteRenderer>();
    figure->sprite = engine::SpriteLibrary::shared().sprite("MAINSPRITESHEET/Official/Monster/" +
                                                            kinds[side == 2 ? 0 : kinds.size() - 1]);
    figure->sortingOrder = 200;
  }
  // getStats() looks this component up on the object, so the actor has no stats to show without
  // it.
  object.add<heldStatsObject>();
  actor.controllerType = side;
  actor.feet = feet;
  actor.onHead = head;
  actor.SetStats(std::make_shared<fixedStats>(std::map<attributeCate, float>{{attributeCate::hp, kDummyHp},
                                                                         {attributeCate::atk, atkValue},
                                                                         {attributeCate::def, 0.0f},
                                                                         {attributeCate::dodgerate, 0.0f},
                                                                         {attributeCate::critrate, 10.0f},
                                                                         {attributeCate::hitrate, 100.0f}}));
}

float dummyHp() { return kDummyHp; }

StatsObject* trainingDummy::getStats() { return gameObject().get<heldStatsObject>(); }

bool trainingDummy::isTargetableControllerType(int a, int b) {
  return hostileSides(a, b);
}

// A null transform or an object without a controller is refused first; the later tests rely on
// that order, as they read `other`.
bool trainingDummy::predicateCheckTarget(engine::Transform* t) {
  auto* other = t ? t->gameObject().get<parentController2D>() : nullptr;
  return other && IsValidTarget(t) && isTargetableControllerType(other->controllerType, controllerType);
}

void trainingGround::start() {
  // Made by hand instead of taken from the database, so the projectile casts have an attack to
  // carry even when both skill lists are empty.
  auto damage = std::make_shared<basicAtk>();
  damage->skillAttributes.push_back(attribute(1.5f, "dmg", attributeType::normalAttribute, 100.0f));
  skill_ = damage;
  actives_ = firstOfEach(kActiveKinds, std::size(kActiveKinds));
  sequences_ = firstOfEach(kSequenceKinds, std::size(kSequenceKinds));
  // Launched last, when the attack and both lists are filled.
  startRoutine(castInTurn(), "cast");
}

atk* trainingGround::castActive(int turn) {
  if (actives_.empty() || !caster || dummies.empty()) return nullptr;
  // The turn wraps on each list separately. With nine skills and four dummies, turn 10 takes skill
  // 10 % 9 = 1 and dummy 10 % 4 = 2, so the pairs shift from round to round.
  auto* skill = dynamic_cast<activateSkill*>(actives_[static_cast<size_t>(turn) % actives_.size()].get());
  if (!skill) return nullptr;
  trainingDummy* aimed = dummies[static_cast<size_t>(turn) % dummies.size()];
  // activate() takes no arguments, so the target and the owner have to be set before it.
  caster->setTarget(&aimed->transform());
  skill->setOwner(*caster);
  skill->activate();
  return skill;
}

// The dummies stand forever: one worn below a quarter is healed in full.
void trainingGround::update() {
  for (trainingDummy* d : dummies) {
    StatsObject* s = d->getStats();
    if (!s || !s->getStats()) continue;
    // The limit is 400 * 0.25 = 100: a dummy at 99 is healed, one at exactly 100 is not.
    if (s->getcurrenthp() < kDummyHp * 0.25f) {
      // Cleared as well, so that a dummy struck down to nothing counts as standing again and does
      // not stay dead with its health restored.
      d->isDied = false;
      s->modifyCurrenthp(kDummyHp);
    }
  }
}

atk* trainingGround::switchOnSequence(int turn) {
  if (sequences_.empty() || !caster || dummies.empty()) return nullptr;
  auto* skill = dynamic_cast<sequenceSkill*>(sequences_[static_cast<size_t>(turn) % sequences_.size()].get());
  if (!skill) return nullptr;
  trainingDummy* aimed = dummies[static_cast<size_t>(turn) % dummies.size()];
  caster->setTarget(&aimed->transform());
  skill->setOwner(*caster);
  // activate() works as a switch, and castInTurn uses it to turn the skill off again; calling it
  // on a running skill would end it here.
  if (!skill->activating) skill->activate();
  // The caster swings no sword and lands no blow of its own: it does once
  // what a swing or a hit would set off.
  if (skill->sType == 2) skill->startOnAtk();
  if (skill->kType == 1) skill->onhitTrigger(&aimed->transform());
  return skill;
}

// A round with a toggled skill lasts five pauses of 1.6 s and one of 3.2 s, 11.2 s in all, and
// adds 6 to `casts`; without one it lasts 8 s and adds 5.
engine::Routine trainingGround::castInTurn() {
  // One counter serves both skill lists, each wrapping at its own length.
  int activeTurn = 0;
  while (true) {
    objectPool* pools = objectPool::sharedI;
    // Checked at the start of every round. Four dummies are needed because the casts below use
    // indices up to 3.
    if (!pools || !caster || dummies.size() < 4) co_return;
    const auto feetOf = [](trainingDummy* d) { return d->getFeet()->position(); };
    // The pool may have no projectile to give; then this cast is left out, but the count and the
    // pause go on as usual.
    if (projectilev2* p = pools->getProjectileInPool())
      p->setShootDirection(caster, skill_, 14.0f, {1.0f, 0.0f}, "windblade", "windbladehit", {50.0f, 200.0f, 0.0f},
                           "swordhit");
    ++casts;
    co_await engine::seconds(kPause);
    if (projectilev2* p = pools->getProjectileInPool())
      p->setFallingSword(caster, skill_, feetOf(dummies[1]), "swordrain", "swordrainhit", "swordground", {},
                         "swordslash");
    ++casts;
    co_await engine::seconds(kPause);
    if (projectilev2* p = pools->getProjectileInPool())
      p->setExplode(caster, skill_, dummies[2]->transform().position(), "flameseal", "flamesealhit", {}, "explode",
                    explodePosType::center);
    ++casts;
    co_await engine::seconds(kPause);
    if (projectilev2* p = pools->getProjectileInPool())
      p->setEventSfx("thunderspread")->setloikiep(caster, 60.0f, feetOf(dummies[3]), 1.0f);
    ++casts;
    co_await engine::seconds(kPause);
    castActive(activeTurn);
    ++casts;
    co_await engine::seconds(kPause);
    // A null result stays null through the cast, so a turn without a toggled skill goes straight
    // to the next round.
    if (auto* toggled = dynamic_cast<sequenceSkill*>(switchOnSequence(activeTurn))) {
      ++casts;
      co_await engine::seconds(kPause * 2.0f);
      // The skill may have ended by itself during the pause; an unconditional call would then
      // switch it on again.
      if (toggled->activating) toggled->activate();
    }
    ++activeTurn;
  }
}

trainingGround* buildTrainingGround(engine::Scene& scene) {
  buildPools(scene);
  addSoundManager(scene);
  // These bounds are global to the program, not to this scene, and stay set after the ground is
  // gone.
  StaticTool::mapCenter = {0.0f, 2.0f, 0.0f};
  StaticTool::mapExtend = {12.0f, 6.0f};
  StaticTool::camBounds = {16.0f, 9.0f};

  engine::GameObject* cameraObject = scene.createObject("Main Camera");
  cameraObject->tag = "MainCamera";
  // The ground's top at 40 % down the screen: the list takes the rest.
  constexpr float kHalfView = 4.5f;
  // Gives y = 0 + 2 * 4.5 * 0.4 - 4.5 = -0.9. The view then runs from -5.4 to 3.6, and the
  // ground's top at 0 lies 3.6 of 9 units below the upper edge, which is 40 %.
  cameraObject->transform().setPosition({0.0f, trainingGround::kGroundTop + 2.0f * kHalfView * 0.4f - kHalfView, -10.0f});
  cameraObject->add<engine::Camera>()->orthographicSize = kHalfView;

  engine::GameObject* strip = scene.createObject("ground");
  strip->layer = engine::LayerMask::nameToLayer("Ground");
  strip->transform().setPosition({0.0f, trainingGround::kGroundTop, 0.0f});
  auto* grass = strip->add<engine::SpriteRenderer>();
  grass->sprite = engine::SpriteLibrary::shared().sprite("MAINSPRITESHEET/Official/Background/ground");
  grass->drawMode = engine::SpriteRenderer::DrawMode::tiled;
  grass->size = {30.0f, 1.0f};
  grass->sortingOrder = -10;
  engine::GameObject* solid = scene.createObject("solid", strip);
  solid->layer = strip->layer;
  // Lowered by half its height of 1, so the box spans -1 to 0 and its upper edge is level with
  // kGroundTop.
  solid->transform().setLocalPosition({0.0f, -0.5f, 0.0f});
  solid->add<engine::BoxCollider2D>()->setSize({30.0f, 1.0f});

  engine::GameObject* object = scene.createObject("TrainingGround");
  auto* ground = object->add<trainingGround>();
  ground->caster = standIn(scene, "caster", -5.0f, 0, kCasterAtk);
  // The dummies stand at x = -2.4, -0.2, 2.0 and 4.2, on the hostile side and with no attack of
  // their own.
  for (int n = 0; n < 4; ++n)
    ground->dummies.push_back(standIn(scene, "dummy" + std::to_string(n), -2.4f + 2.2f * n, 2, 0.0f));
  // He strikes the first dummy and sends his swords at the third; she
  // strikes the last and sends hers at the second.
  const ItemDatabase* items = contentDatabases(scene);
  // Without items the ground is still usable; only `swordsmen` stays empty.
  if (!items) return ground;
  // Each stands within reach of a dummy: he at -3.7 is 1.3 from the one at -2.4, she at 5.3 is 1.1
  // from the one at 4.2.
  trainingSwordsman* he = buildSwordsman(scene, *items, "Lin Feng", -3.7f, true, 20);
  trainingSwordsman* she = buildSwordsman(scene, *items, "Su Yue", 5.3f, false, 40);
  he->meleeTarget = ground->dummies[0];
  he->swordTarget = ground->dummies[2];
  she->meleeTarget = ground->dummies[3];
  she->swordTarget = ground->dummies[1];
  ground->swordsmen = {he, she};
  return ground;
}

}  // namespace skillShowcase
