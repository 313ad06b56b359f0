/*
 * Builds the title menu as a tree of objects and runs it until a game is entered. Opening creates
 * the pages, the bottom row and the loading overlay, and stores handles to them in the menu;
 * changeTab then shows one page at a time and starts what that page needs. The slots page loads
 * its previews in a routine, and the chosen slot decides which context buttons appear and which
 * save folder the later steps use. Keys are polled each frame and end in the same functions or
 * button presses as the pointer.
 */
#include "game/MenuManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/StringTables.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/AppVersion.h"
#include "game/MenuLinks.h"
#include "game/charForShow.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "panels/newCharManager.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolText.h"
#include "panels/notification.h"
#include "ui/canvasManager.h"

namespace {

using engine::Color;
using engine::Vec2;
namespace ui = engine::ui;

constexpr int kContextButtons = 3;
// Child 0 of the bottom row is the back button, so context button k is child k + 1: button 1 is
// child 2.
constexpr int kContextOffset = 1;
const Color kButtonColour = Color::fromBytes(58, 66, 96, 235);
const Color kFocusColour = Color::fromBytes(168, 120, 46, 245);
const Color kInk = Color(0.96f, 0.93f, 0.84f);

// A button at a point of the parent (anchor fractions), its label from the "UI" key.
ui::Button* labelledButton(engine::GameObject& parent, const std::string& name, const std::string& key, Vec2 at,
                           Vec2 size, int fontSize = 20) {
  // Created with a blank caption; the text is set below on the label, which is the button's first
  // child.
  ui::Button* button = ui::createButton(&parent, name, "", size, kButtonColour);
  ui::placeBetween(button->gameObject(), at, at, size);
  if (engine::GameObject* label = button->gameObject().child(0))
    if (auto* text = label->get<ui::Text>()) {
      text->fontSize = fontSize;
      text->color = kInk;
      // The context buttons pass no key, since addButton() gives them their caption when they are
      // shown.
      if (!key.empty()) StaticTool::setLocalOnText("UI", key, text);
    }
  return button;
}

ui::Text* text(engine::GameObject& parent, const std::string& name, int size, ui::TextAnchor alignment, Vec2 anchorMin,
               Vec2 anchorMax) {
  ui::Text* t = ui::createText(&parent, name, "", size, alignment);
  ui::placeBetween(t->gameObject(), anchorMin, anchorMax);
  t->color = kInk;
  // The text takes no pointer hits, so a press on it reaches what lies behind.
  t->raycastTarget = false;
  return t;
}

engine::GameObject* tab(engine::GameObject& tabs, int n) {
  // Pages are looked up by child index in changeTab(), so they must be created in the order of the
  // tab constants.
  engine::GameObject* object = engine::GameObject::create("tab" + std::to_string(n), &tabs);
  ui::rectOf(*object).stretchToParent();
  return object;
}

ui::Button* buttonOf(engine::GameObject* object) { return object ? object->get<ui::Button>() : nullptr; }

// The title: a column of buttons in keyboard order.
void buildTitleTab(MenuManager& menu, engine::GameObject& tab0) {
  // The listeners hold a handle and test it on each call, so a press that comes after the menu is
  // gone does nothing.
  const engine::Handle<MenuManager> self(&menu);
  struct entry {
    const char* key;
    std::function<void(MenuManager&)> action;
  };
  const entry entries[] = {
      {"menustart", [](MenuManager& m) { m.changeTab(MenuManager::kSlotsTab); }},
      {"menuhowtoplay", [](MenuManager& m) { m.changeTab(MenuManager::kHowToPlayTab); }},
      {"menucredits", [](MenuManager& m) { m.changeTab(MenuManager::kCreditsTab); }},
      {"menucommunity", [](MenuManager& m) { m.changeTab(MenuManager::kCommunityTab); }},
      {"menuexit", [](MenuManager& m) { m.exitGame(); }},
  };
  const Vec2 size{320.0f, 54.0f};
  // The height is a fraction of the page: five buttons stand at 0.56, 0.465, 0.37, 0.275 and 0.18.
  float y = 0.56f;
  for (const entry& e : entries) {
    ui::Button* button = labelledButton(tab0, e.key, e.key, {0.5f, y}, size, 22);
    // The action is copied into the listener, because the table of entries is local and ends with
    // this function.
    button->onClick.setListener(menu, [self, action = e.action] {
      if (MenuManager* m = self.get()) action(*m);
    });
    // Kept in the order from top to bottom, which the up and down keys follow.
    menu.titleButtons.emplace_back(button);
    y -= 0.095f;
  }
}

void buildCommunityTab(MenuManager& menu, engine::GameObject& tab1, engine::GameObject& root) {
  ui::Text* about = text(tab1, "communitytext", 22, ui::TextAnchor::middleCenter, {0.2f, 0.4f}, {0.8f, 0.7f});
  StaticTool::setLocalOnText("UI", "communitytext", about);
  // The button hangs on the root and not on the page, so hiding the pages does not hide it;
  // changeTab() switches it by itself.
  ui::Button* forum = labelledButton(root, "forumButton", "openforum", {0.5f, 0.3f}, {380.0f, 54.0f});
  const engine::Handle<MenuManager> self(&menu);
  forum->onClick.setListener(menu, [self] {
    if (MenuManager* m = self.get()) m->openForum();
  });
  menu.forumButton = &forum->gameObject();
}

void buildSlotsTab(MenuManager& menu, engine::GameObject& tab2) {
  ui::Text* header = text(tab2, "slotsheader", 24, ui::TextAnchor::middleCenter, {0.0f, 0.78f}, {1.0f, 0.86f});
  StaticTool::setLocalOnText("UI", "menuslots", header);
  engine::GameObject* slots = engine::GameObject::create("saveSlotParent", &tab2);
  // Three cards 300 wide with two gaps of 40 make 980.
  ui::placeBetween(*slots, {0.5f, 0.48f}, {0.5f, 0.48f}, {3 * 300.0f + 2 * 40.0f, 400.0f});
  for (int k = 0; k < MenuManager::kSlotCount; ++k) {
    engine::GameObject* slot = engine::GameObject::create("slot" + std::to_string(k), slots);
    // The centres lie at 150, 490 and 830, so the last card ends at 980, the full width of the
    // parent. Another number of slots needs both sums changed.
    ui::placeBetween(*slot, {0.0f, 0.0f}, {0.0f, 1.0f}, {300.0f, 0.0f}, {150.0f + 340.0f * static_cast<float>(k), 0.0f});
    // The slot's own image is transparent, so what the player sees is the card inside it.
    slot->add<ui::Image>()->color = Color::clear();
    slot->add<ui::Button>();
    // Only the empty card is made here. Its stats and the slot's press action are set each time
    // initSaveLoadPanel() runs.
    charForShow::create(*slot, "card");
  }
  menu.saveSlotParent = slots;
}

void buildHowToPlayTab(MenuManager& menu, engine::GameObject& tab5) {
  engine::GameObject* picture = engine::GameObject::create("htpImg", &tab5);
  ui::placeBetween(*picture, {0.5f, 0.6f}, {0.5f, 0.6f}, {640.0f, 360.0f});
  auto* image = picture->add<ui::Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;
  menu.htpImg = image;
  menu.htpTxt = text(tab5, "htpTxt", 20, ui::TextAnchor::middleCenter, {0.2f, 0.2f}, {0.8f, 0.33f});
  menu.pageNum = text(tab5, "pageNum", 20, ui::TextAnchor::middleCenter, {0.45f, 0.12f}, {0.55f, 0.2f});
  const engine::Handle<MenuManager> self(&menu);
  // toNextPage() takes 1 as forward and anything else as back.
  labelledButton(tab5, "prev", "menuprev", {0.3f, 0.16f}, {180.0f, 46.0f})->onClick.setListener(menu, [self] {
    if (MenuManager* m = self.get()) m->toNextPage(-1);
  });
  labelledButton(tab5, "next", "menunext", {0.7f, 0.16f}, {180.0f, 46.0f})->onClick.setListener(menu, [self] {
    if (MenuManager* m = self.get()) m->toNextPage(1);
  });
  // The sprites go in by page number, so that disPlayHtpPage() can use the page as the index.
  for (int n = 0; n < menu.maxpage; ++n)
    menu.howtoplaySprites.push_back(engine::SpriteLibrary::shared().sprite("MAINSPRITESHEET/Official/UI/HowToPlay/" + std::to_string(n)));
}

// The bottom row: the back button, then the context buttons.
void buildButtonPanel(MenuManager& menu, engine::GameObject& root) {
  engine::GameObject* row = engine::GameObject::create("ButtonPanel", &root);
  ui::placeBetween(*row, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 90.0f}, {0.0f, 45.0f});
  const engine::Handle<MenuManager> self(&menu);
  // Must be the first child created in the row: kContextOffset counts on it, and deleteAllBut()
  // keeps it by its place.
  labelledButton(*row, "back", "menuback", {0.12f, 0.5f}, {180.0f, 50.0f})->onClick.setListener(menu, [self] {
    if (MenuManager* m = self.get()) m->changeTab(MenuManager::kTitleTab);
  });
  // The buttons stand at 0.42, 0.62 and 0.82 of the row and are reused for all slots; only
  // caption, action and visibility change.
  for (int k = 0; k < kContextButtons; ++k)
    labelledButton(*row, "context" + std::to_string(k), "", {0.42f + 0.2f * static_cast<float>(k), 0.5f},
                   {240.0f, 50.0f});
  menu.ButtonPanel = row;
}

