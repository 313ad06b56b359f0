#pragma once
// The preview card of a character: one per save slot on the title menu, and
// the preview of character creation and of surgery. The card is a stack of
// images (leg, body, head, eyes, hair, accessory, sword) over a background,
// with the character's name and, for an empty slot, the empty marker.
//
// The card's animator plays the "forShow" controller of the gender. Its
// clips show placeholder sprites whose names are frame numbers; after each
// frame's animation the card puts into each image the same-numbered sprite
// of the character's own sheets (Body, Leg, Sword, Head, Access, Hair, Eyes).
// The placeholders go to hidden sprite renderers on the image objects, which
// the animator drives; the images show what the card chose.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/PlayerStatsData.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class charForShow : public engine::Component {
 public:
  // A card named `name` under the parent, filling it, empty and unselected.
  static charForShow* create(engine::GameObject& parent, const std::string& name);
  // A card of the size given, centred in the parent (creation's preview).
  static charForShow* build(engine::GameObject& parent, const std::string& name, engine::Vec2 size);

  // Binds the card to a slot folder and its stored character (none for an
  // empty slot): "Lv<level> <name>" and the character's looks, or the empty
  // marker; a slot without a character whose files do not load shows the
  // damaged sign and "slotdamaged" instead.
  void setStats(const std::string& saveString, std::optional<PlayerStatsData> s, bool damagedFiles = false);
  // Dresses the card from the looks and shows the character.
  void disPlayChar(const bodyTraits& cloth);
  // The outfit: clothes of grade level / 20 for the gender (1 male, 0 female),
  // the gender's show controller, and the sword light in the sword level's colour
  // while the light setting is on.
  void changeCloth(int gender, int armorLv, int pantsLv, int swordLv);
  // Type 0 eyes, 1 hair, 2 accessory; other types change nothing.
  void changeAppearance(int type, engine::SpriteSheet sprites);
  // Selected: the selected background and the idle pose. True when the card
  // holds no character.
  bool setOnSelected();
  void setOffSelected();
  const std::optional<PlayerStatsData>& getChar() const { return bodys; }
  // The gender last dressed (1 male, 0 female).
  int shownGender() const { return gender_; }
  const std::string& getSaveString() const { return saveString; }

  // The sprite swap, after the frame's animation.
  void lateUpdate() override;

  static constexpr const char* kShowControllerFolder = "MAINANIMATION/OfficialANIM/Animator/forShow/";

  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::ui::Image> sword, body, leg, head, backGround, hair, acess, eyes;
  // The glow on the sword image's first child.
  engine::Handle<engine::ui::Image> swordLight;
  engine::Handle<engine::ui::Text> nametxt;
  engine::Handle<engine::GameObject> emptySlot;
  // Shown for a slot whose files do not load.
  engine::Handle<engine::GameObject> damagedSlot;
  bool damaged = false;
  engine::SpriteSheet Body, Leg, Sword, Head, Hair, Eyes, Access;
  // A card that always shows its character (creation, surgery); the slot
  // cards swap sprites once dressed.
  bool onDisplay = false;
  std::optional<PlayerStatsData> bodys;
  std::string saveString;
  bool allSet = false;
  engine::Color onSelectColor = engine::Color::fromBytes(120, 92, 40, 235);
  engine::Color onDeselectColor = engine::Color::fromBytes(34, 36, 52, 220);
  // The controller the animator plays ("…/forShow/Male/show").
  std::string controllerPath;

 private:
  int gender_ = 0;
  void showFigure(bool shown);
  // The placeholder frame the animator put on the part, or -1.
  static int placeholderFrame(const engine::ui::Image* part);
};
