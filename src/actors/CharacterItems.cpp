// Using, taking, removing and picking up items and gold.

#include <algorithm>

#include "actors/CharacterControllerv1.h"
#include "characters/EnemyControllerv3.h"
#include "characters/EnemyDatabase.h"
#include "characters/PetController.h"
#include "characters/PetNetController.h"
#include "characters/PetStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/objectPool.h"
#include "model/CharacterStats.h"
#include "model/Equipment.h"
#include "model/PetNet.h"
#include "model/Stats.h"
#include "model/textLookup.h"
#include "skills/atk.h"
#include "skills/decoration.h"
#include "skills/oneSkill.h"
#include "toolbox/UIObjectPool.h"
#include "toolbox/auSObject.h"
#include "world/DropItem.h"

namespace {

// Pill effects are drawn over the character.
constexpr int kPillEffectOrder = 1000;

// A pill taken by an actor in the scene: health, Ki, then experience, each
// shown (centred for the player's own use from the bag).
void takePill(Controller2D& user, const bill& pill, std::int64_t amount, bool center) {
  const float n = static_cast<float>(amount);
  user.TakeHp(pill.minor.hp * n, true, center);
  user.TakeKi(pill.minor.ki * n, true, center, true);
  user.takeExp(pill.minor.exp * amount, true);
}

bool inQuickSlot(const CharacterStats& stats, const Item* item) {
  return std::any_of(stats.equipedItem.begin(), stats.equipedItem.end(),
                     [item](const std::shared_ptr<Item>& held) { return held.get() == item; });
}

// The enemy controller the character is aiming at, or null.
EnemyControllerv3* targetedEnemy(const parentController2D& c) {
  const engine::GameObject* aimed = c.target.get();
  return aimed ? const_cast<engine::GameObject*>(aimed)->get<EnemyControllerv3>() : nullptr;
}

}  // namespace

std::string CharacterControllerv1::useItem(std::shared_ptr<Item> x, std::int64_t amount, int index) {
  CharacterStats* stats = getAttachedStats();
  if (!stats) return kNoItem;
  if (!x && index >= 0 && index < static_cast<int>(stats->equipedItem.size()))
    x = stats->equipedItem[static_cast<size_t>(index)];
  if (!x) return kNoItem;
  if (amount <= 0 || x->amount < amount) return kCannotUse;
  const bool fromSlot = index != -1;
  // The player's own use from the bag is shown centred.
  const bool effect = index == -1 && isPlayer;
  // Anything without a use of its own is simply used up.
  std::string result = kUsed;

  if (auto pill = std::dynamic_pointer_cast<bill>(x)) {
    if (fromSlot && pill->getIsInCoolDown()) return kInCoolDown;
    const std::string anim = pill->getAnim();
    if (!anim.empty() && objectPool::sharedI)
      if (decoration* shown = objectPool::sharedI->getDecorationInPool()) {
        engine::Transform* feetAt = getFeet();
        shown->decorationfollowas(anim, feetAt ? feetAt : &transform(), 0.0f, 0.0f, 0.0f, kPillEffectOrder);
      }
    takePill(*this, *pill, amount, effect);
    if (inQuickSlot(*stats, pill.get())) pill->endUse(this);
    result = kUsed;
  } else if (auto meal = std::dynamic_pointer_cast<food>(x)) {
    // A new meal replaces the buff of the last one.
    if (std::vector<std::shared_ptr<buffv2>>* buffs = getBuffL()) {
      const auto snapshot = *buffs;
      for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (*it && std::dynamic_pointer_cast<food>((*it)->item)) removeBuff(*it);
    }
    AddBuff(meal->getBuff());
    userJustUseFood = true;
    result = kUsed;
  } else if (auto book = std::dynamic_pointer_cast<SkillBook>(x)) {
    // A book is read from the bag only: one in a quick slot is kept.
    if (fromSlot) return kCannotUse;
    std::shared_ptr<atk> taught = book->skill ? book->skill->getAtkByLv(0) : nullptr;
    if (!taught) return kCannotUse;
    if (!stats->checkLearnable(*taught)) return kAlreadyLearned;
    addSkill(taught->clone());
    result = kUsed;
  } else if (auto net = std::dynamic_pointer_cast<PetNet>(x)) {
    EnemyControllerv3* enemy = targetedEnemy(*this);
    const EnemyStats* wild = enemy ? enemy->getEnemyStats() : nullptr;
    if (!enemy || !wild) return kTargetNull;
    const EnemyDatabase* table = EnemyDatabase::current();
    const enemyData* kind = table ? table->getEnemyData(wild->index) : nullptr;
    if (!kind || kind->petControl.canNotbePet) return kCannotBePet;
    if (net->GetMaxLv() < wild->lv) return kPetLvHigh;
    if (fromSlot && net->getIsInCoolDown()) return kInCoolDown;
    if (stats->isPetInvFull()) return kPetInvFull;
    PetNetController::registerTemplate();
    if (engine::GameObject* thrown = engine::TemplateRegistry::shared().instantiate(PetNetController::kTemplate))
      if (auto* controller = thrown->get<PetNetController>()) controller->setTarget(*this, *enemy, net);
    net->endUse(this);
    result = kUsed;
  }
  if (result == kUsed) removeItem(x, amount, effect);
  return result;
}

