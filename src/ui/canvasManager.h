#pragma once
// The main interface. Here: the map-transition screen, a dark screen with a
// progress bar and its percentage, shown while a map loads, and the HUD: the
// on-screen stick with the player's buttons, the direction pad, the health
// and Ki bars and the date. Panels and the skill bar are not in the game yet:
// asking for one is logged.
//
// The HUD's objects by name, as the player's controller finds them: "HPSLIDE"
// and "MPSLIDE" (the bars' fills), "HP" and "MP" (their texts), "ExpHolder"
// (the level label), "PlayerMpHolder" (the Ki bar), "ATK" and "ATK2" (the two
// attack controls). The stick's holder "joystick" has as children 0 the
// stick, 1 the remote-attack control ("ATK2"), 2 the fly button, 3 the
// cultivate button, 4 the target button, 5 the breakthrough button, 6 the
// dash image, 7 the team-command button, 8 the team-command panel (four
// buttons) and 9 "ATK"; a control's button is child 0 of its child 0. The
// direction pad's children 0 to 3 (up, down, left, right) each hold an image.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StringTables.h"
#include "engine/render/Sprite.h"
#include "engine/render/Tween.h"
#include "world/taskv2.h"
#include "engine/ui/PanelLoader.h"
#include "model/attributeCate.h"

class CharacterControllerv1;
class FloatingJoystick;
class buffv2;
class equipedUIBar;
class Item;
class MaterialItem;
class PetNet;
class PetStats;
class SkillBook;
class TaskMission;
class bill;
class food;
class goldItem;
class relationship;
class chestItem;
class Team;
class Equipment;
class Things;
class atk;
class Stats;
class CharacterStats;
class PlayerControllerv4;
class notification;
class TooltipScreenSpaceUI;
class MapObject;
class allAttributes;
class attributeModifier;
struct shopItem;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}

class canvasManager : public engine::Component {
 public:
  void awake() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

  // ---- The screen, the panel stack and the panels (canvasManagerPanels.cpp) ----
  // Panel codes of the stack and of the panels loaded by address.
  static constexpr int kShop = 2, kAuction = 3, kSubMission = 4, kSurgery = 6, kLearn = 7, kChestShop = 8,
                       kChestDetail = 9, kConsignAuction = 10, kGive = 11, kSteal = 12, kPetManager = 13;
  // Stand-alone panel codes.
  static constexpr int kEventOverlay = 0, kTitle = 1, kRebirth = 2, kDeathScreen = 3, kTutorial = 4;

  // The stack of open panel codes, top last, and the codes of the panels
  // loaded by address that are open now (one entry per code).
  std::vector<int> panelTypeList;
  std::vector<int> dependencyOpenArray;
  // The full-screen blocker shown while the interface holds the screen.
  engine::Handle<engine::GameObject> DontTouchPanel;
  // Where dependent panels, stand-alone panels and notes are placed.
  engine::Handle<engine::GameObject> dependenceParent;
  engine::Handle<engine::GameObject> nonDependenceParent;
  engine::Handle<engine::GameObject> noteHolder;

  // Template addresses of the panels.
  std::string shopAddress = "UI/Panel/Shop", auctionAddress = "UI/Panel/Auction",
              subMissionAddress = "UI/Panel/SubMission", surgeryAddress = "UI/Panel/Surgery",
              learnAddress = "UI/Panel/Learn", stealAddress = "UI/Panel/Steal", chestDetail = "UI/Panel/ChestDetail",
              consignAuction = "UI/Panel/ConsignAuction", petManagerAddress = "UI/Panel/PetManager";
  std::string eventUIAddress = "UI/Panel/EventUI", mainMenu = "UI/Panel/MainMenu", rebornMenu = "UI/Panel/Reborn",
              playerdieManager = "UI/Panel/PlayerDie", tutorialManager = "UI/Panel/Tutorial";
  std::string note = "UI/Panel/Note";

  // Pushes the code (-1 pops the top; popping an empty stack is refused
  // with an error line).
  void setPanelType(int i);
  // The top code, or -1.
  int getCurrentPanel() const;
  bool getUIOn() const { return onUIBool; }
  // The address of a dependent panel's template, or empty.
  std::string getDependentAddressOnPanelType(int panelType) const;
  std::string getNonDependentAddressOnPanelType(int panelType) const;
  // Opens the dependent panel of the code once: pushes it, loads its
  // template, binds it, opens it with the list, then runs `a`. A template
  // that fails to load undoes the push and is reported.
  void openDependency(int panelType, const std::vector<shopItem>& shop, std::function<void()> a = {});
  void openDependency(int panelType);
  // The panel of the code is gone: forgets it, lets go of its template, pops once.
  void closeDependency(int panelType);
  void closeNonDependency(int panelType);
  // A fresh note under noteHolder, handed to `fun` once it stands.
  void setNote(std::function<void(notification&)> fun);
  // The stand-alone tutorial panel for the tutorial step.
  void setTutorial(int tutorialStep);
  int currentTutorial = -1;

