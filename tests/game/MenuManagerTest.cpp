// The title menu in the running game (a window under the dummy driver, real
// save files in a temp data folder): its tabs, the save slots with their
// preview cards, deleting a slot, the how-to-play pages and the credits; and
// the settings it applies at start.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/StringTables.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/MenuManager.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "game/charForShow.h"
#include "game/everythingDatabase.h"
#include "panels/notification.h"
#include "support/EnglishText.h"
#include "support/GameWindowTest.h"
#include "support/TestSupport.h"
#include "support/TitleMenuSupport.h"
#include "toolbox/StaticToolFormat.h"
#include "ui/canvasManager.h"

namespace {

using testing_support::en;

using testing_support::titleMenu;

// A stored game in the slot folder: only the player's record matters to the menu.
void storeSlot(const std::string& folder, const std::string& name, int level, bodyTraits looks) {
  // Writes straight to the slot folder, so it has to run before the menu loads the slots. The
  // other records are left empty, and the looks are copied into an object which the player's
  // record owns.
  PlayerStatsData player;
  player.charName = name;
  player.lv = level;
  player.appearance = std::make_shared<bodyTraits>(looks);
  ASSERT_TRUE(SaveFile(player, {}, MapAndTimeSave{}, eventSaveData{}, {}).Save(folder));
}

// Runs the whole game frame by frame through step(). Texts, slots and notes arrive some frames
// after the call that asks for them, so the helpers and tests step or poll before they read.
class MenuManagerTest : public testing_support::GameWindowTest {
 protected:
  // This function returns a value, which rules out a fatal assertion here. It can hand back null,
  // and so each test repeats the check with ASSERT_NE before using the menu.
  MenuManager* menu() {
    untilTitle();
    step(2);
    MenuManager* shown = titleMenu();
    EXPECT_NE(shown, nullptr);
    return shown;
  }
  // The label of the button panel's child n, once its lookup arrived.
  std::string label(MenuManager& m, int child) {
    // The text is looked up asynchronously; without the two frames the label could still be the
    // one from before the last change.
    step(2);
    engine::GameObject* button = m.ButtonPanel->child(child);
    return button->child(0)->get<engine::ui::Text>()->text();
  }
  // Reads the button's own flag, which says nothing about whether the panel around it is visible.
  bool shown(MenuManager& m, int child) { return m.ButtonPanel->child(child)->activeSelf(); }
  // The interface drawn and given the pointer, as the game does.
  engine::ui::UiSystem uiSystem{engine};
  // Changing the tab only starts the loading. The answer is false if the slots did not show in
  // time, so callers wrap it in ASSERT_TRUE before they touch a card.
  bool openSlots(MenuManager& m) {
    m.changeTab(MenuManager::kSlotsTab);
    return testing_support::untilSlotsShown([this] { step(1); });
  }
};

TEST_F(MenuManagerTest, EachTabShowsAloneWithTheTitleOnlyOnTabZeroAndTheSocialButtonOnlyOnTabOne) {
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->currentTab, MenuManager::kTitleTab) << "the menu opens on the title";
  // The closing 0 returns from another tab, so the title and version must reappear after having
  // been hidden, and not merely be visible at the start.
  for (const int tab : {0, 1, 2, 3, 5, 0}) {
    m->changeTab(tab);
    step(1);
    // Goes through the children of parent, one for each tab, so a tab that stays open beneath
    // another is caught.
    for (int other = 0; other < MenuManager::kTabCount; ++other)
      EXPECT_EQ(m->parent->child(other)->activeSelf(), other == tab) << "tab " << other << " while " << tab << " shows";
    EXPECT_EQ(m->GameTitle->gameObject().activeSelf(), tab == 0) << tab;
    EXPECT_EQ(m->version->gameObject().activeSelf(), tab == 0) << tab;
    EXPECT_EQ(m->forumButton->activeSelf(), tab == 1) << tab;
    EXPECT_EQ(m->ButtonPanel->activeSelf(), tab != 0) << tab;
  }
  EXPECT_EQ(m->version->text(), MenuManager::versionText());
  // rfind with start position 0 can match only at the beginning, which makes this a test for the
  // prefix.
  EXPECT_EQ(m->version->text().rfind("Version: ", 0), 0u);
}