void buildOverlay(MenuManager& menu, engine::GameObject& root) {
  ui::Image* overlay = ui::createPanel(&root, "disableUIPanel", Color(0.0f, 0.0f, 0.0f, 0.45f));
  ui::Text* note = text(overlay->gameObject(), "loading", 22, ui::TextAnchor::middleCenter, {0.0f, 0.4f}, {1.0f, 0.6f});
  StaticTool::setLocalOnText("UI", "slotsloading", note);
  // Must start hidden, because slotsLoading() reads the overlay's active state as its flag, and
  // update() ignores the menu's keys while it is set.
  overlay->gameObject().setActive(false);
  menu.disableUIPanel = &overlay->gameObject();
}

}  // namespace

// Creates the menu under the given parent and returns it. The component is added before the pages
// are built, as the builders write their handles into it.
MenuManager* MenuManager::open(engine::GameObject& parentObject) {
  engine::GameObject* root = engine::GameObject::create(kName, &parentObject);
  ui::rectOf(*root).stretchToParent();
  // The menu takes every press on the screen: nothing reaches the world behind it.
  // The town street of the loading screen behind the menu, drawn opaque with
  // no haze over it (a translucent fill over the whole screen would be
  // blended pixel by pixel every frame); the night blue until it is drawn.
  ui::Image* backdrop = ui::createPanel(root, "background", Color::fromBytes(29, 28, 50, 255));
  // Without the picture the panel keeps its dark colour. With it the tint becomes white, which
  // leaves the picture's own colours unchanged.
  if (engine::SpritePtr street = engine::SpriteLibrary::shared().sprite(canvasManager::kTransitionBack)) {
    backdrop->setSprite(street);
    backdrop->color = Color::white();
  }
  auto* menu = root->add<MenuManager>();
  menu->nonDependencyType = canvasManager::kTitle;
  menu->GameTitle = text(*root, "GameTitle", 64, ui::TextAnchor::middleCenter, {0.0f, 0.7f}, {1.0f, 0.9f});
  menu->GameTitle->bold = true;
  menu->GameTitle->color = Color(0.95f, 0.85f, 0.45f);
  StaticTool::setLocalOnText("UI", "gametitle", menu->GameTitle.get());
  menu->version = text(*root, "version", 14, ui::TextAnchor::lowerRight, {0.7f, 0.0f}, {0.99f, 0.04f});

  engine::GameObject* tabs = engine::GameObject::create("parent", root);
  ui::rectOf(*tabs).stretchToParent();
  menu->parent = tabs;
  std::vector<engine::GameObject*> pages;
  // All pages exist before any of them is filled, so the builders below may run in any order
  // without changing the child indices.
  for (int n = 0; n < kTabCount; ++n) pages.push_back(tab(*tabs, n));
  buildTitleTab(*menu, *pages[kTitleTab]);
  buildCommunityTab(*menu, *pages[kCommunityTab], *root);
  buildSlotsTab(*menu, *pages[kSlotsTab]);
  menu->creditTxt = text(*pages[kCreditsTab], "creditTxt", 22, ui::TextAnchor::middleCenter, {0.15f, 0.3f}, {0.85f, 0.7f});
  newCharManager* creation = newCharManager::build(*pages[kCreationTab]);
  const engine::Handle<MenuManager> self(menu);
  // Leaving the creation goes back to the slots and not to the title; changeTab() then reads the
  // previews again.
  creation->backAction = [self] {
    if (MenuManager* m = self.get()) m->changeTab(kSlotsTab);
  };
  menu->newcharM = creation;
  buildHowToPlayTab(*menu, *pages[kHowToPlayTab]);
  buildButtonPanel(*menu, *root);
  // Built last, after everything that it has to cover.
  buildOverlay(*menu, *root);
  return menu;
}