  // ---- The HUD's overlays (canvasManagerOverlays.cpp) ----
  // The map-loading screen: a full-screen picture with the progress text
  // and the bar, over everything.
  static constexpr const char* kTransitionBack = "Assets/PlayerScript/Map/MAP_Sprite/back0.png";
  engine::Handle<engine::GameObject> transitionImg;
  engine::Handle<engine::ui::Text> transitionProgress;
  engine::Handle<engine::GameObject> transitionSlide;
  engine::SpritePtr CurrentBack;
  // Lets go of an earlier background, shows the screen at once and the
  // background picture once it has loaded.
  void setupTrasition();
  // The progress text ("45%") and the bar's fill, 0 to 1.
  void updateTransition(const std::string& text, float scale);
  // Lets go of the background and hides the screen.
  void releaseTransition();
  bool transitionShown() const;
  std::string transitionText() const;
  float transitionScale() const;

  // The HUD over the world, made once when the player enters it: a canvas
  // on this object with the stick and its buttons, the pad, the bars, the
  // date with the weather, the team box, the buff row and the skill bar.
  void showHud();
  // The stick on child 0 of the holder, or null before the HUD exists.
  FloatingJoystick* floatingJoystick() const;
  // Whether a talk line can be skipped: shows or hides the attack control,
  // which skips lines during a talk.
  void setSkipable(bool skipable);
  bool skipable() const { return skipable_; }

  // The skill bar and the frame of a lit slot.
  engine::Handle<equipedUIBar> skillBar;
  engine::Color itemSelectedColor = engine::Color::fromBytes(255, 214, 90);
  engine::SpritePtr itemSelectedSprite;
  // Rebuilds the skill bar from the character's equipped skills and items.
  void resetSkillBar(Stats* stats);
  int skillBarRedraws() const { return skillBarRedraws_; }

  // The weather beside the date, one picture per weather code.
  engine::Handle<engine::ui::Image> weather;
  std::vector<engine::SpritePtr> weatherImgList;
  std::string weatherColor;

  // The fight before a map event: the screen is held, "Start after: 3" to
  // 0 count down over the camera a second each, "Fight!" shows for half a
  // second, then the screen is given back and `a` runs.
  void countDownStart(std::function<void()> a);
  // The kill counter of a map event takes the date's place and back.
  void onKillEvent();
  void endKillEvent();

  // The box of the player's team members: a row per member other than the
  // player, "Name(level)" over a health bar, in the order of the team.
  engine::Handle<engine::GameObject> teamViewerHolder;
  std::function<engine::GameObject*(engine::GameObject*)> memPre;
  std::vector<engine::Handle<engine::GameObject>> teamHp;
  std::vector<engine::Handle<engine::ui::Text>> teamMemName;
  std::vector<std::shared_ptr<CharacterStats>> teamStats;
  void updateTeamMem(const Team* team);
  void updateTeamStatus(int index);
  int teamRedraws() const { return teamRedraws_; }

  // The row of the player's buffs, an icon each.
  engine::Handle<engine::GameObject> buffParent;
  std::function<engine::GameObject*(engine::GameObject*)> buffPre;
  // Redraws the row from the player's buffs / from the list.
  void resetPlayerBuffUI();
  void resetPlayerBuffUI(const std::vector<std::shared_ptr<buffv2>>* list);
  void displayPlayerBuffSingle(const std::shared_ptr<buffv2>& b);
  // Takes away every icon of that buff.
  void removePlayerBuffSingle(const std::shared_ptr<buffv2>& b);

  // ---- Narration, the talk's bars and the mission banner (canvasManagerNarration.cpp) ----
  // The overlay's root with the banner, the narration box and the bars.
  engine::Handle<engine::GameObject> animatorObject;
  engine::Handle<engine::GameObject> nextLineTxt;
  engine::Handle<engine::GameObject> upRect;
  engine::Handle<engine::GameObject> downRect;
  engine::Tween leanUp;
  engine::Tween leanDown;
  engine::RoutineHandle missionProgressCo;
  static constexpr int kNarrationCharsPerSecond = 50;
  static constexpr float kBarTravel = 30.0f;
  static constexpr float kBarSeconds = 1.5f;
  static constexpr float kBannerSeconds = 3.0f;
  // Types the lines of the table one after another; each waits for "next"
  // (skipPressed) once typed. Ends after the last is confirmed.
  engine::Routine typeDialog(std::string table, Dialog di, TaskDict dict = {});
  void skipPressed();
  // The narration that opens a new world, from the table "timeline".
  Dialog openDialog{{"opendialog0", "opendialog1", "opendialog2", "opendialog3"}};
  // A new world: the opening narration plays once the first map stands.
  void playOpenDialogAfterLoad() { openDialogPending_ = true; }
  bool openDialogPending() const { return openDialogPending_; }
  // A talk starts / ends: the bars slide in / out.
  void enableDialogAnim();
  void disableDialogAnim();
  void stopBarTweens(float upr, float downr);
  // "<title>: c/t", with " (<complete>)" once completed, for 3 s; the title
  // is key `key` of table `table`. A newer banner replaces it at once.
  void playMissionProgessAnim(const std::string& table, const std::string& key, int current, int target,
                              bool completed);
  const std::string& lastMissionProgress() const { return missionProgress_; }
  // The narration's text, the banner's text (empty when hidden).
  std::string narrationText() const;
  std::string bannerText() const;