TEST_F(MenuManagerTest, HowToPlayWrapsAroundItsEightPages) {
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  m->changeTab(MenuManager::kHowToPlayTab);
  // Pages are counted from 0 inside and from 1 on screen: currentPage 7 is shown as "8/8", and its
  // text has the key "howtoplay7".
  EXPECT_EQ(m->pageNum->text(), "1/8");
  // One step back from page 0 would be -1 and has to wrap to 7; one step on from 7 wraps to 0.
  m->toNextPage(-1);
  EXPECT_EQ(m->currentPage, 7);
  EXPECT_EQ(m->pageNum->text(), "8/8") << "back from page 1";
  step(3);
  EXPECT_EQ(m->htpTxt->text(), en("UI", "howtoplay7"));
  m->toNextPage(1);
  EXPECT_EQ(m->pageNum->text(), "1/8") << "on from page 8";
  // Collects the pictures by pointer. Two pages sharing a sprite would leave fewer than eight
  // entries.
  std::set<const engine::Sprite*> pictures;
  for (int page = 0; page < 8; ++page) {
    m->disPlayHtpPage(page);
    ASSERT_NE(m->htpImg->sprite, nullptr) << page;
    pictures.insert(m->htpImg->sprite.get());
  }
  EXPECT_EQ(pictures.size(), 8u) << "a picture of its own on every page";
}

TEST_F(MenuManagerTest, TheCreditsAreTheCreatorsABlankLineAndTheAssets) {
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  m->changeTab(MenuManager::kCreditsTab);
  // The text stays empty until its lookup has arrived; after 20 frames the comparison below
  // reports what is there.
  for (int n = 0; n < 20 && m->creditTxt->text().empty(); ++n) step(1);
  EXPECT_EQ(m->creditTxt->text(), en("UI", "creator") + "\n\n" + en("UI", "asset"));
}

TEST_F(MenuManagerTest, ThreeEmptySlotsShowTheirMarkersAndOfferOnlyANewCharacter) {
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(openSlots(*m));
  // Fatal, because the loop reads three cards by position.
  ASSERT_EQ(m->saveSlot.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    charForShow* card = m->saveSlot[static_cast<size_t>(k)].get();
    EXPECT_TRUE(card->emptySlot->activeSelf()) << k;
    EXPECT_FALSE(card->nametxt->gameObject().activeSelf()) << k;
    EXPECT_FALSE(card->getChar()) << k;
    // Slots are counted from 0, in the folder names as well: the third card belongs to "save2".
    EXPECT_EQ(card->getSaveString(), "save" + std::to_string(k));
  }
  EXPECT_EQ(m->currentSaveString, "save0") << "slot 0 is selected first";
  // Child 1 of the panel is the main action, which changes its label with the slot, and child 2
  // deletes. Without a character there is nothing to delete, so child 2 stays hidden.
  EXPECT_TRUE(shown(*m, 1));
  EXPECT_EQ(label(*m, 1), en("UI", "addchar"));
  EXPECT_FALSE(shown(*m, 2));
  EXPECT_FALSE(shown(*m, 3));
}

TEST_F(MenuManagerTest, AFilledSlotShowsItsDressedCharacterAndOffersToPlayOrDelete) {
  // The slot in the middle is filled, so a card that read the wrong folder would show up in its
  // neighbour.
  storeSlot("save1", "Mei", 42, bodyTraits(2, 1, 1, 3, 40, 20, 60));
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(openSlots(*m));
  charForShow* card = m->saveSlot[1].get();
  ASSERT_TRUE(card->getChar());
  EXPECT_FALSE(card->emptySlot->activeSelf());
  EXPECT_EQ(card->nametxt->text(), "Lv42 Mei");
  // The grade is the level divided by 20: armour level 40 gives 2, and the leg's level 20 gives 1.
  // The last argument of getDressed chooses the part, 0 for the body and 1 for the leg.
  EXPECT_EQ(card->Body, everythingDatabase::getDressed(2, true, 0)) << "armour level 40: grade 2";
  EXPECT_EQ(card->Leg, everythingDatabase::getDressed(1, true, 1));
  EXPECT_EQ(card->Hair, everythingDatabase::getFace(2, true, 1));
  EXPECT_TRUE(m->saveSlot[0]->emptySlot->activeSelf());

  // Selecting the filled slot has to swap the label of button 1 and bring up the delete button;
  // the return to slot 0 below has to undo it.
  m->changeSaveSlotSelect(1);
  EXPECT_EQ(m->currentSaveString, "save1");
  EXPECT_EQ(label(*m, 1), en("UI", "enterplay"));
  EXPECT_TRUE(shown(*m, 2));
  EXPECT_EQ(label(*m, 2), en("UI", "deletesave"));
  EXPECT_FALSE(shown(*m, 3));
  // The keyboard: 1 selects slot 0 again, which offers only a new character.
  testing_support::pressKeyOnce(engine, engine::Key::alpha1, [this] { step(1); });
  // Key 1 stands for slot 0, as the keys count from 1 and the slots from 0.
  EXPECT_EQ(m->currentSaveString, "save0");
  EXPECT_FALSE(shown(*m, 2));
}

