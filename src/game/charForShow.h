#pragma once
// The character preview card of the title menu's save slots and of character
// creation: a figure dressed from sprite sheets, its name and level, or the
// empty-slot marker. The card's animator keys placeholder sprites, whose
// names are frame numbers, into hidden renderers on the part images; after
// each frame's animation the card shows frame n of each part's own sheet.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
struct PlayerStatsData;
struct bodyTraits;

class charForShow : public engine::Component {
 public:
  // A card under the parent, of the size given, with no character.
  static charForShow* build(engine::GameObject& parent, const std::string& name, engine::Vec2 size);

  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::ui::Image> sword, body, leg, head, backGround, hair, acess, eyes;
  engine::Handle<engine::ui::Text> nametxt;
  engine::Handle<engine::GameObject> emptySlot;
  engine::SpriteSheet Body, Leg, Sword, Head, Hair, Eyes, Access;
  // Swaps sprites every frame even before a character is set.
  bool onDisplay = false;
  std::shared_ptr<PlayerStatsData> bodys;
  std::string saveString;
  bool allSet = false;
  engine::Color onSelectColor = engine::Color::fromBytes(120, 96, 40, 220);
  engine::Color onDeselectColor = engine::Color::fromBytes(34, 36, 52, 220);

  // Binds the card to a slot and its stored character (none for an empty slot).
  void setStats(const std::string& slot, std::shared_ptr<PlayerStatsData> s);
  // Dresses the card from a saved appearance.
  void disPlayChar(const bodyTraits& cloth);
  // Gender 1 is male, 0 female; the levels pick the clothing grade (level / 20).
  void changeCloth(int gender, int armorLv, int pantsLv, int swordLv);
  // Type 0 replaces the eyes, 1 the hair, 2 the accessory; others are ignored.
  void changeAppearance(int type, engine::SpriteSheet sprites);
  // True when the card holds no character.
  bool setOnSelected();
  void setOffSelected();
  std::shared_ptr<PlayerStatsData> getChar() const { return bodys; }
  const std::string& getSaveString() const { return saveString; }
  int shownGender() const { return gender_; }

  void lateUpdate() override;

 private:
  void showParts(bool shown);
  static int frameOf(const engine::Handle<engine::ui::Image>& image);
  static void swapSprite(const engine::Handle<engine::ui::Image>& image, const engine::SpriteSheet& sheet, int n);
  int gender_ = 0;
};