  // ---- What the menus give and take (canvasManagerGains.cpp) ------------------------
  // A note to read: the note dialog with the text of the "UI" key.
  void setInform(const std::string& key);
  const std::string& lastInform() const { return inform_; }
  // The character whose menu is open (else the player) learns the skill.
  void addSkill(std::shared_ptr<atk> skill);
  // `amount` of the item leaves the player's bag (-1 the whole stack) and
  // the grid is drawn again.
  void removeItemInv(std::shared_ptr<Things> item, std::int64_t amount);
  // The book's "read" action: the reading panel with one reading's points.
  void readSkillBook(std::shared_ptr<SkillBook> book);
  // Creates the stand-alone panel of the code (0 to 4) from its template
  // under nonDependenceParent; neither the stack nor onUIBool changes.
  void openNonDependency(int code);
  // The opening intro, started with the title by the central object: the
  // veil plays "openScene"; 7 s later it goes, once the language and the
  // control layout are both stored ("lan", "controllert").
  engine::Routine openINTRO();
  static constexpr float kIntroSeconds = 7.0f;
  engine::Handle<engine::GameObject> openIntro;
  // The one floating tooltip, made and initialised (hidden) as the intro starts.
  engine::Handle<TooltipScreenSpaceUI> tooltip;

  // ---- Action buttons, tab headers and controls (canvasManagerControls.cpp) ----
  engine::Handle<engine::GameObject> CurrentAllButton;
  engine::Handle<engine::ui::Text> currentInfoText;
  engine::Handle<engine::GameObject> currentContainer;
  engine::Handle<engine::GameObject> charButtonHeader;
  engine::Handle<engine::GameObject> ChestShopButton;
  engine::Handle<engine::GameObject> UIController;
  engine::Handle<engine::GameObject> botherButton;
  std::vector<std::string> playerUIHeader;
  std::vector<std::string> charUIHeader;
  int currentTab = -1;
  int maxTab = 10;
  int offset = 1;
  engine::Handle<PlayerControllerv4> player;
  std::shared_ptr<CharacterStats> playerStats;
  std::shared_ptr<CharacterStats> stats;

  void setButtonParent(engine::GameObject* t);
  void setInfoTxt(engine::ui::Text* t);
  void setContainer(engine::GameObject* t);
  // Button child + offset of the bar: its label from "UI" `subKey`, shown,
  // clicking runs `a` (and the click sound) and nothing else.
  void enablePanelButton(int child, const std::string& subKey, std::function<void()> a, int offset);
  // Hides every button of the bar from `offset` on / the one at child + offset.
  void disablePanelButtons(int offset);
  void disablePanalButton(int child, int offset);
  // The button on `t` runs `a` (and the click sound) and nothing else.
  static void addNonTxtButton(engine::GameObject& t, std::function<void()> a);
  // The header text from "UI" `header`.
  void setTabHeader(engine::ui::Text& headerT, const std::string& header);
  // The tab captions: the player's 13 with code 0 on top, the short list of
  // another character's menu otherwise; empty entries are skipped.
  void updateUIHeader();
  // The tab captions' size: readable at 960×540, and "Automation" fits its tab.
  static constexpr int kHeaderFontSize = 13;
  // Shows or hides the blocker without touching onUIBool.
  void setUIPlayerControllerOn(bool b);
  // Shows or hides the on-screen control group (refreshing the do-not-disturb switch).
  void setControllerEnable(bool t);
  // Shows or hides the stick's holder.
  void setBoolSideController(bool b);
  // The do-not-disturb switch: "bother" (default 1) gives "interact" 50 or
  // 0, the label "disturbme" or "dontdisturb" and the tick; a press flips it.
  void setTickBother();
  void tickBother();

  // Applies the one UI font's text settings to the object's tree: every text
  // overflows its box, unless its object's name contains "wrap".
  static void setFontChildrent(engine::GameObject& object);