// Runs once the tree is built. The settings get their defaults before they are read into the
// central object, and the title page is shown in between.
void MenuManager::start() {
  if (SoundManager* sound = SoundManager::i)
    gameObject().findInTree([sound](engine::GameObject& o) {
      if (ui::Button* button = o.get<ui::Button>()) sound->addButtonClickSound(*button);
      // Returning false keeps the search going, so that it visits the whole tree and reaches every
      // button, hidden pages included.
      return false;
    });
  if (engine::GameObject* row = ButtonPanel.get()) row->setActive(false);
  initSetting();
  changeTab(kTitleTab);
  if (ui::Text* shown = version.get()) shown->setText(versionText());
  loadSettings();
  // A data folder that cannot be written keeps nothing: the player hears it first.
  if (std::string error; !engine::DataFolder::prepare(engine::DataFolder::path(), error))
    if (everythingDatabase* central = everythingDatabase::i)
      if (canvasManager* ui = central->canvas.get())
        ui->setNote([](notification& note) { note.setInform("savingoff"); });
}

std::string MenuManager::versionText() { return "Version: " + std::string(appVersion::version); }

void MenuManager::initSetting() {
  const std::pair<const char*, int> defaults[] = {{"weather", 0}, {"light", 1}, {"volume", 50}, {"sfx", 50},
                                                  {"interact", 50}, {"background", 1}};
  std::string given;
  // -1 stands for "not stored", so a value the player chose earlier is left alone, including 0.
  for (const auto& [key, value] : defaults)
    if (StaticTool::loadPlayPref(key, -1) == -1) {
      StaticTool::savePlayPref(key, value);
      // Builds a list for the log: with only the first two missing it reads "weather 0, light 1".
      given += std::string(given.empty() ? "" : ", ") + key + " " + std::to_string(value);
    }
  engine::Log::info(given.empty() ? std::string("Settings read: every one was stored")
                                  : "Settings read; not stored yet, so set to their defaults: " + given);
  // The volumes are applied after the loop, when their settings are sure to have been given a
  // value.
  if (SoundManager* sound = SoundManager::i) {
    sound->updateBackgroundVolume();
    sound->updateSfxVolume();
  }
}

