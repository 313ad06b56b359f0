// The detail buttons' actions on skills and pets: equipping and taking off
// the shown skill, and taking along, leaving home, letting go and renaming
// the shown pet (a name has 3 to 12 characters), each redrawing the pet list.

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
#include "ui/petTab.h"
#include "toolbox/StaticToolFormat.h"
#include <algorithm>
#include <functional>

namespace {

constexpr int kFewestNameLetters = 3;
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

namespace {

// "LV 12 Name" in the level's colour, "-", the innate grade's label in its
// rank's colour; a pet without a name goes by its kind's.
void petTitle(const PetStats& pet, const engine::Object* owner, std::function<void(const std::string&)> done) {
  const int level = pet.lv;
  const int innate = pet.innate;
  auto withName = [owner, level, innate, done](const std::string& name) {
    StaticTool::setLocalOnText("stat", "t" + std::to_string(innate), owner, [level, innate, done, name](const std::string& label) {
      done(StaticTool::coloring("LV " + std::to_string(level) + " " + name, StaticTool::getStringLvColor(level)) + "-" +
           StaticTool::coloring(label, StaticTool::rankColor[static_cast<size_t>(std::clamp(innate, 0, 7))]));
    });
  };
  if (!pet.characterName.empty())
    withName(pet.characterName);
  else
    StaticTool::setLocalOnText("enemy", petTab::speciesKey(pet), owner, withName);
}

}  // namespace

void canvasManager::equipPet() {
  if (CharacterControllerv1* c = control.get(); c && targetPet) c->equipPet(targetPet);
  petTab::of(*this).setPETINV();
}

void canvasManager::unequipPet() {
  if (CharacterControllerv1* c = control.get(); c && targetPet) c->unequipPet(targetPet);
  petTab::of(*this).setPETINV();
}

void canvasManager::TryAbandonPet() {
  if (!targetPet) return;
  const engine::Handle<canvasManager> self(this);
  petTitle(*targetPet, this, [self](const std::string& title) {
    canvasManager* ui = self.get();
    if (!ui) return;
    const engine::TextArguments values{{"pet", title}};
    ui->setNote([self, values](notification& n) {
      n.SetLocalYesNo("abandonsure", [self] {
        if (canvasManager* menu = self.get()) menu->AbandonPet();
      }, {}, values);
    });
  });
}

void canvasManager::AbandonPet() {
  CharacterControllerv1* c = control.get();
  if (!c || !targetPet) return;
  c->RemovePet(targetPet);
  targetPet.reset();
  petTab::of(*this).setPETINV();
}

void canvasManager::tryRenamePet() {
  if (!targetPet) return;
  const engine::Handle<canvasManager> self(this);
  petTitle(*targetPet, this, [self](const std::string& title) {
    const engine::TextArguments values{{"name", title}};
    StaticTool::setLocalOnText("UI", "renamepetheader", [self](const std::string& header) {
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
  });
}

bool canvasManager::RenamePet(const std::string& p) {
  if (!targetPet) return false;
  const int length = letters(p);
  const char* refusal = length == 0 ? "emptyname" : length < kFewestNameLetters || length > kMostNameLetters ? "wronglengthname" : nullptr;
  if (refusal) {
    const std::string key = refusal;
    setNote([key](notification& n) { n.setInform(key); });
    return false;
  }
  targetPet->characterName = p;
  petTab::of(*this).setPETINV();
  return true;
}