  // ---- Life cycle (canvasManager.cpp) ----
  // The player was replaced: its death start shows the blocker.
  void updatePlayer();
  // Every end of a map change: the blocker goes, the screen is given back,
  // and the chest-shop button shows only off event maps.
  void EnterMapCheck();
  // A new language: the date, the do-not-disturb label and the tab headers again.
  void languagechange();
  // Shows the error report ("ERRORREPORT") and appends to its text: the
  // note, a line break, the message, "\n====== STACK TRACE:" and the trace.
  void setErrorNote(const std::string& message, const std::string& note, const std::string& trace = {});
  // The report's text so far.
  std::string errorReportText() const;
  // The death note.
  void playPlayerDiedAnim();
  // On: the blocker shows and `onUI` is raised (nothing when already on).
  // Off: refused while a code is stacked; otherwise the blocker hides and
  // `offUI` is raised (again, when already off).
  void setUIBOOL(bool on);

  // Writes the calendar's date into the HUD: "Year 1", "Month 1", "Day 1" on
  // three lines, the words from the table "Time". The calendar's end of a
  // day, month and year and a change of language call it.
  void updateTimeUI();

  // The weather changed (a weatherState): the date takes the weather's
  // colour, dark under the sun, blue under clouds, white in rain and at night.
  void changeWeather(int weather);
  int shownWeather() const { return weather_; }

  // The stick's holder "joystick" and the direction pad.
  engine::Handle<engine::GameObject> UIJoystick;
  engine::Handle<engine::GameObject> UIDirectPad;
  engine::Handle<engine::ui::Text> timeText;

  // The interface holds the screen; actors hold still meanwhile. Raised when
  // it takes the screen and when it gives it back.
  bool onUIBool = false;
  engine::Event<> onUI;
  engine::Event<> offUI;

  // ---- The character menu: opening, tabs and borders (canvasManagerCharMenu.cpp) ----
  // The border shape of a list entry; it picks the entry's colours.
  enum class SelectedSpriteType { square = 0, rectangle = 1, diamond = 2, field = 3, circle = 4 };
  // A list's show-detail function: (item, entry, shape, single select) -> shown.
  using thingDetail = std::function<bool(std::shared_ptr<Things>, engine::GameObject*, SelectedSpriteType, bool)>;
  using entryTemplate = std::function<engine::GameObject*(engine::GameObject*)>;
  struct litEntry {
    engine::Handle<engine::GameObject> entry;
    SelectedSpriteType shape = SelectedSpriteType::square;
  };
  struct sellEntry {
    std::shared_ptr<Things> item;
    engine::Handle<engine::GameObject> entry;
  };

  // The character shown and its controller; whether it is a member of the
  // player's team that the player manages.
  engine::Handle<CharacterControllerv1> control;
  bool managingTeamMem = false;
  engine::Handle<engine::GameObject> charProfileUI;
  engine::Handle<engine::GameObject> charInfoPanel;
  engine::Handle<engine::GameObject> AllButtonParent;
  engine::Handle<engine::GameObject> hpbutton;
  engine::Handle<engine::GameObject> headerRight, headerLeft;
  engine::Handle<engine::GameObject> ChestShop;
  engine::Handle<engine::ui::Text> tabHeaderTxt, currentHeaderTxt;
  entryTemplate headerButtonPref;
  engine::Handle<engine::ui::Button> selectedButton, selectedSkillButton;
  engine::SpritePtr selectedImage, defaultImg;
  engine::Color selectedImageColor = engine::Color::fromBytes(176, 132, 52);
  engine::Color defaultImgColor = engine::Color::fromBytes(58, 62, 82);
  // Every entry whose border is lit, with the shape it was lit with.
  std::vector<litEntry> selectedDict;
  engine::Handle<engine::GameObject> selectedObject;
  SelectedSpriteType previousObjectSpriteType = SelectedSpriteType::square;
  bool selectedObAvai = false;
  // What a rebuilt list selects again (an item or a skill).
  std::shared_ptr<void> oldOb;
  // itemSelectedColor and itemSelectedSprite sit with the skill bar above.
  engine::Color itemNormalColor = engine::Color::fromBytes(92, 96, 120),
                diamondItemNormalColor = engine::Color::fromBytes(120, 200, 230),
                equipDefaultSkillColor = engine::Color::fromBytes(92, 96, 120),
                equipSelectSkillColor = engine::Color::fromBytes(255, 214, 90),
                InfNormalColor = engine::Color::fromBytes(70, 74, 96), InfSelectedColor = engine::Color::fromBytes(230, 190, 90);
  engine::SpritePtr itemNormalSprite, diamondItemNormalSprite, equipDefaultSkillSprite,
      equipSelectSkillSprite, InfNormalSprite, InfSelectedSprite;
  engine::Color currentNormalColor = itemNormalColor, currentSelectedColor = itemSelectedColor;
  engine::SpritePtr currentNormalSprite, currentSelectedSprite;
  static constexpr int kTabCount = 13;
  static constexpr int kDetailOffset = 4;

