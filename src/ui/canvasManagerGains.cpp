// What the menus give the player and take from it: notes, skills, items,
// the team row and the reading of skill books.
#include "characters/PlayerControllerv4.h"
#include "game/everythingDatabase.h"
#include "model/Things.h"
#include "panels/notification.h"
#include "skills/atk.h"
#include "skills/learningUI.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

PlayerControllerv4* menuCharacter() { return everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr; }

}  // namespace

void canvasManager::setInform(const std::string& key) {
  StaticTool::setLocalOnText("UI", key, this, [this](const std::string& text) { inform_ = text; });
  setNote([key](notification& note) { note.setInform(key); });
}

void canvasManager::addSkill(std::shared_ptr<atk> skill) {
  if (!skill) return;
  if (CharacterControllerv1* shown = control.get(); shown && charUIOpen()) {
    shown->addSkill(skill);
    return;
  }
  if (PlayerControllerv4* player = menuCharacter()) player->addSkill(skill);
}

void canvasManager::readSkillBook(std::shared_ptr<SkillBook> book) {
  if (!book) return;
  learningUI::open(gameObject(), std::move(book), learningUI::kPointsPerReading, this);
}
