/*
 * Drives a canvasManager in a small scene whose panels come from templates registered under test
 * addresses, so that each step of opening and closing can be counted. A dependent panel's code
 * goes onto panelTypeList when it is asked for, the panel itself is built some frames later, and
 * its removal pops the code; onUI, offUI and the blocker follow that stack. Stand-alone panels,
 * notes and error reports are checked apart from it. Since building and destroying take effect in
 * later frames, the tests run frames before they look at the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Templates.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "panels/CanvasDefaultSetter.h"
#include "panels/canvasDependance.h"
#include "panels/giveStealManager.h"
#include "panels/canvasNonDependency.h"
#include "panels/notification.h"
#include "support/StartupSupport.h"
#include "support/TestSupport.h"
#include "toolbox/SoundManager.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/taskv2.h"

namespace {

using Lines = std::vector<std::string>;

// A dependent panel that tells what was done to it, in order.
template <class Base>
class Recording : public Base {
 public:
  // Points to the fixture's list and is not owned. The template has to set it before the panel is
  // opened, as openDependency() uses it without a check.
  Lines* record = nullptr;
  void openDependency(const std::vector<shopItem>& shop) override {
    // Notes whether the canvas was already there at the call, which shows that binding comes
    // before opening. A panel of code 7 with two items gives "bound 7 open 2". Base is a template
    // parameter, so its members need `this->`.
    record->push_back(std::string(this->canvas ? "bound " : "unbound ") + std::to_string(this->panelType) + " open " +
                      std::to_string(shop.size()));
  }
};

class canvasManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    canvasObject = scene().createObject("Canvas");
    ui = canvasObject->add<canvasManager>();
    ui->learnAddress = "TEST/learn";
    ui->stealAddress = "TEST/steal";
    // No template is registered under this address, which makes the shop the panel whose loading
    // fails.
    ui->shopAddress = "TEST/missing";
    auto& templates = engine::TemplateRegistry::shared();
    templates.add("TEST/learn", [this](engine::GameObject* parent) {
      // Counts the panels really built, so a test can tell a second request from a second panel.
      ++built;
      engine::GameObject* panel = engine::GameObject::create("learnpanel", parent);
      panel->add<Recording<canvasDependance>>()->record = &record;
      return panel;
    });
    templates.add("TEST/steal", [this](engine::GameObject* parent) {
      ++built;
      engine::GameObject* panel = engine::GameObject::create("stealpanel", parent);
      // One template carries both parts, and the code that was asked for decides which of them is
      // bound.
      panel->add<Recording<giveManager>>()->record = &record;
      panel->add<Recording<stealManager>>()->record = &record;
      return panel;
    });
    for (int code = 0; code <= 4; ++code) {
      const std::string address = "TEST/alone" + std::to_string(code);
      // The code is captured by value, because the template runs long after this turn of the loop
      // has ended.
      templates.add(address, [code](engine::GameObject* parent) {
        engine::GameObject* panel = engine::GameObject::create("alone" + std::to_string(code), parent);
        panel->add<canvasNonDependency>()->nonDependencyType = code;
        return panel;
      });
    }
    ui->eventUIAddress = "TEST/alone0";
    ui->mainMenu = "TEST/alone1";
    ui->rebornMenu = "TEST/alone2";
    ui->playerdieManager = "TEST/alone3";
    ui->tutorialManager = "TEST/alone4";
    ui->onUI.subscribe(this, "count", [this] { ++ons; });
    ui->offUI.subscribe(this, "count", [this] { ++offs; });
    frames(1);
  }
  void TearDown() override {
    // The registry is shared and outlives the fixture, while two of the templates hold `this`.
    // They must be removed before the fixture is gone, or a later build would use a dead object.
    for (const char* t : {"TEST/learn", "TEST/steal", "TEST/alone0", "TEST/alone1", "TEST/alone2", "TEST/alone3",
                          "TEST/alone4"})
      engine::TemplateRegistry::shared().remove(t);
    EngineTest::TearDown();
  }
  // A blocker that does not exist counts as not shown.
  bool blockerShown() const { return ui->DontTouchPanel && ui->DontTouchPanel->activeSelf(); }
  engine::GameObject* named(const std::string& name) const {
    // Skips objects marked for destruction, which can still be in the tree until the frame that
    // removes them.
    return canvasObject->findInTree([&name](engine::GameObject& o) { return o.name == name && !o.isDestroying(); });
  }

  engine::GameObject* canvasObject = nullptr;
  canvasManager* ui = nullptr;
  Lines record;
  int built = 0;
  int ons = 0;
  int offs = 0;
};

// Follows the stack through [0], [0, 2], [0] and empty. onUI comes with the first code only and
// offUI with the last pop, so a panel closing above another does not unlock the screen.
TEST_F(canvasManagerTest, TheStackRaisesOnUIOnceAndOffUIWhenTheLastCodeLeaves) {
  ui->setPanelType(0);
  ui->setPanelType(2);
  EXPECT_EQ(ui->getCurrentPanel(), 2);
  EXPECT_EQ(ons, 1);
  EXPECT_TRUE(blockerShown());
  ui->setPanelType(-1);
  EXPECT_EQ(ui->getCurrentPanel(), 0);
  EXPECT_EQ(offs, 0);
  // The request to turn the interface off is ignored as long as the stack holds a code.
  ui->setUIBOOL(false);  // a code is still stacked
  EXPECT_TRUE(ui->getUIOn());
  EXPECT_EQ(offs, 0);
  ui->setPanelType(-1);
  EXPECT_EQ(ui->getCurrentPanel(), -1);
  EXPECT_EQ(offs, 1);
  EXPECT_FALSE(blockerShown());
  ui->setUIBOOL(false);
  EXPECT_EQ(offs, 2) << "off again raises offUI again";
  EXPECT_FALSE(blockerShown());
}

// The outcome depends on the build: with NDEBUG the pop is logged and changes nothing, without it
// the process ends.
TEST_F(canvasManagerTest, PoppingAnEmptyStackIsRefused) {
#ifdef NDEBUG
  engine::LogCapture log;
  ui->setPanelType(-1);
  EXPECT_EQ(log.count("popped while empty"), 1);
  EXPECT_EQ(ui->getCurrentPanel(), -1);
  EXPECT_EQ(offs, 0);
#else
  // In this style the child starts the test program anew and runs this test up to the death
  // statement, which is why the fixture is set up a second time.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The dying child runs the fixture again, with a data folder of its own,
  // and ends without its destructors: it removes that folder first.
  EXPECT_DEATH(
      {
        std::error_code ignored;
        std::filesystem::remove_all(folder.path(), ignored);
        ui->setPanelType(-1);
      },
      "");
#endif
}

TEST_F(canvasManagerTest, ADependentPanelOpensOnceIsBoundThenOpenedThenTheActionRuns) {
  const std::vector<shopItem> lots{shopItem(false, nullptr, -1), shopItem(false, nullptr, -1)};
  ui->openDependency(canvasManager::kLearn, lots, [this] { record.push_back("action"); });
  // A second request for a code that is already open is dropped whole: it adds no code, builds no
  // panel, and its action does not run.
  ui->openDependency(canvasManager::kLearn, lots, [this] { record.push_back("second action"); });
  EXPECT_EQ(ui->panelTypeList, (std::vector<int>{canvasManager::kLearn}));
  // The panel is built in a later frame, though its code is already on the stack.
  frames(2);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(record, (Lines{"bound 7 open 2", "action"}));
  engine::GameObject* panel = named("learnpanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parent(), ui->dependenceParent.get());

  // Its removal forgets the code, lets go of the template and pops once.
  engine::GameObject::destroy(panel);
  frames(1);
  EXPECT_TRUE(ui->dependencyOpenArray.empty());
  EXPECT_TRUE(ui->panelTypeList.empty());
  EXPECT_EQ(offs, 1);
  ui->openDependency(canvasManager::kLearn);
  EXPECT_EQ(ui->getCurrentPanel(), canvasManager::kLearn) << "the code opens again";
}

TEST_F(canvasManagerTest, GiveAndStealTakeTheirOwnPartOfTheOneTemplate) {
  ui->openDependency(canvasManager::kGive);
  frames(2);
  ui->openDependency(canvasManager::kSteal);
  frames(2);
  EXPECT_EQ(built, 2);
  std::vector<engine::GameObject*> panels;
  // Both panels carry the template's name, so they are collected by walking the tree, and the one
  // opened first comes first.
  canvasObject->forEachInTree([&panels](engine::GameObject& o) {
    if (o.name == "stealpanel") panels.push_back(&o);
  });
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0]->get<giveManager>()->panelType, canvasManager::kGive);
  // The part that was not asked for keeps an empty canvas, so it has no binding through which it
  // could pop a code when the panel goes.
  EXPECT_FALSE(panels[0]->get<stealManager>()->canvas);
  EXPECT_EQ(panels[1]->get<stealManager>()->panelType, canvasManager::kSteal);
  EXPECT_FALSE(panels[1]->get<giveManager>()->canvas);
  EXPECT_EQ(ui->panelTypeList, (std::vector<int>{canvasManager::kGive, canvasManager::kSteal}));
}

TEST_F(canvasManagerTest, AnUnboundPanelLeavesTheStackAlone) {
  ui->setPanelType(0);
  engine::GameObject* loose = engine::GameObject::create("loose", canvasObject);
  // The panel has the same code as the one on the stack but no canvas. If it popped by its code
  // alone, its destruction would take away an entry that belongs to another panel.
  loose->add<canvasDependance>()->panelType = 0;
  engine::GameObject::destroy(loose);
  frames(1);
  EXPECT_EQ(ui->panelTypeList, (std::vector<int>{0}));
}

TEST_F(canvasManagerTest, AFailedTemplateUndoesTheOpeningAndIsReported) {
  engine::LogCapture log;
  ui->openDependency(canvasManager::kShop);
  // The screen is locked from the request on, before the template is known to be missing, so the
  // failure has to undo the lock as well as the two lists.
  EXPECT_TRUE(ui->getUIOn());
  frames(2);
  EXPECT_TRUE(ui->panelTypeList.empty());
  EXPECT_TRUE(ui->dependencyOpenArray.empty());
  EXPECT_FALSE(ui->getUIOn()) << "the screen is not left locked";
  EXPECT_FALSE(blockerShown());
  EXPECT_NE(ui->errorReportText().find("TEST/missing"), std::string::npos) << ui->errorReportText();
  // Works only if the failure removed the code from dependencyOpenArray; a code left there would
  // make this request look like a second one.
  ui->openDependency(canvasManager::kShop);
  EXPECT_EQ(ui->getCurrentPanel(), canvasManager::kShop) << "the code opens again";
}

TEST_F(canvasManagerTest, StandAlonePanelsAndNotesStandBesideTheStack) {
  // Each of the five codes leads to its own address set in the fixture, and the panel's name
  // carries the code back.
  for (int code = 0; code <= 4; ++code) ui->openNonDependency(code);
  frames(2);
  for (int code = 0; code <= 4; ++code) {
    engine::GameObject* panel = named("alone" + std::to_string(code));
    ASSERT_NE(panel, nullptr) << code;
    EXPECT_EQ(panel->parent(), ui->nonDependenceParent.get());
  }
  EXPECT_TRUE(ui->panelTypeList.empty());
  EXPECT_FALSE(ui->getUIOn());
  EXPECT_EQ(ons, 0);

  int handed = 0;
  for (const char* key : {"confirm", "close"})
    ui->setNote([&handed, key](notification& n) {
      ++handed;
      n.setInform(key);
    });
  frames(2);
  EXPECT_EQ(handed, 2);
  ASSERT_EQ(ui->noteHolder->childCount(), 2);
  notification* first = ui->noteHolder->child(0)->get<notification>();
  ASSERT_NE(first, nullptr);
  // The key "confirm" is looked up in the text tables, so the note shows the word and not the key.
  EXPECT_EQ(first->shownText(), "Confirm");
  first->close();
  frames(1);
  EXPECT_EQ(ui->noteHolder->childCount(), 1) << "each note closes on its own";
}

TEST_F(canvasManagerTest, ErrorReportsAccumulate) {
  // Reports are joined with no separator: the first one's trace "at a" runs straight into the
  // second one's title "Saving".
  ui->setErrorNote("first", "Loading", "at a");
  ui->setErrorNote("second", "Saving", "at b");
  EXPECT_EQ(ui->errorReportText(),
            "Loading\nfirst\n====== STACK TRACE:at aSaving\nsecond\n====== STACK TRACE:at b");
  EXPECT_TRUE(named("ERRORREPORT")->activeSelf());
}

TEST_F(canvasManagerTest, DoNotDisturb) {
  NpcManager* npcs = scene().createObject("npcs")->add<NpcManager>();
  engine::GameObject* row = scene().createObject("botherRow", canvasObject);
  // The tick is a child of the button, but the label sits beside the button in the row.
  ui->botherButton = scene().createObject("bother", row);
  engine::GameObject* tick = scene().createObject("tick", ui->botherButton.get());
  engine::ui::Text* label = engine::ui::createText(row, "label", "", 12);
  struct Expect {
    const char* label;
    bool tick;
    int interact;
  };
  // Runs a frame first and then compares the three places that must agree: label, tick and the
  // stored "interact" value.
  const auto check = [&](const Expect& e) {
    frames(1);
    EXPECT_EQ(label->text(), e.label);
    EXPECT_EQ(tick->activeSelf(), e.tick);
    EXPECT_EQ(engine->preferences().getInt("interact", -1), e.interact);
  };
  (void)npcs;
  // With nothing stored yet, the setting comes up as "Talk to me" and writes 50. Each tickBother()
  // then switches between 50 and 0.
  ui->setTickBother();
  check({"Talk to me", true, 50});
  ui->tickBother();
  check({"Do not disturb", false, 0});
  EXPECT_EQ(engine->preferences().getInt("bother", -1), 0);
  ui->tickBother();
  check({"Talk to me", true, 50});
}

// The third case stores 0 for "lan" and still counts as chosen, so it matters whether a key exists
// and not what it holds.
TEST_F(canvasManagerTest, TheIntroGoesAfterSevenSecondsOnlyOnceBothChoicesAreStored) {
  struct Case {
    bool lan;
    bool controller;
    bool gone;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
    // Clears what the case before stored, which would otherwise count as a choice made.
    engine->preferences().deleteAll();
    if (c.lan) engine->preferences().setInt("lan", 0);
    if (c.controller) engine->preferences().setInt("controllert", 1);
    ui->openIntro.reset();
    engine::GameObject* runner = scene().createObject("runner");
    auto* owner = runner->add<engine::Component>();
    // The intro is a routine and needs a component to run it. It has created the intro by the time
    // startRoutine() returns, as the check right after relies on.
    owner->startRoutine(ui->openINTRO());
    ASSERT_TRUE(ui->openIntro);
    engine::GameObject* intro = ui->openIntro.get();
    EXPECT_TRUE(intro->get<engine::Animator>()->isInState("openScene", 0));
    // 69 frames of 0.1 s stop at 6.9 s, just short of the seven seconds, and the two after them
    // reach 7.1 s. The margin keeps float rounding from deciding the result.
    frames(69, 0.1f);
    EXPECT_TRUE(ui->openIntro) << "6.9 s";
    frames(2, 0.1f);
    EXPECT_EQ(!ui->openIntro, c.gone) << c.lan << c.controller;
    // In the cases where the intro stays, it is removed by hand so that the next case starts
    // without it.
    if (engine::GameObject* left = ui->openIntro.get()) engine::GameObject::destroy(left);
    engine::GameObject::destroy(runner);
    frames(1);
  }
}

TEST_F(canvasManagerTest, HeadersAndPanelButtons) {
  engine::GameObject* header = scene().createObject("header", canvasObject);
  std::vector<engine::ui::Text*> captions;
  for (int n = 0; n < 13; ++n) {
    engine::ui::Button* b = engine::ui::createButton(header, "tab" + std::to_string(n), "", {10, 10}, {});
    captions.push_back(b->gameObject().child(0)->get<engine::ui::Text>());
  }
  ui->charButtonHeader = header;
  ui->setPanelType(0);
  ui->updateUIHeader();
  frames(1);
  EXPECT_EQ(captions[0]->text(), "Character");
  EXPECT_EQ(captions[12]->fontSize, canvasManager::kHeaderFontSize);
  EXPECT_NE(captions[5]->text(), "") << "the player's pet tab";
  // Empties the captions first, so an empty pet caption afterwards shows that the second update
  // did not write it, and not merely that it was blank from the start.
  for (engine::ui::Text* t : captions) t->setText("");
  ui->setPanelType(1);
  ui->updateUIHeader();
  frames(1);
  EXPECT_NE(captions[0]->text(), "");
  EXPECT_EQ(captions[5]->text(), "") << "another character's menu has no pet tab";
  EXPECT_NE(captions[9]->text(), "");

  engine::GameObject* bar = scene().createObject("bar", canvasObject);
  // Button numbers are offset by one from the children: child 0 is not a numbered button, so
  // button 1 is child 2.
  for (int n = 0; n < 4; ++n) engine::ui::createButton(bar, "button" + std::to_string(n), "", {10, 10}, {});
  ui->setButtonParent(bar);
  engine::ui::Button* second = bar->child(2)->get<engine::ui::Button>();
  // Two old handlers and a hidden object stand for earlier use of the button. Enabling it must
  // drop both handlers, or one click would run old actions too, and must show it again.
  second->onClick.addListener([] {});
  second->onClick.addListener([] {});
  bar->child(2)->setActive(false);
  int pressed = 0;
  ui->enablePanelButton(1, "confirm", [&pressed] { ++pressed; }, 1);
  frames(1);
  EXPECT_TRUE(bar->child(2)->activeSelf());
  EXPECT_EQ(bar->child(2)->child(0)->get<engine::ui::Text>()->text(), "Confirm");
  EXPECT_EQ(second->onClick.listenerCount(), SoundManager::i ? 2 : 1) << "one handler (and the click sound)";
  second->onClick.invoke();
  EXPECT_EQ(pressed, 1);
  // Hides the numbered buttons but leaves child 0 of the bar active.
  ui->disablePanelButtons(1);
  EXPECT_TRUE(bar->child(0)->activeSelf());
  for (int n = 1; n < 4; ++n) EXPECT_FALSE(bar->child(n)->activeSelf()) << n;
}

TEST_F(canvasManagerTest, LifeSubscriptionsAreNeverDoubledAndGoWithTheInterface) {
  engine::GameObject* centralObject = scene().createObject("everythingDatabase");
  everythingDatabase* db = centralObject->add<everythingDatabase>();
  MapManager* maps = centralObject->add<MapManager>();
  // The central object takes some frames to start, and the second interface is made only after
  // that, so it finds the events it subscribes to.
  ASSERT_TRUE(testing_support::untilStartedUp([this] { frames(1); }));
  engine::GameObject* second = scene().createObject("Canvas2");
  canvasManager* other = second->add<canvasManager>();
  frames(1);
  other->showHud();
  other->showHud();
  EXPECT_EQ(maps->endMapChange.has(other), true);
  // Counted after both showHud() calls and used as the base line: languagechange() must not add a
  // handler, and the destruction below must take away exactly one.
  const size_t languageHandlers = everythingDatabase::languageChanged.count();
  other->languagechange();
  EXPECT_EQ(everythingDatabase::languageChanged.count(), languageHandlers);

  other->ChestShopButton = scene().createObject("chest", second);
  // Turned on by hand, so that the end of the map change has something to turn off.
  other->setUIBOOL(true);
  db->inEventMap = true;
  db->currentGameEvent = 1;
  maps->endMapChange.raise();
  EXPECT_FALSE(other->ChestShopButton->activeSelf()) << "no chest shop on an event map";
  EXPECT_FALSE(other->getUIOn());
  db->inEventMap = false;
  maps->endMapChange.raise();
  EXPECT_TRUE(other->ChestShopButton->activeSelf());

  engine::GameObject::destroy(second);
  frames(1);
  // A handler left behind would be called on a destroyed interface at the next map change.
  EXPECT_FALSE(maps->endMapChange.has(other));
  EXPECT_FALSE(db->playerReplaced.has(other));
  EXPECT_EQ(everythingDatabase::languageChanged.count(), languageHandlers - 1);
}

TEST_F(canvasManagerTest, CanvasUtilities) {
  for (const char* skipped : {"ATK", "EQUIPEDITEMS", "joystick"}) EXPECT_TRUE(CanvasDefaultSetter::skipsClickSound(skipped));
  EXPECT_FALSE(CanvasDefaultSetter::skipsClickSound("button"));

  struct Factor {
    int lines;
    float factor;
  };
  // The factor falls as the lines grow, from 2.0 for one line to 1.1 at eight, and stays there, as
  // 30 lines show. No lines give 0, so an empty box has no height.
  for (const Factor& f : {Factor{0, 0.0f}, Factor{1, 2.0f}, Factor{2, 1.5f}, Factor{3, 1.3f}, Factor{4, 1.25f},
                          Factor{7, 1.15f}, Factor{8, 1.1f}, Factor{30, 1.1f}})
    EXPECT_FLOAT_EQ(nonCanvasResize::getAdjust(f.lines), f.factor) << f.lines;

  engine::GameObject* tree = scene().createObject("tree", canvasObject);
  engine::ui::Text* plain = engine::ui::createText(tree, "name", "", 12);
  engine::ui::Text* wrapped = engine::ui::createText(tree, "descwrap", "", 12);
  plain->wrap = true;
  wrapped->wrap = true;
  // Turns wrapping off through the tree, but the text named "descwrap" keeps it.
  canvasManager::setFontChildrent(*tree);
  EXPECT_FALSE(plain->wrap);
  EXPECT_TRUE(wrapped->wrap);
}

// The click sound goes on every button of a canvas but the named controls'
// own, once the central object and the sound are there.
TEST_F(canvasManagerTest, TheDefaultSetterGivesClicksButToTheNamedControls) {
  engine::GameObject* sounds = scene().createObject("SoundManager");
  sounds->add<SoundManager>();
  engine::GameObject* central = scene().createObject("everythingDatabase");
  central->add<everythingDatabase>();
  engine::GameObject* canvas = scene().createObject("otherCanvas");
  engine::ui::Button* atk = engine::ui::createButton(canvas, "ATK", "", {10, 10}, {});
  // Sits inside the exempt "ATK" button. Its one listener shows that the exemption goes by the
  // button's own name and does not pass on to children.
  engine::ui::Button* inside = engine::ui::createButton(&atk->gameObject(), "inner", "", {10, 10}, {});
  engine::ui::Button* plain = engine::ui::createButton(canvas, "plain", "", {10, 10}, {});
  canvas->add<CanvasDefaultSetter>();
  // The setter waits for the central object and the sound, so the listeners are there only after
  // some frames.
  frames(3);
  EXPECT_EQ(atk->onClick.listenerCount(), 0);
  EXPECT_EQ(inside->onClick.listenerCount(), 1);
  EXPECT_EQ(plain->onClick.listenerCount(), 1);
}

TEST_F(canvasManagerTest, ASpeechBoxIsAsTallAsItsTextByItsLines) {
  engine::GameObject* box = scene().createObject("speech");
  auto* sprite = box->add<engine::SpriteRenderer>();
  auto* text = scene().createObject("text", box)->add<engine::WorldText>();
  box->add<nonCanvasResize>();
  text->setText("one line");
  frames(1);
  EXPECT_FLOAT_EQ(sprite->size.x, nonCanvasResize::kWidth);
  // One line has the factor 2.0, so the box is twice as tall as its text, while the width is fixed
  // and does not follow the text.
  EXPECT_FLOAT_EQ(sprite->size.y, text->worldSize().y * 2.0f);
}

}  // namespace