  // Opens the menu of the character: code 0 for the player or a member of
  // the player's team, 1 for anyone else; it opens on tab 0.
  void openCharUI(CharacterControllerv1* s);
  void closeCharUI();
  bool charUIOpen() const { return currentTab != -1; }
  void InitCharUIHeader();
  // Type 0 the tab buttons, 1 the skill-category buttons.
  void changeSelectHeader(engine::ui::Button* b, int type);
  void onHeaderDrag(engine::Vec2 v);
  void nextTab();
  void previousTab();
  int getCurrentTab() const { return currentTab; }
  // Opens (or redraws) tab `index`; with resetScrol false the rebuilt list
  // selects `oldOb` again.
  void setCharPanel(int index, bool resetScrol);
  // The automation tab keeps its settings when it is left.
  void saveAutomation();
  int automationSaves() const { return automationSaves_; }
  void setSelectBorder(engine::GameObject* m, bool isSelected, SelectedSpriteType t);
  void setSelectedObject(SelectedSpriteType st, SelectedSpriteType nt, engine::GameObject* g,
                         engine::Handle<engine::GameObject>& currentReference);
  void resetSelected(engine::Handle<engine::GameObject>& selected, SelectedSpriteType previous);
  void resetSelectedDict();
  void openChestShop();
  void closeChestShop();
  // The menu's objects, made once (canvasManagerCharLayout.cpp).
  void buildCharMenu();
  // The HUD's button that opens the player's menu.
  void buildCharButton();
  // Keyboard steps inside the open menu: the selection moves over the
  // tab's entries (columns across, rows down) and a detail button is pressed.
  void moveMenuSelection(int dx, int dy);
  bool pressDetailButton(int slot);
  // The entries of the open tab that can be chosen, in order, and how many
  // go across one row.
  std::vector<engine::GameObject*> menuEntries() const;
  int menuColumns() const;

  // ---- The detail view beside every list (canvasManagerDetail.cpp) ----
  // What a list can show in the detail view: an item, a skill, a mission or
  // a relationship.
  using detailSubject = std::variant<std::monostate, std::shared_ptr<Things>, std::shared_ptr<atk>,
                                     std::shared_ptr<TaskMission>, std::shared_ptr<const relationship>>;
  // Lights the entry's border, starts the text of `m` in the detail box and
  // shows the buttons that fit it, the panel in front and the open tab;
  // false when nothing was started. A new request stops the text of the
  // one before it.
  bool printINFO(detailSubject m, engine::GameObject* selectedOb, SelectedSpriteType st, bool isSingleSelect);
  // The same for the pet list: the pet's sheet, its skills and its buttons.
  bool printTargetableINFO(std::shared_ptr<Stats> m, engine::GameObject* selectedOb, SelectedSpriteType st,
                           bool isSingleSelect);
  // The item's name with its amount in the floating tooltip.
  void printToolTip(std::shared_ptr<Things> m, engine::GameObject* slectedOb);
  // Stops the detail text still waiting for its lookups.
  void stopDetailText();
  bool detailTextRunning() const { return static_cast<bool>(detailCo_); }
  std::shared_ptr<atk> onSpotSkill;
  engine::Handle<engine::GameObject> selectedTargetable;
  SelectedSpriteType previousTargetableSpriteType = SelectedSpriteType::square;

  // ---- Item detail texts (canvasManagerItemTexts.cpp) ----
  // Each waits until its lookups are in, then writes into the detail box it
  // found when it started; a box gone by then gets nothing.
  // Clears the box, then the name, level, rank and description lines.
  engine::Routine printThingHeader(std::shared_ptr<Things> f, engine::TextArguments dict, std::string desLocal);
  // The price line, in the shop only.
  engine::Routine printItem(std::shared_ptr<Things> t);
  engine::Routine printBill(std::shared_ptr<bill> b);
  engine::Routine printFood(std::shared_ptr<food> f);
  engine::Routine printPetNet(std::shared_ptr<PetNet> f);
  engine::Routine printMaterial(std::shared_ptr<MaterialItem> m);
  engine::Routine printGold(std::shared_ptr<goldItem> g);
  // A piece with rolled attributes; `handle` holds the attributes' names in
  // the order of its modifiers.
  engine::Routine printEquipment(std::shared_ptr<Equipment> e, std::vector<engine::AsyncOperation<std::string>> handle,
                                 bool reset);
  // A template that has not rolled yet; `handle` names its ranges.
  engine::Routine printEquipmentRange(std::shared_ptr<Equipment> e,
                                      std::vector<engine::AsyncOperation<std::string>> handle);

  // ---- Skill and book texts (canvasManagerSkillTexts.cpp), mission and
  // relation texts (canvasManagerOtherTexts.cpp), the pet sheet (canvasManagerStatSheets.cpp) ----
  // The book's header and description; the price line in the shop. `reset`
  // clears the box first.
  engine::Routine printSkillBook(std::shared_ptr<SkillBook> book, bool reset);
  engine::Routine printSkill(std::shared_ptr<atk> s);
  engine::Routine printEquipedSkill(std::shared_ptr<atk> s);
  engine::Routine printTaskMission(std::shared_ptr<TaskMission> t);
  // The related character's name in the box, the map it is on in the tooltip.
  engine::Routine printCharRelationship(std::shared_ptr<const relationship> r);
  engine::Routine printPetStats(std::shared_ptr<PetStats> p);
  // The shown pet's skills.
  void setPETSKILL();
  const std::string& shownPetSkills() const { return petSkills_; }