std::string CharacterControllerv1::usePetItem(std::shared_ptr<PetStats> p, std::shared_ptr<Item> x,
                                              std::int64_t amount) {
  if (!p || !x || amount <= 0 || x->amount < amount) return kCannotUse;
  if (auto pill = std::dynamic_pointer_cast<bill>(x)) {
    PetController* inScene = nullptr;
    for (const auto& pet : equipedPetController)
      if (PetController* c = pet.get(); c && c->getPetStats() == p.get()) inScene = c;
    if (inScene) inScene->disableSkill();
    pill->useBill(*p, amount);
    if (inScene) {
      inScene->updateEnergyBar();
      inScene->updateName("");
    }
  }
  // Whatever it was, it is used up.
  removeItem(x, amount, false);
  return kUsed;
}

std::shared_ptr<Things> CharacterControllerv1::takeItem(std::shared_ptr<Things> t) {
  CharacterStats* stats = getAttachedStats();
  if (!stats || !t) return nullptr;
  if (dynamic_cast<const Equipment*>(t.get())) t->amount = 1;
  // Callers that must respect the bag's size ask it first (pickUpItem): a
  // reward handed in is never dropped on the floor of a full bag.
  return stats->Add(t, false);
}

bool CharacterControllerv1::removeItem(std::shared_ptr<Things> t, std::int64_t amount, bool) {
  CharacterStats* stats = getAttachedStats();
  return stats && t ? stats->Remove(t, amount) : false;
}

void CharacterControllerv1::takeGold(std::int64_t amount, bool, int type) {
  CharacterStats* stats = getAttachedStats();
  if (!stats) return;
  if (objectPool::sharedI)
    if (auSObject* emitter = objectPool::sharedI->getAuSInPool())
      emitter->playAudioAtPos(transform().position(), "pickup", currentSfxVolume);
  if (type == 0)
    stats->takeGold(amount);
  else
    stats->takeGold1(amount);
}

bool CharacterControllerv1::pickUpItem(DropItem* drop) {
  CharacterStats* stats = getAttachedStats();
  if (!drop || !stats || !drop->item) return false;
  const std::shared_ptr<Things> thing = drop->item;
  if (dynamic_cast<const goldItem*>(thing.get())) {
    takeGold(thing->amount, true, 0);
    return true;
  }
  if (dynamic_cast<const gold1Item*>(thing.get())) {
    takeGold(thing->amount, true, 1);
    return true;
  }
  if (auto ring = std::dynamic_pointer_cast<storering>(thing)) {
    if (stats->checkInventoryFull(static_cast<int>(ring->itemL.size())) == "none") {
      takeStoring(ring);
      return true;
    }
  } else if (stats->checkInventoryFull(*thing, thing->amount) == "none") {
    takeItem(thing);
    return true;
  }
  lookupText("UI", "invfull").onCompleted([](const auto& line) {
    if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(line.result(), engine::Vec3{}, "none");
  });
  return false;
}

void CharacterControllerv1::takeStoring(std::shared_ptr<storering> ring) {
  if (!ring) return;
  // Taking may not change the ring's list, but a copy costs nothing here.
  const auto contents = ring->itemL;
  for (const auto& thing : contents) {
    if (!thing) continue;
    if (dynamic_cast<const goldItem*>(thing.get()))
      takeGold(thing->amount, true, 0);
    else
      takeItem(thing);
  }
}
