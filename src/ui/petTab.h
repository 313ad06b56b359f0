#pragma once
// The character menu's pet tab: an entry per pet the character owns (its
// picture, "LV" and level, its name or its kind's name and innate grade;
// the one taken along marked), the bag's fill, and the chosen pet's sheet
// and buttons in the detail box. It lives beside the interface on the canvas.
//
// An entry: child 0 a slot like the item grid's (button, back, picture with
// its amount text, mark), child 1 the brief text, child 2 the level text.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PetStats;
class canvasManager;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

class petTab : public engine::Component {
 public:
  // Entries shown at least, filled or empty.
  static constexpr int kLeastEntries = 50;

  static petTab& of(canvasManager& ui);

  engine::Handle<engine::GameObject> petContainer;
  std::function<engine::GameObject*(engine::GameObject*)> petSlotPre;
  engine::Handle<engine::ui::Text> petInfoTxt, petinvFull;

  void buildPage(engine::GameObject& page);
  // Fills the tab from the shown character's pets.
  void setPETINV();
  void setPetStatsList(engine::GameObject* container, const std::vector<std::shared_ptr<PetStats>>& pets);
  // True when the entry shows a pet.
  bool setPetSlot(engine::GameObject* entry, const std::shared_ptr<PetStats>& pet, bool display);
  // The entries' buttons that show a pet, in order (for the keyboard).
  std::vector<engine::GameObject*> filledEntries() const;

  // A kind's name key in the "enemy" table (empty for an unknown kind).
  static std::string speciesKey(const PetStats& pet);

 private:
  canvasManager* ui() const;
};