  // ---- Skill and pet actions of the detail buttons (canvasManagerDetailActions.cpp) ----
  void tryEquipSkill();
  void tryUnEquipSkill();
  void equipPet();
  void unequipPet();
  void TryAbandonPet();
  void AbandonPet();
  void tryRenamePet();
  // A name of 1 to 12 characters becomes the pet's.
  bool RenamePet(const std::string& p);

  // ---- Inventory and equipment tabs, item lists and actions (canvasManagerInventory.cpp) ----
  engine::Handle<engine::ui::Text> invInfoText, equipmentInfoText;
  engine::Handle<engine::GameObject> inventory;
  engine::Handle<engine::GameObject> equipedEquipmentParent, equipedItemParent;
  entryTemplate itemPre;
  engine::Handle<engine::ui::Text> goldTxt, gold1Txt, invFull;
  std::shared_ptr<Things> onSpotItem;
  std::shared_ptr<PetStats> targetPet;
  std::vector<sellEntry> sellObjectList;
  static constexpr int kDefaultInvSlot = 50;
  static constexpr int kSpareSlots = 5;
  static constexpr float kEmptySlotAlpha = 0.3f;

  void setEQU();
  void setINV();
  void startEQUIP();
  void resetEquiped(engine::GameObject* equipdParent, bool setDisplay);
  void setItemListAndDetail(SelectedSpriteType st, const std::vector<std::shared_ptr<Things>>& itemL,
                            thingDetail setInfoFuc, bool isDisplay, const std::string& displayContent);
  bool setThingSlot(SelectedSpriteType st, engine::GameObject* child, bool isNotEmptySlot, std::shared_ptr<Things> item,
                    bool display, thingDetail setInfoFuc);
  void setDisplayItemSlot(const Things* item, engine::ui::Image* itemImage, engine::GameObject* mark, bool fromInv);
  void setDefaultInfo();
  // A chest's prizes with the chance the chest's draw gives each.
  void setChestAndDetail(const std::vector<chestItem>& prize, entryTemplate pref);
  bool shopSelect(std::shared_ptr<Things> m, engine::GameObject* selectedOb, SelectedSpriteType st, bool isSingleSelect);
  void resetSellList() { sellObjectList.clear(); }
  void tryEquip();
  void tryUnequipEquipment();
  void equipmentOnSpot();
  void tryEquipItem();
  void tryUnequipItem();
  void itemOnSpot();
  void tryUse();
  void useBill(std::shared_ptr<Item> e);
  void useFood(std::shared_ptr<Item> e);
  bool use(std::int64_t a);
  void tryDrop() {}
  std::shared_ptr<Things> getOnspotItem() const { return onSpotItem; }
  void deleteAllNote();
  // The inventory grid again, and the skill bar for the player.
  void rebuildInventory();

  // ---- The world map tab (canvasManagerWorldMap.cpp) ----
  // One node per map under mapNodes, in map order; the chosen one enlarged
  // and labelled; beside the map its name, its monsters, what it offers and
  // who lives there; "showway" starts the path arrow towards it.
  engine::Handle<engine::GameObject> mapPanel, mapNodes, currentNode, currentMapTxtName, charInMapTransform;
  entryTemplate mapNameObj;
  std::shared_ptr<MapObject> selectedMap;
  engine::Handle<engine::ui::Text> mapNameUI, currentMapEnemy, currentMapFacility;
  static constexpr float kNodeScale = 1.5f;
  static constexpr float kChosenNodeScale = 2.5f;
  static constexpr float kLabelRaise = 0.06f;
  // The map shown when none is loaded.
  static constexpr int kMapWhenNone = 15;
  // Binds node i to changeNode(i).
  void startMAP();
  void setMAP();
  void enableNode(int j);
  void changeNode(int j);
  void disableNode(engine::GameObject* node);
  // Waits for each name in turn, then hands "Lv: L name" entries (each in
  // its level's colour) joined by ", " to `d`.
  engine::Routine printListEnemy(std::vector<engine::AsyncOperation<std::string>> handles, std::vector<int> lv,
                                 std::function<void(const std::string&)> d);
  engine::Routine printFacilities(std::shared_ptr<MapObject> m);
  // The facility text of the map: each facility's label and ", ", then the
  // three tournaments when the map organises events.
  static engine::Routine facilityText(std::shared_ptr<const MapObject> m, std::shared_ptr<std::string> into);
  // The residents of selectedMap, an entry each, in `container`.
  void setCharacterList(engine::GameObject* container);
  // The nodes in the order the arrows walk them.
  std::vector<engine::GameObject*> mapNodeEntries() const;