void MenuManager::loadSettings() {
  everythingDatabase* central = everythingDatabase::i;
  if (!central) return;
  // Taken over as the stored number, while the two lines below turn theirs into yes or no.
  central->weatherOn = StaticTool::loadPlayPref("weather", 0);
  central->lightOn = StaticTool::loadPlayPref("light", 1) != 0;
  central->backOn = StaticTool::loadPlayPref("background", 1) != 0;
  central->controllerType = StaticTool::loadPlayPref("controllert", -1);
  // From here on only 1 means on. A stored 2 would switch the light on above but leave this popup
  // off.
  central->dmgpopup = StaticTool::loadPlayPref("dmgpop", 1) == 1;
  central->drainpopup = StaticTool::loadPlayPref("drainpop", 1) == 1;
  central->reactpopup = StaticTool::loadPlayPref("reactpop", 1) == 1;
  central->criton = StaticTool::loadPlayPref("criton", 1) == 1;
  central->dodgeon = StaticTool::loadPlayPref("dodgeon", 1) == 1;
  central->expon = StaticTool::loadPlayPref("expon", 1) == 1;
}

// Hides every page; changeTab() calls it first, so that no more than one page is visible
// afterwards.
void MenuManager::disablePanel() {
  if (engine::GameObject* tabs = parent.get())
    for (int n = 0; n < tabs->childCount(); ++n)
      if (engine::GameObject* page = tabs->child(n)) page->setActive(false);
}

void MenuManager::setTitleActive(bool t) {
  if (ui::Text* title = GameTitle.get()) title->gameObject().setActive(t);
  if (ui::Text* shown = version.get()) shown->gameObject().setActive(t);
}

