#pragma once
// The title menu: the stand-alone panel 1 of the interface, shown from the
// end of start-up until a game is entered. It shows the game's title and
// version and one tab at a time:
//   0 the title with its buttons (start, how to play, credits, community, exit),
//   1 the community page with the link to the game's social page,
//   2 the three save slots, each with a preview card of its character,
//   3 the credits,
//   4 character creation (its panel lives inside the menu),
//   5 the how-to-play pages.
// The button panel's child 0 is the back button; children 1 on are the
// context buttons the tabs fill (a slot's "addchar", or "enterplay" and
// "deletesave").
//
// Keyboard: on the title, up/down choose a button and Enter presses it; on
// the slots, left/right or 1-3 choose a slot, Enter presses the first
// context button and Delete the second; on the how-to-play pages left/right
// turn the page; Escape goes back to the title (on the title it is left to
// the game, which quits).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/PlayerStatsData.h"
#include "panels/canvasNonDependency.h"

class charForShow;
class newCharManager;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class MenuManager : public canvasNonDependency {
 public:
  static constexpr const char* kName = "MainMenu";
  static constexpr int kTitleTab = 0, kCommunityTab = 1, kSlotsTab = 2, kCreditsTab = 3, kCreationTab = 4,
                       kHowToPlayTab = 5, kTabCount = 6;
  static constexpr int kSlotCount = 3;
  // The menu, with its whole layout, under the parent.
  static MenuManager* open(engine::GameObject& parent);

  void start() override;
  void update() override;

  // Shows tab `tab` alone (see the header comment) and what goes with it.
  void changeTab(int tab);
  // Loads the slots' previews behind the blocking overlay, binds the cards
  // and selects slot 0.
  engine::Routine initSaveLoadPanel();
  // Selects the slot's card and offers what fits it: "addchar" for an empty
  // or damaged slot, "enterplay" and "deletesave" for a filled one.
  void changeSaveSlotSelect(int index);
  // A new character in the selected slot: the creation tab. A slot whose
  // files do not load asks first (its files are moved aside, never deleted).
  void addNewChar();
  // Continues the selected slot's game and closes the menu.
  void onclickContinue();
  // The delete question for the selected slot; yes deletes its folder and reloads the slots.
  void askDeleteSave();

  void disPlayHtpPage(int i);
  // 1: the next page (after the last the first); anything else the previous.
  void toNextPage(int i);
  // The credits: "creator", a blank line, "asset".
  engine::Routine printCredit();
  // The game's social page in the system browser.
  void openForum();
  void exitGame();

  // Context button index + offset of the button panel: the "UI" text of `s`,
  // `a` (and the click sound) on click, shown.
  void addButton(const std::string& s, int index, std::function<void()> a, int offset);
  // Hides every button of the button panel from `offset` on.
  void deleteAllBut(int offset);
  void setTitleActive(bool t);
  // Hides every tab.
  void disablePanel();

  // Stores the default of each preference that holds none ("weather" 0,
  // "light" 1, "volume" 50, "sfx" 50, "interact" 50, "background" 1), then
  // applies the volumes.
  static void initSetting();
  // Copies the stored settings into the central object.
  static void loadSettings();
  // The slots' previews: one per slot, none for an empty one (the save
  // system fills them, slot by slot).
  engine::Routine loadSlotPreviews(std::vector<std::optional<PlayerStatsData>>& shown);

  // The shown version line.
  static std::string versionText();

  engine::Handle<newCharManager> newcharM;
  engine::Handle<engine::GameObject> parent;
  int currentTab = kTitleTab;
  engine::Handle<engine::GameObject> ButtonPanel;
  engine::Handle<engine::GameObject> saveSlotParent;
  std::vector<engine::Handle<charForShow>> saveSlot;
  engine::Handle<engine::GameObject> disableUIPanel;
  engine::Handle<engine::ui::Text> creditTxt, htpTxt, pageNum, GameTitle, version;
  engine::Handle<engine::ui::Image> htpImg;
  engine::SpriteSheet howtoplaySprites;
  int maxpage = 8;
  int currentPage = 0;
  std::string currentSaveString = "save0";
  // The social-media button, and the title tab's buttons in keyboard order.
  engine::Handle<engine::GameObject> forumButton;
  std::vector<engine::Handle<engine::ui::Button>> titleButtons;
  int titleFocus = 0;
  // The slots as last loaded, and which of them hold files that do not load.
  std::vector<std::optional<PlayerStatsData>> saveDisplay;
  std::vector<bool> slotDamaged;
  int selectedSlot = 0;
  bool slotsLoading() const;

 private:
  void openCreation();
  void focusTitleButton(int index);
  // A context button (1 on) when shown.
  engine::ui::Button* contextButton(int index) const;
  void keyboardTitle();
  void keyboardSlots();
  void keyboardPages();
  engine::RoutineHandle slotLoad_;
};