  // ---- The relationship tab (canvasManagerRelations.cpp) ----
  // The shown character's own entry and three columns: family, friends, enemies.
  engine::Handle<engine::GameObject> selfRelationship, famiInv, friendInv, enemyInv;
  engine::Handle<engine::ui::Text> relationInfoText;
  // An entry: a button whose child 1 is its text (the world map's residents too).
  entryTemplate relationshipPre;
  enum class relationColumn { family = 0, friends = 1, enemies = 2 };
  static relationColumn columnOf(const relationship& r);
  void setRELATIONSHIP();
  void startRELATIONSHIP() {}
  void setCharSlot(engine::GameObject* reSlot, const CharacterStats& owner, const CharacterStats& target);
  // The tooltip of a related character's map: "<now in>: Lv L name" (the
  // level and name in the level's colour), or "<now in>: name" on a map of level 0.
  static std::string mapTooltip(const std::string& nowIn, const std::string& name, int level);
  const std::string& shownMapTooltip() const { return mapTooltip_; }
  std::vector<engine::GameObject*> relationEntries() const;

  // ---- The history and merit tabs, the way into rebirth (canvasManagerMerit.cpp) ----
  engine::Handle<engine::ui::Text> historyGui, merit, currentMeritTxt, allMeritTxt;
  static constexpr int kRebornLevel = 40;
  void setHISTORY();
  void setMERIT();
  // Level 40 and over: the rebirth panel; below: the "needlv40" note. The
  // menu closes in both cases.
  void tryReborn();

  // ---- The level-up gap panel (canvasManagerLvupGap.cpp) ----
  // After each breakthrough of the player: the old and new realm and stage,
  // the life span, the innate rank, the free points gained and four base
  // attributes before and after; at every twentieth level the realm's
  // narration from "timeline" plays first.
  engine::Handle<engine::GameObject> lvUpPanel;
  engine::Handle<engine::ui::Text> lvupGapInfo, lvupage, lvupInnateInfo, lvupFreePointInfo;
  // One narration per realm, index realm - 1 (content: ui/realmNarration.json).
  std::vector<Dialog> lvupDialog;
  engine::RoutineHandle lvupGapCo;
  // One of the four attributes the panel compares: its category, its name's
  // lookup and its base value before and after.
  struct lvupRow {
    attributeCate category;
    engine::AsyncOperation<std::string> name;
    float before = 0.0f;
    float after = 0.0f;
  };
  void showBreakThroughPanel(const allAttributes& prev, const allAttributes& newA);
  void closeLvupGap();
  bool lvupGapShown() const;
  // Whether the realm's narration is playing before the texts.
  bool lvupNarrating() const { return lvupNarrating_; }
  engine::Routine printLvupGap(std::vector<lvupRow> rows);

  // ---- The basic-info tab and the free points (canvasManagerBasicInfo.cpp) ----
  // Tab 0: the six base attributes with their values, the free points, the
  // step control, the innate traits and the stat sheet. Points go first into
  // a plan (shown on the sheet as a preview); only "save" makes them the
  // character's. The entries under baseAttributeParent are the six attributes
  // (strength, speed, endurance, hitpoint, accurate, spirit), each a button
  // whose child 1 is its value text, then the step control, whose child 1 is
  // the step text.
  static constexpr int kBaseAttributes = 6;
  engine::Handle<engine::GameObject> baseAttributeParent, innateparent;
  engine::Handle<engine::ui::Text> freepointtxt, fulloverralstats;
  int currentSelectedAttribute = 0;
  std::int64_t currentfreepoint = 0;
  int plusPoint = 0;
  // One flat modifier per category from strength up to endStats: the first
  // six hold the points set aside, the others the preview they give.
  std::vector<std::shared_ptr<attributeModifier>> currentPlusPoint;
  void setINF();
  void setGeneralInfo();
  void resetAttributePanel();
  void plusPressed();
  void minusPressed();
  // The step button (true) goes 1, 10, 100... while the points left allow,
  // else back to 1; false only clamps the step to GetMaxOffset().
  void offsetPressed(bool updateText);
  // The largest power of ten not above the points left (10 with none left).
  int GetMaxOffset() const;
  void saveButtonPressed();
  void resetButtonPressed();
  void resetPlayerFull();
  // The points the plan sets aside for the attribute (0 without a plan).
  float pendingOf(attributeCate c) const;

  // ---- Stat sheets (canvasManagerStatSheets.cpp) ----
  using statLookups = std::vector<std::pair<attributeCate, engine::AsyncOperation<std::string>>>;
  // The shown character's sheet in fulloverralstats: the header lines, then
  // a line per attribute with the plan's preview beside it.
  engine::Routine printCharStats(statLookups info);