// The single way between pages. It first puts everything into a common state (no page, no context
// buttons) and then switches on what the new page needs.
void MenuManager::changeTab(int tabNumber) {
  // An unknown number changes nothing, and the current page stays.
  if (tabNumber < 0 || tabNumber >= kTabCount) return;
  disablePanel();
  if (engine::GameObject* tabs = parent.get())
    if (engine::GameObject* page = tabs->child(tabNumber)) page->setActive(true);
  currentTab = tabNumber;
  // Hides the context buttons left from a slot and keeps the back button.
  deleteAllBut(kContextOffset);
  if (engine::GameObject* forum = forumButton.get()) forum->setActive(true);
  engine::GameObject* row = ButtonPanel.get();
  if (tabNumber == kTitleTab) {
    // The title has no back button and no forum button, and it returns here because nothing has to
    // be loaded for it.
    if (engine::GameObject* forum = forumButton.get()) forum->setActive(false);
    if (row) row->setActive(false);
    setTitleActive(true);
    // The focus is remembered, so coming back highlights the button that was used last by key.
    focusTitleButton(titleFocus);
    return;
  }
  if (row) row->setActive(true);
  setTitleActive(false);
  // Leaves before the forum button is hidden below, which makes this the one page that shows it.
  if (tabNumber == kCommunityTab) return;
  if (engine::GameObject* forum = forumButton.get()) forum->setActive(false);
  switch (tabNumber) {
    case kSlotsTab:
      // A load still running from an earlier visit is stopped, or two routines would fill the same
      // lists and cards.
      slotLoad_.stop();
      slotLoad_ = startRoutine(initSaveLoadPanel(), "initSaveLoadPanel");
      break;
    case kCreditsTab: startRoutine(printCredit(), "printCredit"); break;
    case kCreationTab:
      // currentSaveString must name the chosen slot by now; changeSaveSlotSelect() sets it.
      if (newCharManager* creation = newcharM.get()) creation->setNewChar(currentSaveString, true);
      break;
    // Starts on the first page at each visit, whatever page was read last.
    case kHowToPlayTab: disPlayHtpPage(0); break;
    default: break;
  }
}

bool MenuManager::slotsLoading() const {
  const engine::GameObject* overlay = disableUIPanel.get();
  return overlay && overlay->activeSelf();
}

// Loads the previews behind the overlay, then fills the cards and selects the first slot. It runs
// at each visit to the slots page, so it must cope with cards and listeners that are already
// there.
engine::Routine MenuManager::initSaveLoadPanel() {
  if (engine::GameObject* overlay = disableUIPanel.get()) overlay->setActive(true);
  // Belongs to this routine and lives on across the wait, as loadSlotPreviews() writes into it by
  // reference.
  std::vector<std::optional<PlayerStatsData>> shown;
  co_await loadSlotPreviews(shown);
  if (engine::GameObject* overlay = disableUIPanel.get()) overlay->setActive(false);
  saveDisplay = std::move(shown);
  // Both lists are brought to one entry for each slot, so the indexing below stays in range: if
  // two previews came back, the third slot is empty and not damaged.
  saveDisplay.resize(kSlotCount);
  slotDamaged.resize(kSlotCount, false);
  // The handles from the last visit are dropped; otherwise the list would grow with each load.
  saveSlot.clear();
  const engine::Handle<MenuManager> self(this);
  if (engine::GameObject* slots = saveSlotParent.get())
    for (int k = 0; k < slots->childCount(); ++k) {
      engine::GameObject* slot = slots->child(k);
      ui::Button* button = buttonOf(slot);
      charForShow* card = slot ? slot->getInChildren<charForShow>(true) : nullptr;
      if (!button || !card) continue;
      button->onClick.setListener(*this, [self, k] {
        if (MenuManager* m = self.get()) m->changeSaveSlotSelect(k);
      });
      if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
      saveSlot.emplace_back(card);
    }
  for (int k = 0; k < kSlotCount && k < static_cast<int>(saveSlot.size()); ++k)
    if (charForShow* card = saveSlot[static_cast<size_t>(k)].get())
      card->setStats("save" + std::to_string(k), saveDisplay[static_cast<size_t>(k)], slotDamaged[static_cast<size_t>(k)]);
  // Gives the player a chosen slot at once and brings up the context buttons that fit it.
  changeSaveSlotSelect(0);
}

