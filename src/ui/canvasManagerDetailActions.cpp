// The detail buttons' actions on skills and pets: equipping and taking off
// the shown skill, and taking along, leaving home, letting go and renaming
// the shown pet.

#include <memory>
#include <string>

#include "actors/CharacterControllerv1.h"
#include "characters/PetStats.h"
#include "model/CharacterStats.h"
#include "panels/notification.h"
#include "skills/atk.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

constexpr int kMostNameLetters = 12;

// Letters of a UTF-8 text (continuation bytes are not counted).
int letters(const std::string& text) {
  int count = 0;
  for (const unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

// ---- Skills ----------------------------------------------------------------------

void canvasManager::tryEquipSkill() {
  CharacterControllerv1* c = control.get();
  if (!onSpotSkill || !c || !stats) return;
  // One of the same kind with the same definition is already worn.
  if (!stats->skillEquipCheck(*onSpotSkill)) return;
  c->equipSkill(onSpotSkill, -1);
  oldOb = onSpotSkill;
  setCharPanel(currentTab, false);
}

void canvasManager::tryUnEquipSkill() {
  CharacterControllerv1* c = control.get();
  if (!onSpotSkill || !c) return;
  c->unequipSkill(onSpotSkill);
  // The redrawn list keeps its filter and the skill chosen.
  oldOb = onSpotSkill;
  setCharPanel(currentTab, false);
}

// ---- Pets ------------------------------------------------------------------------

void canvasManager::equipPet() {
  if (CharacterControllerv1* c = control.get(); c && targetPet) c->equipPet(targetPet);
}

void canvasManager::unequipPet() {
  if (CharacterControllerv1* c = control.get(); c && targetPet) c->unequipPet(targetPet);
}

void canvasManager::TryAbandonPet() {
  if (!targetPet) return;
  const engine::Handle<canvasManager> self(this);
  const engine::TextArguments values{{"pet", StaticTool::charNameText(*targetPet)}};
  setNote([self, values](notification& n) {
    n.SetLocalYesNo("abandonsure", [self] {
      if (canvasManager* ui = self.get()) ui->AbandonPet();
    }, {}, values);
  });
}

void canvasManager::AbandonPet() {
  CharacterControllerv1* c = control.get();
  if (!c || !targetPet) return;
  c->RemovePet(targetPet);
  targetPet.reset();
  setCharPanel(currentTab, true);
}

void canvasManager::tryRenamePet() {
  if (!targetPet) return;
  const engine::Handle<canvasManager> self(this);
  const engine::TextArguments values{{"name", StaticTool::charNameText(*targetPet)}};
  StaticTool::setLocalOnText("UI", "renamepetheader", this, [self](const std::string& header) {
    StaticTool::setLocalOnText("UI", "charlimit", [self, header](const std::string& hint) {
      canvasManager* ui = self.get();
      if (!ui) return;
      ui->setNote([self, header, hint](notification& n) {
        n.setInpuNote(header, hint, [self](const std::string& typed) {
          canvasManager* menu = self.get();
          return menu && menu->RenamePet(typed);
        });
      });
    });
  }, values);
}

bool canvasManager::RenamePet(const std::string& p) {
  const int length = letters(p);
  if (!targetPet || length < 1 || length > kMostNameLetters) return false;
  targetPet->characterName = p;
  return true;
}