  // ---- The skill tabs (canvasManagerSkills.cpp) ----
  // Tab 3 lists the known skills under a kind filter; tab 4 shows the worn
  // ones in three rows (basic attacks, active, passive) and spends dao
  // points on the chosen one.
  engine::Handle<engine::ui::Text> skillInfoText, equipedSkillUpgrade, learnProgress, learnPoint;
  engine::Handle<engine::GameObject> skillInventory, skillCateParent, skillequipednormal, skillequipedactive,
      skillequipedpassive, learnFill, learnButton;
  // A list entry: the entry is the button; child 1's child 0's child 0 the
  // icon; child 2 the summary text, whose last child is the equipped mark.
  entryTemplate skillPre;
  std::vector<std::shared_ptr<atk>> skillInv;
  // 0 basic attacks, 1 active, 2 passive, any other all.
  int currentSkillPanel = 3;
  bool inAddingDao = false;
  static constexpr int kSkillFilters = 4;
  void setSKILLINV();
  void setSKILLEQU();
  void setSkillCate(int index);
  // The filter after the one shown (all, basic, active, passive, all...).
  void nextSkillCate();
  void setSkillListAndDetail(SelectedSpriteType st, const std::vector<std::shared_ptr<atk>>& sList);
  void setSkillInv(std::vector<std::shared_ptr<atk>> skilliv);
  void displayequipedSkill(SelectedSpriteType st, engine::GameObject* targetContainer,
                           const std::vector<std::shared_ptr<atk>>& equipedSList, bool display);
  void updateEquipSkill(const std::vector<std::shared_ptr<atk>>& a, engine::GameObject* parent);
  void updateAllEquipSkill();
  void addDaoPoint();
  std::shared_ptr<atk> getOnspotAtk() const { return onSpotSkill; }
  // The worn skills of the shown character by row: 0 basic, 1 active, 2 passive.
  std::vector<std::shared_ptr<atk>> equippedRow(int row) const;

 private:
  void listenToCalendar(bool listen);
  // The stick's holder with its buttons, the pad and the bars (canvasManagerHud.cpp).
  void buildPlayerHud();

  void colourDate();

  void subscribeLife(bool on);
  engine::GameObject* makeIntro();
  void registerPanelTemplates() const;
  // The holders of panels and notes, and the blocker, in drawing order over the HUD.
  void buildLayers();
  void raiseLayers();
  void failedLoad(int panelType, const std::string& address, const std::string& error);
  engine::GameObject* addressParent(int panelType, bool dependent) const;

  bool skipable_ = true;
  int skillBarRedraws_ = 0;
  std::string missionProgress_;
  std::string inform_;
  int teamRedraws_ = 0;
  int automationSaves_ = 0;
  engine::ui::PanelLoader loader_;
  int weather_ = 0;

  // The overlays' objects (canvasManagerOverlays.cpp, canvasManagerNarration.cpp).
  void buildTransition();
  void buildOverlays();
  void buildNarration();
  engine::Routine countDown(std::function<void()> a);
  engine::Routine missionBanner();
  int bannerSerial_ = 0;
  bool openDialogPending_ = false;
  engine::Routine typeLine(std::string line, engine::Handle<engine::ui::Text> text);
  engine::Handle<engine::GameObject> narrationBox;
  engine::Handle<engine::ui::Text> narrationTxt;
  engine::Handle<engine::ui::Text> bannerTxt;
  engine::Handle<engine::GameObject> killEventBox;

  // The detail view (canvasManagerDetail.cpp).
  bool showThing(const std::shared_ptr<Things>& m, int panel);
  bool showSkill(const std::shared_ptr<atk>& s, int panel);
  bool showTask(const std::shared_ptr<TaskMission>& t);
  bool showRelationship(const std::shared_ptr<const relationship>& r);
  void equipmentButtons(const Equipment& e);
  void quickSlotButton();
  void shopButton();
  void startDetailText(engine::Routine text);
  void detailButton(int slot, const std::string& key, void (canvasManager::*action)());
  engine::RoutineHandle detailCo_;
  // The pages of the world map, relationship, history and merit tabs and the gap panel.
  void buildMapPage(engine::GameObject& page);
  void buildRelationPage(engine::GameObject& page);
  void buildMeritPages(engine::GameObject& historyPage, engine::GameObject& meritPage);
  void buildLvupPanel();
  void buildInfoPage(engine::GameObject& page);
  void buildSkillPages(engine::GameObject& listPage, engine::GameObject& wornPage);
  // The open tab's own action button after the detail buttons (tab 0 the
  // step control, tab 4 the learn button), or null.
  engine::GameObject* tabActionButton() const;
  engine::Routine daoSpent(float fill);
  engine::RoutineHandle sheetCo_, daoCo_;
  engine::RoutineHandle mapEnemyCo_, mapFacilityCo_, meritCo_;
  std::string mapTooltip_;
  bool lvupNarrating_ = false;
  std::string petSkills_;
  float transitionScale_ = 0.0f;
};