// Makes one slot the current one. Its folder name is stored for entering, deleting or creating,
// and the bottom row is filled anew for what the slot allows.
void MenuManager::changeSaveSlotSelect(int index) {
  // Before the first load there are no cards, so every index is refused here.
  if (index < 0 || index >= static_cast<int>(saveSlot.size())) return;
  deleteAllBut(kContextOffset);
  for (int k = 0; k < static_cast<int>(saveSlot.size()); ++k)
    if (k != index)
      if (charForShow* card = saveSlot[static_cast<size_t>(k)].get()) card->setOffSelected();
  charForShow* chosen = saveSlot[static_cast<size_t>(index)].get();
  if (!chosen) return;
  selectedSlot = index;
  currentSaveString = chosen->getSaveString();
  const engine::Handle<MenuManager> self(this);
  // setOnSelected() also gives the answer which buttons fit: true offers a new character, false
  // offers playing and deleting.
  if (chosen->setOnSelected()) {
    addButton("addchar", 0, [self] {
      if (MenuManager* m = self.get()) m->addNewChar();
    }, kContextOffset);
    return;
  }
  // The places matter to the keyboard: Enter presses context button 0 and Delete presses context
  // button 1.
  addButton("enterplay", 0, [self] {
    if (MenuManager* m = self.get()) m->onclickContinue();
  }, kContextOffset);
  addButton("deletesave", 1, [self] {
    if (MenuManager* m = self.get()) m->askDeleteSave();
  }, kContextOffset);
}

void MenuManager::askDeleteSave() {
  if (selectedSlot < 0 || selectedSlot >= static_cast<int>(saveSlot.size())) return;
  const charForShow* card = saveSlot[static_cast<size_t>(selectedSlot)].get();
  // A card without a character has nothing to name in the question, so none is asked.
  if (!card || !card->getChar()) return;
  const PlayerStatsData& stored = *card->getChar();
  // Names the save by level and character, as in "Lv12" followed by a space and the name.
  const std::string who = "Lv" + std::to_string(stored.lv) + " " + stored.charName;
  const engine::Handle<MenuManager> self(this);
  // Copied when the question is asked, so that choosing another slot before the answer does not
  // change which folder is deleted.
  const std::string folder = currentSaveString;
  menuLinks::askSureDelete("suredelete", who, [self, folder] {
    menuLinks::deleteSlot(folder);
    // Opening the slots page again reads the folders anew, and the deleted one then shows as
    // empty.
    if (MenuManager* m = self.get()) m->changeTab(kSlotsTab);
  });
}

void MenuManager::addNewChar() {
  // The index is checked before the card and the card before its flag, so a missing card counts as
  // not damaged.
  const bool damaged = selectedSlot >= 0 && selectedSlot < static_cast<int>(saveSlot.size()) &&
                       saveSlot[static_cast<size_t>(selectedSlot)] && saveSlot[static_cast<size_t>(selectedSlot)]->damaged;
  if (damaged) {
    const engine::Handle<MenuManager> self(this);
    // A damaged slot still holds something, so the player must agree before the creation opens on
    // it.
    menuLinks::askYesNo("slotdamagedask", [self] {
      if (MenuManager* m = self.get()) m->openCreation();
    });
    return;
  }
  openCreation();
}

void MenuManager::openCreation() {
  // The save system learns the folder before the page opens, and the page gets the same name from
  // changeTab(). Without a save system the page still opens.
  if (everythingDatabase* central = everythingDatabase::i)
    if (SaveLoadSystem* saves = central->saveLoad.get()) menuLinks::setCurrentSave(*saves, currentSaveString);
  changeTab(kCreationTab);
}

void MenuManager::onclickContinue() {
  everythingDatabase* central = everythingDatabase::i;
  // Nothing can be entered without the central object; the menu stays open.
  if (!central) return;
  if (NpcManager* population = central->npcManager.get()) population->updateInteractRatio();
  // The transition is put up before the scene is entered, so that it is already there when the
  // loading begins.
  if (canvasManager* shown = central->canvas.get()) {
    shown->setControllerEnable(true);
    shown->setupTrasition();
    shown->updateTransition("10%", 0.1f);
  }
  central->enterScene(currentSaveString, nullptr, false);
  // Last step: the menu has handed over its save name and is not needed any more.
  selfDestroy();
}

