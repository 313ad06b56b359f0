// The character's gear and look: equipping pieces with their sheets and the
// sword's glow, new looks from surgery, and the periodic ticks of buffs,
// whose gains the first pet shares.

#include "actors/CharacterControllerv1.h"
#include "characters/PetController.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "skills/atk.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolHelpers.h"

namespace {

// Sheets come in tiers of 20 levels.
constexpr int kLevelsPerTier = 20;

// A piece without an identity gives -1, which no slot case matches: equipEquipment still hands it
// to the stats but changes no sheet.
int slotOf(const Equipment& e) { return e.identity ? static_cast<int>(e.identity->iType()) : -1; }

}  // namespace

// Pet and character each get the full gain, not a share: a tick of 50 health gives 50 to both.
// Zero or negative gains are skipped here.
void CharacterControllerv1::buffApplyConsicutive(buffv2& b, engine::Component* origin, float currentDmg) {
  if (!fullyLoaded) return;
  if (b.minorStats) {
    const float hp = b.minorStats->hp;
    const float ki = b.minorStats->ki;
    PetController* pet = getEquipedPet();
    if (hp > 0.0f) {
      if (pet) pet->TakeHp(hp, false, false);
      TakeHp(hp, false, false);
    }
    if (ki > 0.0f) {
      if (pet) pet->TakeKi(ki, false, false, true);
      TakeKi(ki, false, false, true);
    }
  }
  // The damage part is the base's queued hit from the origin.
  buffv2 damageOnly;
  // Only the sound is copied into the fresh buff; passing b itself would hand the base the gains
  // already given above.
  damageOnly.soundEf = b.soundEf;
  parentController2D::buffApplyConsicutive(damageOnly, origin, currentDmg);
}

void CharacterControllerv1::equipEquipment(std::shared_ptr<Equipment> e) {
  CharacterStats* stats = getAttachedStats();
  if (!stats || !e) return;
  // The stats must take the piece first, because the sheet getters below read the weapon, armour
  // and trousers levels back from them.
  stats->Equip(e, -1);
  switch (slotOf(*e)) {
    case 0: {
      setMeleeHitAtk(e->reqlv);
      getSwordSkin();
      updateSwordBox(dynamic_cast<const Weapon*>(e.get()));
      break;
    }
    case 1: getShirt(); break;
    case 2: getPants(); break;
    default: break;
  }
}

void CharacterControllerv1::equipItem(std::shared_ptr<Item> it) {
  if (CharacterStats* stats = getAttachedStats(); stats && it) stats->Equip(it, -1);
}

void CharacterControllerv1::getSwordSkin() {
  const CharacterStats* stats = getAttachedStats();
  if (!stats) return;
  // The level drives both the glow and the sheet. Integer division picks the tier, so level 45
  // gives tier 2 and level 19 gives tier 0; the last argument of getDressed is 0 for the body, 1
  // for the legs and 2 for the sword.
  const int lv = stats->getWeaponLv();
  // Without lights the sword does not glow.
  const engine::Color glow = StaticTool::loadOnLight() ? StaticTool::getStringSwdLvColor(lv) : engine::Color(0, 0, 0, 0);
  if (sword) sword->material.setColor(engine::MaterialProperties::kBloomColor, glow);
  if (mount)
    if (engine::GameObject* trail = mount->gameObject().child(0))
      if (auto* drawn = trail->get<engine::TrailRenderer>())
        drawn->material.setColor(engine::MaterialProperties::kBloomColor, glow);
  Sword = everythingDatabase::getDressed(lv / kLevelsPerTier, stats->getGender() != 0, 2);
}

void CharacterControllerv1::getShirt() {
  if (const CharacterStats* stats = getAttachedStats())
    Body = everythingDatabase::getDressed(stats->getArmorLv() / kLevelsPerTier, stats->getGender() != 0, 0);
}

void CharacterControllerv1::getPants() {
  if (const CharacterStats* stats = getAttachedStats())
    Leg = everythingDatabase::getDressed(stats->getPantsLv() / kLevelsPerTier, stats->getGender() != 0, 1);
}

// A change of gender dresses the character anew and reloads the animator and sheets; otherwise
// only the face parts that differ are fetched again.
void CharacterControllerv1::applySurgery(const bodyTraits& traits) {
  CharacterStats* stats = getAttachedStats();
  if (!stats) return;
  // Copied by value, because the comparisons below need the old look after the stats' appearance
  // has been replaced.
  const bodyTraits before = *stats->appearance;
  // The worn levels follow the gear, not the surgery.
  bodyTraits after = traits;
  after.armorLv = before.armorLv;
  after.pantsLv = before.pantsLv;
  after.swordLv = before.swordLv;
  // This comes before any reload, so that whatever reads the look from the stats afterwards finds
  // the new one.
  stats->appearance = std::make_shared<bodyTraits>(after);
  if (after.gender != before.gender) {
    if (equipedMeleeAtk) equipedMeleeAtk->gotEquiped(after.gender);
    if (const ItemDatabase* items = ItemDatabase::current()) {
      // The new clothes go into the bag so that they are kept with it.
      for (std::shared_ptr<Equipment> piece : {std::shared_ptr<Equipment>(items->getDefaultArmor()),
                                               std::shared_ptr<Equipment>(items->getDefaultPants())}) {
        // A missing default piece is skipped and the other one is still worn.
        if (!piece) continue;
        stats->Add(piece, false);
        equipEquipment(piece);
      }
    }
    LoadAnimator();
    SheetInit();
    return;
  }
  // Reached only when the gender is unchanged, so the clothes and their sheets stay as they are.
  if (after.eyes != before.eyes) Eyes = stats->getFace(0);
  if (after.hair != before.hair) Hair = stats->getFace(1);
  if (after.acces != before.acces) Access = stats->getFace(2);
}