TEST_F(MenuManagerTest, DeletingASlotAsksWithItsLevelAndNameThenRemovesItsFolderAndSelectsSlotZero) {
  storeSlot("save2", "Bai Lu", 7, bodyTraits(0, 0, 0, 0, 0, 0, 0));
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(openSlots(*m));
  m->changeSaveSlotSelect(2);
  // Pressed through the button itself, so the test also covers that the button is wired to the
  // question.
  m->ButtonPanel->child(2)->get<engine::ui::Button>()->press();
  notification* note = nullptr;
  // The note is created some frames after the press. The loop ends at the first one found, or
  // after 20 frames with note still null.
  for (int n = 0; n < 20 && !note; ++n) {
    step(1);
    note = everythingDatabase::i->canvas->noteHolder->getInChildren<notification>();
  }
  ASSERT_NE(note, nullptr) << "the delete question";
  step(3);
  // The question names the character in the same form as the card, level first, so the player can
  // tell which slot is about to go.
  EXPECT_EQ(note->shownText(), en("UI", "suredelete") + " Lv7 Bai Lu");
  // Asking must not delete anything yet; the folder goes only after the press on the note's button
  // below.
  EXPECT_TRUE(std::filesystem::exists(engine::DataFolder::path() / "save2"));
  note->allButtonParent->child(2)->get<engine::ui::Button>()->press();
  // Deleting loads the slots again. Their cards may be read only after that, so the test waits
  // just as it does on first opening the tab.
  ASSERT_TRUE(testing_support::untilSlotsShown([this] { step(1); }));
  EXPECT_FALSE(std::filesystem::exists(engine::DataFolder::path() / "save2"));
  // Slot 2 was selected when it was deleted, and the selection must not stay on a folder that is
  // gone.
  EXPECT_EQ(m->currentSaveString, "save0");
  EXPECT_FALSE(m->saveSlot[2]->getChar()) << "the reloaded slot is empty";
  EXPECT_TRUE(m->saveSlot[2]->emptySlot->activeSelf());
}

TEST_F(MenuManagerTest, TheOverlayBlocksTheKeysWhileTheSlotsLoad) {
  // Slot 2 holds a character and is not the slot selected by default, so a key that slipped
  // through would be visible in currentSaveString.
  storeSlot("save2", "Bai Lu", 7, bodyTraits(0, 0, 0, 0, 0, 0, 0));
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  // Calls changeTab directly, because openSlots would wait until the loading is over and the
  // moment under test would have passed.
  m->changeTab(MenuManager::kSlotsTab);
  EXPECT_TRUE(m->slotsLoading());
  EXPECT_TRUE(m->disableUIPanel->activeSelf());
  // 3 pressed while the slots load selects nothing.
  testing_support::pressKeyOnce(engine, engine::Key::alpha3, [this] { step(1); });
  ASSERT_TRUE(testing_support::untilSlotsShown([this] { step(1); }));
  EXPECT_FALSE(m->disableUIPanel->activeSelf());
  // Checked after the loading too: the early key was neither acted on nor kept for later.
  EXPECT_EQ(m->currentSaveString, "save0");
  // The same key works now, which shows that the overlay was what held it back.
  testing_support::pressKeyOnce(engine, engine::Key::alpha3, [this] { step(1); });
  EXPECT_EQ(m->currentSaveString, "save2");
}