void MenuManager::disPlayHtpPage(int i) {
  // Pages count from 0, so maxpage itself is already out of range.
  if (i < 0 || i >= maxpage) return;
  currentPage = i;
  // A page without a loaded sprite clears the picture; otherwise the one of the previous page
  // would stay beside the new text.
  if (ui::Image* picture = htpImg.get())
    picture->sprite = i < static_cast<int>(howtoplaySprites.size()) ? howtoplaySprites[static_cast<size_t>(i)] : nullptr;
  if (ui::Text* line = htpTxt.get()) StaticTool::setLocalOnText("UI", "howtoplay" + std::to_string(i), line);
  // Shown counting from 1: with five pages, page 0 reads "1/5".
  if (ui::Text* number = pageNum.get()) number->setText(std::to_string(i + 1) + "/" + std::to_string(maxpage));
}

// Steps one page and wraps at both ends: with five pages, forward from 4 gives 0 and back from 0
// gives 4.
void MenuManager::toNextPage(int i) {
  if (i == 1)
    disPlayHtpPage(currentPage + 1 >= maxpage ? 0 : currentPage + 1);
  else
    disPlayHtpPage(currentPage - 1 < 0 ? maxpage - 1 : currentPage - 1);
}

engine::Routine MenuManager::printCredit() {
  // Both texts are requested before the first wait, so the lookups overlap and the credits appear
  // in one piece.
  engine::AsyncOperation<std::string> creator = StaticTool::getLocalAsync("UI", "creator");
  engine::AsyncOperation<std::string> asset = StaticTool::getLocalAsync("UI", "asset");
  while (!creator.isDone() || !asset.isDone()) co_await engine::nextFrame();
  // The handle is asked again after the waiting, as the text object may be gone by then.
  if (ui::Text* credits = creditTxt.get()) credits->setText(creator.result() + "\n\n" + asset.result());
}

void MenuManager::openForum() { menuLinks::openSocialPage(); }

void MenuManager::exitGame() {
  if (engine::Engine* running = engine::Engine::current()) running->quit();
}

// Counts without the back button and returns null for a hidden button, so a key cannot press an
// action that is not on offer.
ui::Button* MenuManager::contextButton(int index) const {
  const engine::GameObject* row = ButtonPanel.get();
  engine::GameObject* object = row ? row->child(index + kContextOffset) : nullptr;
  return object && object->activeSelf() ? object->get<ui::Button>() : nullptr;
}

// Takes one of the ready-made buttons into use and creates none: index 0 with offset 1 is child 1
// of the row. A place with no button is ignored.
void MenuManager::addButton(const std::string& s, int index, std::function<void()> a, int offset) {
  engine::GameObject* row = ButtonPanel.get();
  engine::GameObject* object = row ? row->child(index + offset) : nullptr;
  ui::Button* button = buttonOf(object);
  if (!button) return;
  if (engine::GameObject* label = object->child(0))
    if (auto* caption = label->get<ui::Text>()) StaticTool::setLocalOnText("UI", s, caption);
  button->onClick.setListener(*this, std::move(a));
  if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
  // Shown last, when its action and sound are already set.
  object->setActive(true);
}

// Hides the children from `offset` on and destroys none, since addButton() needs them again.
void MenuManager::deleteAllBut(int offset) {
  if (engine::GameObject* row = ButtonPanel.get())
    for (int n = offset; n < row->childCount(); ++n)
      if (engine::GameObject* button = row->child(n)) button->setActive(false);
}

// ---- Keyboard -------------------------------------------------------------------

void MenuManager::focusTitleButton(int index) {
  const int count = static_cast<int>(titleButtons.size());
  if (count == 0) return;
  // Wraps in both directions. The remainder of a negative number is negative in C++, hence the
  // second step: with five buttons -1 gives -1 + 5 = 4, and 5 gives 0.
  titleFocus = ((index % count) + count) % count;
  // All buttons are coloured anew, which also takes the highlight from the one that had it.
  for (int n = 0; n < count; ++n)
    if (ui::Button* button = titleButtons[static_cast<size_t>(n)].get())
      if (auto* image = button->gameObject().get<ui::Image>()) image->color = n == titleFocus ? kFocusColour : kButtonColour;
}

