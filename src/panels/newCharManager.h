#pragma once
// Character creation: gender, eyes, hair and accessory with a live preview,
// a character name and a team name, and three innate traits out of a rolled
// offer, with the rolled attributes. It serves a first life (from the title
// menu) and a rebirth (with the traits bought with merit). When the player
// confirms, the finished creation data enters the game and the panel goes.
//
// Keys: Up and Down move between the fields, Left and Right change a face
// part (or move along the tiles and buttons), Enter chooses (starts or ends
// typing a name, picks a trait, presses a button), Escape goes back.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "model/innateTrait.h"
#include "model/RebornData.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class RectTransform;
class Text;
}  // namespace engine::ui
class charForShow;
class InnateUI;
struct playerInitData;

class newCharManager : public engine::Component {
 public:
  static constexpr const char* kName = "newCharManager";
  static constexpr int kOfferedTiles = 6;
  // The allowed length of both names, in characters.
  static constexpr int minlength = 3;
  static constexpr int maxlength = 12;

  // The panel, filling the parent, not yet set up (setNewChar does that).
  static newCharManager* build(engine::GameObject& parent);

  int currentGender = 0;  // 1 male, 0 female
  int currentHair = 0, currentEyes = 0, currentAsse = 0;
  // The image names of each face part for the current gender, in folder order.
  std::vector<std::string> hair, eyes, acess;
  engine::Handle<engine::GameObject> ButtonPanel, rebornParent, finalButtonParent;
  engine::Handle<charForShow> newChar;
  // Four rows (gender, eyes, hair, accessory); each row's child 1 holds the
  // previous button (child 0) and the next button (child 1).
  engine::Handle<engine::GameObject> apparentParent;
  std::shared_ptr<playerInitData> newCharData;
  engine::Handle<engine::ui::Text> baseRanktxt, hairNum, eyesNum, AsseNum, genderNum, newCharDes, newCharDes2;
  engine::Handle<engine::ui::InputField> nameInputField, teamInputField;
  engine::Handle<engine::GameObject> innateParent;
  // Where the trait tiles pin their tooltips.
  engine::Handle<engine::ui::RectTransform> stupidDesign;
  std::string currentSaveString;
  bool isFromMainMenu = true;
  engine::Handle<engine::GameObject> rebornCurrentInnatePanel, rebornCurrentInnateContent;
  std::vector<innateTrait> bougth;
  RebornData cacheRebornData;
  // The tiles chosen, oldest first.
  std::vector<int> selectedInnateChildIndex;

  // Where the finished creation goes (the save folder, the data, whether it
  // is a rebirth): the central object's enterScene unless replaced.
  using EnterAction = std::function<void(const std::string&, std::shared_ptr<playerInitData>, bool)>;
  EnterAction enterAction;
  // What Escape does (the title menu goes back to its slots); without it
  // Escape does nothing here.
  std::function<void()> backAction;

  // Opens the panel for the slot: a first life when isMenu (nothing bought),
  // a rebirth otherwise.
  void setNewChar(const std::string& saveSlot, bool isMenu, std::optional<std::vector<innateTrait>> bought = std::nullopt,
                  std::optional<RebornData> rData = std::nullopt);
  // t -1 the gender (switches), 0 eyes, 1 hair, 2 accessory: entry v unless
  // v is -1, else the current one moved by of2, wrapping around.
  void nextAppearanceEntry(int t, int of2, int v);
  // Rolls new creation data: attributes, offered traits, innate rank; every
  // trait choice goes.
  void resetNewCharStats();
  // A click on offered tile `index`.
  void innateOnclick(int index);
  // The names are cut to maxlength characters as they change.
  void evaluateLengthName(const std::string& txt);
  void evaluateLengthTeam(const std::string& txt);
  // Checks the input and enters the game; a fault shows its note.
  void evaluateNewGame();
  // Button index + offset of the button container in use: labelled with
  // the "UI" key, running `a` alone (with the click sound), shown.
  void addButton(const std::string& s, int index, std::function<void()> a, int offset);

  // The innate rank of a roll whose attribute values sum to `sum`: (sum -
  // 30) * 5 / 90 rounded down, from 0 to 4.
  static int innateRankOfSum(float sum);
  // The first check that fails, in order, or empty when all pass.
  static std::string validationFault(const std::string& name, const std::string& team, int chosenTraits);
  // The character count of a UTF-8 text.
  static int characterCount(const std::string& text);

  // The offered tile at `index`, or null.
  InnateUI* tile(int index) const;
  // The key of the last fault note shown.
  const std::string& lastFault() const { return lastFault_; }
  // The attribute display has written both texts since it last started.
  bool attributesShown() const { return attributesShown_; }

  // ---- Keys (newCharManagerKeys.cpp) ----
  enum class field { gender, eyes, hair, accessory, name, team, tile0, tile5 = tile0 + 5, enterButton, resetButton };
  static constexpr int kFieldCount = static_cast<int>(field::resetButton) + 1;
  int focused() const { return focus_; }
  void moveFocus(int by);
  // Up or down on the focused field: by rows of the tiles' grid.
  void moveFocusVertically(int by);
  // Left or right on the focused field.
  void sideways(int by);
  // Enter on the focused field.
  void choose();
  // The panel holds the keyboard while it is shown (a note over it takes it
  // for its time).
  void onEnable() override;
  void onDisable() override;
  void update() override;
  // The tooltip of a trait goes with the panel.
  void onDestroy() override;

 private:
  void setUpPanel();
  void wireAppearanceRows();
  void fillBoughtPanel();
  engine::Routine attributeDisplay();
  void restartAttributeDisplay();
  void showFault(const std::string& key);
  void continueIntoGame();
  void closePanel();
  engine::ui::Button* contextButton(int child) const;
  void placeSelector();
  // The focused tile's traits show in the tooltip, under its column.
  void followFocusWithTooltip();
  std::vector<std::string>* partEntries(int t);
  int* partEntry(int t);
  engine::ui::Text* partNumber(int t) const;

  engine::RoutineHandle attributeRoutine_;
  std::string lastFault_;
  bool attributesShown_ = false;
  int focus_ = 0;
  // The tile whose tooltip the focus showed, or -1.
  int tipFocus_ = -1;
  bool listenedBefore_ = false;
  // A name field to start typing in next frame (Enter would end it at once).
  engine::Handle<engine::ui::InputField> pendingEdit_;
  engine::Handle<engine::ui::RectTransform> selector_;
  friend struct newCharLayout;
};