// The game as a player meets it: the title, Enter for the slots with a
// stored character's animated card beside two empty ones, Enter on
// "enterplay" continues that game in its own world. Set CULTIVATION_ART_DIR
// for the pictures "menutitle.png" and "menuslots.png".
TEST_F(MenuManagerTest, EnterPlayContinuesAStoredSlotFromItsAnimatedCard) {
  storeSlot("save0", "Mei", 42, bodyTraits(2, 1, 1, 3, 40, 20, 60));
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  step(400);  // the intro's veil is gone
  keep("menutitle.png");
  // On the title, Enter opens the slots. Slot 0 is selected first and is the filled one, so the
  // second Enter further down continues that game.
  testing_support::pressKeyOnce(engine, engine::Key::enter, [this] { step(1); });
  ASSERT_TRUE(testing_support::untilSlotsShown([this] { step(1); }));
  charForShow* card = m->saveSlot[0].get();
  // Gathers the different body frames seen over 60 steps, leaving out moments without a sprite.
  // More than one means that the animation runs.
  std::set<const engine::Sprite*> bodies;
  for (int n = 0; n < 60; ++n) {
    step(1);
    if (card->body->sprite) bodies.insert(card->body->sprite.get());
  }
  keep("menuslots.png");
  // Has to be checked before the next loop, which removes the character's own frames from the set.
  EXPECT_GT(bodies.size(), 1u) << "the card's figure moves";
  // Whatever remains after this belongs to some other sheet, for example an animation's
  // placeholder that was drawn without being swapped.
  for (const engine::SpritePtr& s : card->Body) bodies.erase(s.get());
  EXPECT_TRUE(bodies.empty()) << "every body frame shown is one of the character's own sheet";
  EXPECT_NE(card->head->sprite, nullptr);
  // A blank or nearly uniform window would have only a few colours.
  std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_GT(colours.size(), 20u);

  testing_support::pressKeyOnce(engine, engine::Key::enter, [this] { step(1); });
  everythingDatabase* db = everythingDatabase::i;
  // The map is asked about its loading only once mapLoaded is set, since the condition stops at
  // its first false part. The loop gives up after 400 steps, and the assertion below reports it.
  for (int n = 0; n < 400 && !(db->mapLoaded && !db->map->isLoading()); ++n) step(1);
  ASSERT_TRUE(db->mapLoaded);
  EXPECT_EQ(titleMenu(), nullptr) << "the menu is gone";
  EXPECT_NE(db->getPlayer(), nullptr);
  EXPECT_EQ(db->saveLoad->currentSave, "save0") << "the chosen slot is the one in use";
}

// ---- The settings and the preview card on their own ---------------------------------

class MenuSettingsTest : public testing_support::EngineTest {
 protected:
  // Creates the central object on the first call and returns the existing one afterwards, so a
  // test can call it without ending up with two.
  everythingDatabase* central() {
    if (!everythingDatabase::i) scene().createObject("everythingDatabase")->add<everythingDatabase>();
    return everythingDatabase::i;
  }
};

TEST_F(MenuSettingsTest, InitSettingStoresDefaultsOnlyWhereNothingIsStored) {
  engine::Preferences& prefs = engine->preferences();
  // A stored 0 is a choice of the player and differs from the default of 1, so it tells "stored as
  // off" apart from "not stored".
  prefs.setInt("light", 0);
  prefs.setInt("volume", 80);
  MenuManager::initSetting();
  EXPECT_EQ(prefs.getInt("light", -9), 0) << "a stored 0 stays";
  EXPECT_EQ(prefs.getInt("volume", -9), 80);
  // The fallback -9 is no default of the menu. Reading it here would mean that initSetting had
  // stored nothing under the key.
  EXPECT_EQ(prefs.getInt("weather", -9), 0);
  EXPECT_EQ(prefs.getInt("sfx", -9), 50);
  EXPECT_EQ(prefs.getInt("interact", -9), 50);
  EXPECT_EQ(prefs.getInt("background", -9), 1);
  // Removing the key shows the other side: the second call fills the gap with 1.
  prefs.deleteKey("light");
  MenuManager::initSetting();
  EXPECT_EQ(prefs.getInt("light", -9), 1) << "an absent light is on";
}