void MenuManager::update() {
  // The menu lives until a game is entered, however it was entered.
  if (everythingDatabase* central = everythingDatabase::i; central && central->player) {
    selfDestroy();
    return;
  }
  const engine::Input* input = engine::Input::current();
  // Keys already claimed in this frame belong to someone else, and the menu leaves them alone.
  if (!input || input->keysClaimed()) return;
  // A question over the menu takes the keys.
  if (everythingDatabase* central = everythingDatabase::i)
    if (canvasManager* shown = central->canvas.get())
      if (engine::GameObject* notes = shown->noteHolder.get(); notes && notes->childCount() > 0) return;
  // While the slots load, the cards and the list behind them are not ready for a choice.
  if (slotsLoading()) return;
  switch (currentTab) {
    // Returns at once, so Escape on the title is not claimed here and is left to the game.
    case kTitleTab: keyboardTitle(); return;
    case kSlotsTab: keyboardSlots(); break;
    case kHowToPlayTab: keyboardPages(); break;
    default: break;
  }
  // The tab is tested again because a key handled above may have changed it in this same frame.
  if (currentTab != kTitleTab && input->getKeyDown(engine::Key::escape)) {
    changeTab(kTitleTab);
    // Escape went back: the game's own Escape (quit) does not see it.
    engine::Input::current()->claimKeys();
  }
}

void MenuManager::keyboardTitle() {
  // Read without a null test: update() has made sure of the input before it calls the keyboard
  // functions.
  const engine::Input& input = *engine::Input::current();
  // The index may run past either end; focusTitleButton() wraps it.
  if (input.getKeyDown(engine::Key::up) || input.getKeyDown(engine::Key::w)) focusTitleButton(titleFocus - 1);
  if (input.getKeyDown(engine::Key::down) || input.getKeyDown(engine::Key::s)) focusTitleButton(titleFocus + 1);
  // The bound holds back the press when the column has no buttons, as the focus is then 0 and so
  // is the size.
  if (input.getKeyDown(engine::Key::enter) || input.getKeyDown(engine::Key::space))
    if (titleFocus < static_cast<int>(titleButtons.size()))
      if (ui::Button* button = titleButtons[static_cast<size_t>(titleFocus)].get()) button->press();
}

void MenuManager::keyboardSlots() {
  const engine::Input& input = *engine::Input::current();
  // One key for each slot: the loop below reads this table up to kSlotCount, so more slots need
  // more keys here.
  const engine::Key numbers[] = {engine::Key::alpha1, engine::Key::alpha2, engine::Key::alpha3};
  for (int k = 0; k < kSlotCount; ++k)
    if (input.getKeyDown(numbers[k])) changeSaveSlotSelect(k);
  // At least 1, because the steps below divide by it; with no cards the resulting index is refused
  // by changeSaveSlotSelect().
  const int count = std::max(1, static_cast<int>(saveSlot.size()));
  // Adding the count first keeps the number from going negative: with three slots, left from 0
  // gives (0 + 3 - 1) % 3 = 2.
  if (input.getKeyDown(engine::Key::left) || input.getKeyDown(engine::Key::a))
    changeSaveSlotSelect((selectedSlot + count - 1) % count);
  if (input.getKeyDown(engine::Key::right) || input.getKeyDown(engine::Key::d))
    changeSaveSlotSelect((selectedSlot + 1) % count);
  if (input.getKeyDown(engine::Key::enter) || input.getKeyDown(engine::Key::space)) {
    if (ui::Button* first = contextButton(0)) first->press();
    // The press may have changed the page or the context buttons, so the Delete key is not looked
    // at in the same frame.
    return;
  }
  // An empty slot offers one button, so there is no second one to press and Delete has no effect.
  if (input.getKeyDown(engine::Key::deleteKey))
    if (ui::Button* second = contextButton(1)) second->press();
}

void MenuManager::keyboardPages() {
  const engine::Input& input = *engine::Input::current();
  // The same steps as the two buttons on the page, wrapping included.
  if (input.getKeyDown(engine::Key::left) || input.getKeyDown(engine::Key::a)) toNextPage(-1);
  if (input.getKeyDown(engine::Key::right) || input.getKeyDown(engine::Key::d)) toNextPage(1);
}