TEST_F(MenuSettingsTest, LoadSettingsCopiesTheStoredSettingsIntoTheCentralObject) {
  everythingDatabase* db = central();
  engine::Preferences& prefs = engine->preferences();
  // Most values differ from what an absent key gives, for instance light 0 where the default is
  // on, so a setting that was not copied is noticed. The 2 for reactpop tests that a flag compares
  // with 1 and does not take any non-zero number as on.
  for (const auto& [key, value] : {std::pair{"weather", 3}, {"light", 0}, {"background", 0}, {"controllert", 1},
                                   {"dmgpop", 0}, {"drainpop", 1}, {"reactpop", 2}, {"criton", 0}, {"dodgeon", 1},
                                   {"expon", 0}})
    prefs.setInt(key, value);
  MenuManager::loadSettings();
  EXPECT_EQ(db->weatherOn, 3);
  EXPECT_FALSE(db->lightOn);
  EXPECT_FALSE(db->backOn);
  EXPECT_EQ(db->controllerType, 1);
  EXPECT_FALSE(db->dmgpopup);
  EXPECT_TRUE(db->drainpopup);
  EXPECT_FALSE(db->reactpopup) << "only 1 is on";
  EXPECT_FALSE(db->criton);
  EXPECT_TRUE(db->dodgeon);
  EXPECT_FALSE(db->expon);
  // With these keys gone the second load must fall back to defaults and not keep the values copied
  // before: flags on, weather 0 and controller type -1.
  for (const char* key : {"weather", "light", "background", "controllert", "dmgpop", "expon"}) prefs.deleteKey(key);
  MenuManager::loadSettings();
  EXPECT_EQ(db->weatherOn, 0);
  EXPECT_TRUE(db->lightOn);
  EXPECT_TRUE(db->backOn);
  EXPECT_EQ(db->controllerType, -1);
  EXPECT_TRUE(db->dmgpopup);
  EXPECT_TRUE(db->expon);
}

// Each frame is an object of its own named by prefix and number, such as "body3". Comparing
// pointers therefore tells frame 3 of the body from frame 3 of the leg.
engine::SpriteSheet namedSheet(const std::string& prefix, int count) {
  engine::SpriteSheet sheet;
  for (int n = 0; n < count; ++n) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = prefix + std::to_string(n);
    sheet.push_back(s);
  }
  return sheet;
}

engine::SpritePtr placeholder(int frame) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = std::to_string(frame);
  return s;
}

// The placeholder goes into the SpriteRenderer beside the image, where lateUpdate reads it; the
// swapped frame then appears in the image's sprite. Keeping the two apart lets the tests set one
// and check the other.
void putPlaceholder(engine::ui::Image& part, engine::SpritePtr s) { part.gameObject().get<engine::SpriteRenderer>()->sprite = std::move(s); }

// Covers the swap from start to end on a bare card: not dressed, dressed, a part without a
// placeholder, a frame outside the sheet, and a card that is only on display.
TEST_F(MenuSettingsTest, TheCardShowsTheCharactersOwnFrameOfEveryNumberedPlaceholder) {
  engine::GameObject* holder = scene().createObject("holder");
  charForShow* card = charForShow::create(*holder, "card");
  // Six frames are numbered 0 to 5, so placeholder 9 further down has no match.
  card->Body = namedSheet("body", 6);
  card->Leg = namedSheet("leg", 6);
  card->Sword = namedSheet("sword", 6);
  card->Head = namedSheet("head", 6);
  card->Access = namedSheet("acess", 6);
  card->Hair = namedSheet("hair", 6);
  card->Eyes = namedSheet("eyes", 6);
  putPlaceholder(*card->body, placeholder(3));
  putPlaceholder(*card->leg, placeholder(4));
  putPlaceholder(*card->head, placeholder(2));
  card->lateUpdate();
  EXPECT_EQ(card->body->sprite, nullptr) << "nothing swaps before the card is dressed";
  // allSet stands for a dressed card. Before it is set, the body stayed empty although a sheet and
  // a placeholder were both there.
  card->allSet = true;
  card->lateUpdate();
  EXPECT_EQ(card->body->sprite, card->Body[3]);
  EXPECT_EQ(card->leg->sprite, card->Leg[4]);
  EXPECT_EQ(card->sword->sprite, nullptr) << "a sword without a placeholder shows nothing";
  // Switched off as well as emptied, because an enabled image without a sprite would be drawn as a
  // plain box.
  EXPECT_FALSE(card->sword->enabled());
  EXPECT_EQ(card->head->sprite, card->Head[2]);
  // Accessory, hair and eyes got no placeholder of their own. They take frame 2 from the head,
  // which keeps the face in step with it.
  EXPECT_EQ(card->acess->sprite, card->Access[2]) << "the face follows the head's frame";
  EXPECT_EQ(card->hair->sprite, card->Hair[2]);
  EXPECT_EQ(card->eyes->sprite, card->Eyes[2]);
  putPlaceholder(*card->sword, placeholder(5));
  putPlaceholder(*card->body, placeholder(9));  // a frame the sheet lacks
  card->lateUpdate();
  EXPECT_EQ(card->sword->sprite, card->Sword[5]);
  // The image that was switched off comes back as soon as its placeholder exists, so a missing
  // frame has no lasting effect.
  EXPECT_TRUE(card->sword->enabled());
  EXPECT_EQ(card->body->sprite, nullptr);
  EXPECT_FALSE(card->body->enabled()) << "no plain box for a missing frame";
  // A display card swaps without being dressed.
  card->allSet = false;
  // Either flag is enough for the swap: allSet has just been cleared, and onDisplay alone brings
  // body frame 1.
  card->onDisplay = true;
  putPlaceholder(*card->body, placeholder(1));
  card->lateUpdate();
  EXPECT_EQ(card->body->sprite, card->Body[1]);
}

TEST_F(MenuSettingsTest, TheSwordLightTakesTheLevelColourWhileTheLightSettingIsOn) {
  engine::GameObject* holder = scene().createObject("holder");
  charForShow* card = charForShow::create(*holder, "card");
  struct Case {
    int light;
    int gender;
    int swordLv;
    const char* controller;
  };
  // The first two cases differ in gender and sword level with the light on; the third repeats the
  // first with the light off.
  const Case cases[] = {{1, 1, 0, "Male"}, {1, 0, 45, "Female"}, {0, 1, 0, "Male"}};
  for (const Case& c : cases) {
    // Stored before the call, because changeCloth reads the setting; no frame is stepped in
    // between.
    engine->preferences().setInt("light", c.light);
    card->changeCloth(c.gender, 20, 0, c.swordLv);
    EXPECT_EQ(card->swordLight->gameObject().activeSelf(), c.light == 1) << c.light;
    // With the light off its object is inactive, so its colour does not matter and is not
    // compared.
    if (c.light) {
      const engine::Color expected = StaticTool::stringToColor(StaticTool::getStringLvColor(c.swordLv));
      EXPECT_FLOAT_EQ(card->swordLight->color.r, expected.r) << c.swordLv;
      EXPECT_FLOAT_EQ(card->swordLight->color.g, expected.g) << c.swordLv;
      EXPECT_FLOAT_EQ(card->swordLight->color.b, expected.b) << c.swordLv;
    }
    EXPECT_EQ(card->controllerPath, std::string("MAINANIMATION/OfficialANIM/Animator/forShow/") + c.controller + "/show");
    EXPECT_NE(card->anim->controller(), nullptr);
    // Armour level 20 divided by 20 gives grade 1. The sword goes by the same rule in whole
    // numbers, so level 45 gives 2.
    EXPECT_EQ(card->Body, everythingDatabase::getDressed(1, c.gender == 1, 0));
    EXPECT_EQ(card->Sword, everythingDatabase::getDressed(c.swordLv / 20, c.gender == 1, 2));
  }
  // Guards the test itself: if both levels had the same colour, a light that ignored the level
  // would pass.
  EXPECT_NE(StaticTool::getStringLvColor(0), StaticTool::getStringLvColor(45)) << "the cases tell the colours apart";
}

// Types 0, 1 and 2 fill the three sheets of the face. Type 3 must change nothing, which is why it
// brings a different sheet that would be noticed in any of them.
TEST_F(MenuSettingsTest, OnlyEyesHairAndAccessoryChangeByType) {
  engine::GameObject* holder = scene().createObject("holder");
  charForShow* card = charForShow::create(*holder, "card");
  const engine::SpriteSheet sheet = namedSheet("x", 2);
  card->changeAppearance(0, sheet);
  card->changeAppearance(1, sheet);
  card->changeAppearance(2, sheet);
  card->changeAppearance(3, namedSheet("y", 1));
  EXPECT_EQ(card->Eyes, sheet);
  EXPECT_EQ(card->Hair, sheet);
  EXPECT_EQ(card->Access, sheet);
  EXPECT_TRUE(card->Body.empty());
  // A card without a character can still be selected, as the player needs to choose an empty slot
  // to create one.
  EXPECT_TRUE(card->setOnSelected()) << "an empty card";
}

}  // namespace
