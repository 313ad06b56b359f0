// The screens a new player meets, in a window of each of the two common sizes
// (1280×720 and 960×540), drawn by the software renderer under the dummy
// driver and measured on the drawn frame: the title, character creation,
// the arrival on the first map, the character menu's tabs and the HUD in a
// fight. The pictures are kept under CULTIVATION_ART_DIR when it is set, else
// in "screens" under the folder the tests run in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "characters/EnemyControllerv3.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tween.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/BeginScene.h"
#include "game/MenuManager.h"
#include "game/everythingDatabase.h"
#include "characters/PlayerStats.h"
#include "panels/InnateUI.h"
#include "panels/RebornManager.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "panels/mapOpenHeader.h"
#include "panels/newCharManager.h"
#include "support/ScreenBoxes.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"
#include "support/TitleMenuSupport.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/UILine.h"
#include "ui/canvasManager.h"
#include "world/MapManager.h"
#include "world/PortPanel.h"

namespace {

using testing_support::ScreenBox;

struct screenSize {
  int width;
  int height;
};

std::string sizeName(const screenSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The contrast ratio of two colours (1 to 21), by their relative luminance.
float contrast(engine::Color a, engine::Color b) {
  const auto linear = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  const auto luminance = [&](engine::Color c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::string listed(const std::vector<ScreenBox>& boxes) {
  std::string out;
  for (const ScreenBox& b : boxes) out += "\n  " + b.what + " " + testing_support::describe(b.box);
  return out;
}

class NewPlayerScreensTest : public ::testing::TestWithParam<screenSize> {
 protected:
  void SetUp() override {
    const screenSize s = GetParam();
    engine = std::make_unique<engine::Engine>(testing_support::softwareWindowOptions(folder.path(), s.width, s.height));
    engine::Time::setTargetFrameRate(80);
    ui = std::make_unique<engine::ui::UiSystem>(*engine);
    tweens = std::make_unique<engine::Tweens>(*engine);
    registerScenes(engine->scene());
    ASSERT_TRUE(engine->scene().loadNow(kBeginScene));
    engine->addDrawPass(9000, [this](engine::Renderer& r) { pixels = r.readPixels(); });
  }
  void TearDown() override {
    if (engine) engine->quit();
    tweens.reset();
    ui.reset();
    engine.reset();
  }

  void step(int frames = 1) {
    for (int n = 0; n < frames; ++n) engine->step(1.0f / 50.0f);
  }
  void tap(engine::Key key) { testing_support::pressKeyOnce(*engine, key, [this] { step(); }); }

  void keep(const std::string& name) const {
    if (pixels.empty()) return;
    const char* dir = std::getenv("CULTIVATION_ART_DIR");
    const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : std::filesystem::current_path() / "screens";
    testing_support::savePng(pixels, GetParam().width, GetParam().height, folder / (name + "-" + sizeName(GetParam()) + ".png"));
  }
  engine::Rect screen() const {
    return {0.0f, 0.0f, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  }

  static everythingDatabase* db() { return everythingDatabase::i; }
  static canvasManager* hud() { return db() ? db()->canvas.get() : nullptr; }
  static PlayerControllerv4* player() { return db() ? db()->getPlayer() : nullptr; }

  bool untilTitle() {
    for (int n = 0; n < 400 && !testing_support::titleMenu(); ++n) step();
    step(10);
    return testing_support::titleMenu() != nullptr;
  }
  // Title, Start, the empty slot's "New character": the creation panel.
  newCharManager* openCreation() {
    if (!untilTitle()) return nullptr;
    tap(engine::Key::enter);
    if (!testing_support::untilSlotsShown([this] { step(); })) return nullptr;
    tap(engine::Key::enter);
    step(20);
    return testing_support::shownCreation();
  }
  // Through creation into the first map, up to the frame the map is loaded.
  bool enterFirstMap() {
    if (!openCreation()) return false;
    if (!testing_support::finishCreation("Lan Wei", "Jade Sect")) return false;
    for (int n = 0; n < 2000; ++n) {
      step();
      const everythingDatabase* central = db();
      if (central && central->mapLoaded && !central->map->isLoading() && hud() && !hud()->transitionShown()) return true;
    }
    return false;
  }

  testing_support::TempFolder folder;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::ui::UiSystem> ui;
  std::unique_ptr<engine::Tweens> tweens;
  std::vector<std::uint32_t> pixels;
};

// ---- What the arrival shows --------------------------------------------------------------

// The texts of the arrival now on the screen: the map's banner, the centre
// lines, the exit signs, the narration box.
std::vector<ScreenBox> arrivalTexts(engine::Scene& scene, canvasManager& ui) {
  std::vector<ScreenBox> out;
  for (mapOpenHeader* banner : scene.findObjectsOfType<mapOpenHeader>())
    if (engine::GameObject* label = banner->gameObject().child(0))
      if (auto* text = label->get<engine::WorldText>(); text && text->color().a > 0.05f)
        out.push_back({"banner \"" + engine::stripRichText(text->text()) + "\"", testing_support::drawnBoxOf(*text)});
  for (UILine* line : scene.findObjectsOfType<UILine>())
    if (line->gameObject().activeInHierarchy() && line->linetxt)
      out.push_back({"line \"" + engine::stripRichText(line->linetxt->text()) + "\"", testing_support::drawnBoxOf(*line->linetxt)});
  for (PortPanel* sign : scene.findObjectsOfType<PortPanel>())
    if (engine::GameObject* label = sign->gameObject().child(1); label && label->activeInHierarchy())
      if (auto* text = label->get<engine::WorldText>())
        out.push_back({"sign \"" + engine::stripRichText(text->text()) + "\"", testing_support::drawnBoxOf(*text)});
  if (!ui.narrationText().empty())
    for (const ScreenBox& b : testing_support::shownTexts(*ui.animatorObject.get())) out.push_back({"narration " + b.what, b.box});
  std::erase_if(out, [](const ScreenBox& b) { return b.box.w <= 0.0f; });
  return out;
}

// The arrival reads in order and nothing of it covers anything else: the
// map's name in the upper band, the lines of what the court taught rising
// from below the middle, the sign over the exit nearby, and the narration,
// which opens only once the map's name has gone.
TEST_P(NewPlayerScreensTest, TheArrivalReadsInOrderAndNoTextCoversAnother) {
  ASSERT_TRUE(enterFirstMap());
  int lastBanner = -1, firstNarration = -1, linesSeen = 0;
  bool signSeen = false;
  for (int n = 0; n < 900 && firstNarration < 0; ++n) {
    step();
    const auto texts = arrivalTexts(engine->scene(), *hud());
    for (const ScreenBox& t : texts) {
      if (t.what.rfind("banner", 0) == 0) lastBanner = n;
      if (t.what.rfind("narration", 0) == 0 && firstNarration < 0) firstNarration = n;
      if (t.what.rfind("line", 0) == 0) ++linesSeen;
      if (t.what.rfind("sign", 0) == 0) signSeen = true;
      EXPECT_TRUE(testing_support::inside(t.box, screen())) << "frame " << n << ": " << t.what << " leaves the screen";
    }
    for (size_t a = 0; a < texts.size(); ++a)
      for (size_t b = a + 1; b < texts.size(); ++b)
        EXPECT_FALSE(testing_support::overlap(texts[a].box, texts[b].box))
            << "frame " << n << ": " << texts[a].what << " " << testing_support::describe(texts[a].box) << " covers "
            << texts[b].what << " " << testing_support::describe(texts[b].box);
    if (n == 2) keep("arrival-lines");
    if (lastBanner == n && n % 40 == 0) keep("arrival-banner");
    if (HasFailure()) {
      keep("arrival-fault");
      return;
    }
  }
  EXPECT_GT(linesSeen, 0) << "the court's lessons float up";
  ASSERT_GE(lastBanner, 0) << "the map's name shows";
  ASSERT_GE(firstNarration, 0) << "the narration opens";
  EXPECT_GT(firstNarration, lastBanner) << "the narration waits for the map's name to go";
  step(30);
  keep("arrival-narration");
  // The court's way out lies at its far end: standing by it shows its sign
  // over the opening, clear of the narration and every other line.
  const auto signs = engine->scene().findObjectsOfType<PortPanel>();
  ASSERT_FALSE(signs.empty()) << "the court has an exit";
  PlayerControllerv4* p = player();
  ASSERT_NE(p, nullptr);
  const engine::Vec3 by = signs.front()->transform().position();
  p->transform().setPosition({by.x, by.y + 0.5f, 0.0f});
  step(150);  // the camera catches up with the player
  for (int n = 0; n < 30 && !signSeen; ++n) {
    step();
    const auto texts = arrivalTexts(engine->scene(), *hud());
    for (const ScreenBox& t : texts)
      if (t.what.rfind("sign", 0) == 0) {
        signSeen = true;
        EXPECT_TRUE(testing_support::inside(t.box, screen())) << t.what << " leaves the screen";
        for (const ScreenBox& other : texts) {
          if (&other != &t) {
            EXPECT_FALSE(testing_support::overlap(t.box, other.box)) << t.what << " covers " << other.what;
          }
        }
      }
  }
  EXPECT_TRUE(signSeen) << "the exit shows its sign to a player beside it";
  keep("arrival-sign");
}

// Character creation: everything inside its panel, every label inside its
// box, the menu's Back button under the panel, the tooltip following the
// keyboard's focus over the trait tiles, and a chosen tile's rank readable.
TEST_P(NewPlayerScreensTest, CreationFitsItsPanelAndItsTooltipFollowsTheFocus) {
  newCharManager* panel = openCreation();
  ASSERT_NE(panel, nullptr);
  step(10);
  keep("creation");
  engine::GameObject* box = panel->gameObject().findChild("box");
  ASSERT_NE(box, nullptr);
  const engine::Rect frame = testing_support::screenRectOf(*box);
  EXPECT_TRUE(testing_support::inside(frame, screen()));
  EXPECT_EQ(listed(testing_support::spilledOutOf(*box, frame)), "") << "pieces out of the creation panel";
  EXPECT_EQ(listed(testing_support::textsCutOff(*box)), "") << "labels out of their boxes";

  MenuManager* menu = testing_support::titleMenu();
  engine::GameObject* row = menu ? menu->ButtonPanel.get() : nullptr;
  engine::GameObject* back = row ? row->findChild("back") : nullptr;
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->activeInHierarchy());
  const engine::Rect backBox = testing_support::screenRectOf(*back);
  EXPECT_FALSE(testing_support::overlap(backBox, frame, 0.0f)) << "Back " << testing_support::describe(backBox)
                                                               << " on the panel " << testing_support::describe(frame);
  EXPECT_TRUE(testing_support::inside(backBox, screen()));

  // Down to the first trait tile: its traits show; Right: the next tile's.
  for (int n = 0; n < static_cast<int>(newCharManager::field::tile0); ++n) tap(engine::Key::down);
  step(5);
  TooltipScreenSpaceUI* tip = TooltipScreenSpaceUI::i;
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(tip->isShown()) << "the focused tile shows its traits";
  EXPECT_EQ(tip->getTxt()->text(), panel->tile(0)->tooltipText());
  tap(engine::Key::right);
  step(5);
  ASSERT_TRUE(tip->isShown());
  EXPECT_EQ(tip->getTxt()->text(), panel->tile(1)->tooltipText()) << "the tooltip follows the focus";
  const engine::Rect tipBox = testing_support::screenRectOf(tip->gameObject());
  const engine::Rect tileBox = testing_support::screenRectOf(panel->tile(1)->gameObject());
  EXPECT_NEAR(tipBox.x, tileBox.x, 2.0f) << "under the focused tile's column";
  EXPECT_GE(tipBox.y, tileBox.y + tileBox.h - 1.0f) << "below the tiles, over none of them";
  EXPECT_TRUE(testing_support::inside(tipBox, screen()));

  // Enter chooses it: a gold frame, and the rank word reads on the tile at
  // least as well as on an unchosen one.
  tap(engine::Key::enter);
  step(5);
  InnateUI* chosen = panel->tile(1);
  ASSERT_TRUE(chosen->isSelected);
  ASSERT_NE(chosen->chosenFrame(), nullptr);
  EXPECT_TRUE(chosen->chosenFrame()->activeInHierarchy());
  const engine::Color rank = StaticTool::getRankColor(chosen->d->getRank());
  EXPECT_GE(contrast(rank, chosen->selectedColor), 0.95f * contrast(rank, chosen->normalColor));
  EXPECT_EQ(listed(testing_support::spilledOutOf(*box, frame)), "");
  keep("creation-chosen");
  tap(engine::Key::left);
  step(3);
  EXPECT_EQ(tip->getTxt()->text(), panel->tile(0)->tooltipText());
  tap(engine::Key::up);
  step(3);
  EXPECT_FALSE(tip->isShown()) << "off the tiles, the tooltip goes";
}

// The title: its buttons on the screen, apart, each label inside its button.
TEST_P(NewPlayerScreensTest, TheTitlesButtonsFitTheScreenAndTheirLabels) {
  ASSERT_TRUE(untilTitle());
  keep("title");
  MenuManager* menu = testing_support::titleMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->titleButtons.size(), 5u);
  std::vector<engine::Rect> boxes;
  for (const auto& handle : menu->titleButtons) {
    engine::ui::Button* button = handle.get();
    ASSERT_NE(button, nullptr);
    const engine::Rect box = testing_support::screenRectOf(button->gameObject());
    EXPECT_TRUE(testing_support::inside(box, screen()));
    for (const engine::Rect& other : boxes) EXPECT_FALSE(testing_support::overlap(box, other));
    boxes.push_back(box);
  }
  EXPECT_EQ(listed(testing_support::textsCutOff(menu->gameObject())), "");
  if (menu->GameTitle) {
    const engine::Rect title = testing_support::drawnBoxOf(*menu->GameTitle.get());
    EXPECT_TRUE(testing_support::inside(title, screen()));
    for (const engine::Rect& b : boxes) EXPECT_FALSE(testing_support::overlap(title, b)) << "the name over a button";
  }
}

// The character menu, tab by tab: the strip of thirteen tabs fits without
// scrolling or arrows, every caption inside its tab, every piece inside the
// window, the world and the HUD dimmed away, the Bag's money with its signs
// and the chosen slot's lit border wide enough to see.
TEST_P(NewPlayerScreensTest, TheCharacterMenuFitsItsWindowOnEveryTab) {
  ASSERT_TRUE(enterFirstMap());
  for (int n = 0; n < 900 && hud()->narrationText().empty(); ++n) step();
  for (int n = 0; n < 40 && !hud()->narrationText().empty(); ++n) tap(engine::Key::enter);
  step(5);
  canvasManager& ui = *hud();
  engine::GameObject* hp = ui.gameObject().findChild("HPBAR");
  ASSERT_NE(hp, nullptr);
  const engine::Rect hpBox = testing_support::screenRectOf(*hp);
  const auto brightness = [this](engine::Vec2 p) {
    const engine::Color c = testing_support::colorAt(pixels, GetParam().width, static_cast<int>(p.x), static_cast<int>(p.y));
    return c.r + c.g + c.b;
  };
  const engine::Vec2 hpPoint{hpBox.x + 6.0f, hpBox.y + hpBox.h * 0.5f};
  const float hpBefore = brightness(hpPoint);
  tap(engine::Key::tab);
  step(5);
  engine::GameObject* menu = ui.charProfileUI.get();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->activeInHierarchy());
  engine::GameObject* window = menu->findChild("window");
  ASSERT_NE(window, nullptr);
  const engine::Rect frame = testing_support::screenRectOf(*window);
  EXPECT_TRUE(testing_support::inside(frame, screen()));
  EXPECT_LT(brightness(hpPoint), 0.3f * hpBefore) << "the HUD shows through";
  engine::GameObject* strip = ui.charButtonHeader.get();
  ASSERT_NE(strip, nullptr);
  const engine::Rect view = testing_support::screenRectOf(*strip->parent());
  for (int tab = 0; tab < canvasManager::kTabCount; ++tab) {
    // E steps through the first ten tabs (and round); the last three are pressed.
    if (tab > 0 && tab < ui.maxTab) {
      tap(engine::Key::e);
    } else if (tab > 0) {
      auto* button = strip->child(tab)->get<engine::ui::Button>();
      ASSERT_NE(button, nullptr);
      button->press();
    }
    step(3);
    keep("menu-tab" + std::to_string(tab));
    SCOPED_TRACE("tab " + std::to_string(tab));
    EXPECT_EQ(ui.getCurrentTab(), tab);
    int tabs = 0;
    for (int k = 0; k < strip->childCount(); ++k) {
      engine::GameObject* button = strip->child(k);
      if (!button->activeInHierarchy() || button->isDestroying()) continue;
      ++tabs;
      EXPECT_TRUE(testing_support::inside(testing_support::screenRectOf(*button), view)) << button->name << " is cut off";
    }
    EXPECT_EQ(tabs, canvasManager::kTabCount);
    EXPECT_FALSE(ui.headerRight->activeInHierarchy()) << "no scroll arrow for a strip that fits";
    EXPECT_FALSE(ui.headerLeft->activeInHierarchy());
    EXPECT_EQ(listed(testing_support::textsCutOff(*strip)), "") << "captions out of their tabs";
    EXPECT_EQ(listed(testing_support::spilledOutOf(*window, frame)), "") << "pieces out of the window";
    EXPECT_EQ(listed(testing_support::textsCutOff(*window)), "") << "labels out of their boxes";
    if (tab == 2) {
      // The money shows its signs, and the first slot's lit border stands out.
      const engine::ui::UiSystem* system = engine::ui::UiSystem::current();
      ASSERT_TRUE(system && system->spriteLookup());
      for (const auto& money : {ui.goldTxt, ui.gold1Txt}) {
        ASSERT_TRUE(money);
        EXPECT_NE(money->text().find("<sprite name="), std::string::npos) << money->text();
      }
      EXPECT_NE(system->spriteLookup()("gold"), nullptr);
      EXPECT_NE(system->spriteLookup()("gold1"), nullptr);
      engine::GameObject* first = ui.inventory->child(0);
      ASSERT_NE(first, nullptr);
      auto* border = first->child(0)->get<engine::ui::Image>();
      EXPECT_EQ(border->color, ui.itemSelectedColor) << "the first slot is lit";
      const engine::Rect slot = testing_support::screenRectOf(*first);
      const engine::Rect backing = testing_support::screenRectOf(*first->child(1));
      EXPECT_GE(backing.x - slot.x, 3.0f) << "the lit border is wide enough to see";
    }
  }
}

// The HUD in a fight beside a court monster: every label inside its button
// (the round attack buttons' under their circles), the date on its plate.
TEST_P(NewPlayerScreensTest, TheHudsLabelsFitTheirButtonsInAFight) {
  ASSERT_TRUE(enterFirstMap());
  for (int n = 0; n < 900 && hud()->narrationText().empty(); ++n) step();
  for (int n = 0; n < 40 && !hud()->narrationText().empty(); ++n) tap(engine::Key::enter);
  PlayerControllerv4* p = player();
  ASSERT_NE(p, nullptr);
  EnemyControllerv3* foe = nullptr;
  for (EnemyControllerv3* e : engine->scene().findObjectsOfType<EnemyControllerv3>())
    if (!e->isDied && (!foe || std::fabs(e->transform().position().x - p->transform().position().x) <
                                   std::fabs(foe->transform().position().x - p->transform().position().x)))
      foe = e;
  ASSERT_NE(foe, nullptr) << "the court has monsters";
  const engine::Vec3 at = foe->transform().position();
  p->transform().setPosition({at.x - 0.8f, at.y + 0.5f, 0.0f});
  p->setTargetAlly(&foe->transform());
  engine->input().press(engine::Key::space);
  for (int n = 0; n < 60; ++n) {
    step();
    if (n == 40) keep("hud-fight");
  }
  engine->input().release(engine::Key::space);
  canvasManager& ui = *hud();
  EXPECT_EQ(listed(testing_support::textsCutOff(ui.gameObject())), "") << "HUD labels out of their boxes";
  engine::GameObject* attack = ui.UIJoystick->findChild("ATK");
  ASSERT_NE(attack, nullptr);
  ASSERT_TRUE(attack->activeInHierarchy());
  // Each round attack control's label stands under its circle, off the
  // weapon's icon that fills it, and on the screen.
  for (const char* name : {"ATK", "ATK2"}) {
    engine::GameObject* control = ui.UIJoystick->findChild(name);
    ASSERT_NE(control, nullptr) << name;
    if (!control->activeInHierarchy()) continue;
    const engine::Rect circle = testing_support::screenRectOf(*control);
    auto* label = control->child(0)->child(0)->child(0)->get<engine::ui::Text>();
    ASSERT_NE(label, nullptr) << name;
    EXPECT_FALSE(label->text().empty()) << name;
    const engine::Rect drawn = testing_support::drawnBoxOf(*label);
    const engine::Rect under{circle.x - circle.w * 0.5f, circle.y + circle.h, circle.w * 2.0f,
                             screen().h - circle.y - circle.h};
    EXPECT_TRUE(testing_support::inside(drawn, under, 1.5f))
        << "\"" << label->text() << "\" " << testing_support::describe(drawn) << " is not under its round button "
        << testing_support::describe(circle) << " on the screen";
  }
  engine::GameObject* plate = ui.gameObject().findChild("datePlate");
  ASSERT_NE(plate, nullptr);
  ASSERT_TRUE(ui.timeText);
  EXPECT_TRUE(testing_support::inside(testing_support::drawnBoxOf(*ui.timeText.get()), testing_support::screenRectOf(*plate)))
      << "the date on its plate";
  // A talk's black bar along the top passes behind the plate: the plate
  // shows one shade over the bar and below it, the year as clear as the day.
  ui.enableDialogAnim();
  step(90);
  const engine::Rect place = testing_support::screenRectOf(*plate);
  const engine::Rect bar = testing_support::screenRectOf(*ui.upRect);
  ASSERT_GT(bar.y + bar.h, place.y + 4.0f) << "the bar reaches behind the plate";
  ASSERT_LT(bar.y + bar.h + 4.0f, place.y + place.h);
  const int x = static_cast<int>(place.x + 3.0f);
  const engine::Color overBar = testing_support::colorAt(pixels, GetParam().width, x, static_cast<int>(place.y + 2.0f));
  const engine::Color underBar =
      testing_support::colorAt(pixels, GetParam().width, x, static_cast<int>(bar.y + bar.h + 3.0f));
  keep("hud-talk-date");
  EXPECT_NEAR(overBar.r, underBar.r, 0.03f) << "the bar darkens the top of the plate";
  EXPECT_NEAR(overBar.g, underBar.g, 0.03f);
  EXPECT_NEAR(overBar.b, underBar.b, 0.03f);
  ui.disableDialogAnim();
}

// Forty levels (as the test panel gives them, each shows its panel, Enter
// closes it), the second realm's narration and its gap panel; then the merit
// tab's rebirth, the summary, the trait shop (no merit buys nothing) and
// creation, each inside the screen with its labels in their boxes.
TEST_P(NewPlayerScreensTest, FromLevelFortyTheMeritTabLeadsThroughTheTraitShopIntoCreation) {
  ASSERT_TRUE(enterFirstMap());
  for (int n = 0; n < 900 && hud()->narrationText().empty(); ++n) step();
  for (int n = 0; n < 40 && !hud()->narrationText().empty(); ++n) tap(engine::Key::enter);
  step(5);
  canvasManager& ui = *hud();
  PlayerControllerv4* p = player();
  ASSERT_NE(p, nullptr);
  while (p->stats->lv < 39) {
    p->stats->BreakThrough();
    step(2);
    ASSERT_TRUE(ui.lvupGapShown()) << "level " << p->stats->lv;
    // At level 20 the first realm's narration plays first: Enter goes through it.
    for (int n = 0; n < 900 && ui.lvupNarrating(); ++n) {
      tap(engine::Key::enter);
      step(3);
    }
    tap(engine::Key::enter);
    ASSERT_FALSE(ui.lvupGapShown()) << "level " << p->stats->lv;
  }
  p->stats->BreakThrough();
  ASSERT_EQ(p->stats->lv, 40);
  for (int n = 0; n < 900 && hud()->narrationText().empty(); ++n) step();
  keep("lvup-narration");
  for (int n = 0; n < 60 && ui.lvupNarrating(); ++n) {
    tap(engine::Key::enter);
    step(3);
  }
  ASSERT_FALSE(ui.lvupNarrating());
  step(10);
  keep("lvup-gap");
  ASSERT_TRUE(ui.lvupGapShown());
  engine::GameObject* box = ui.lvUpPanel->findChild("box");
  ASSERT_NE(box, nullptr);
  const engine::Rect gapFrame = testing_support::screenRectOf(*box);
  EXPECT_TRUE(testing_support::inside(gapFrame, screen()));
  EXPECT_EQ(listed(testing_support::spilledOutOf(*box, gapFrame)), "") << "the gap panel's pieces";
  tap(engine::Key::enter);
  ASSERT_FALSE(ui.lvupGapShown());

  tap(engine::Key::tab);
  step(5);
  tap(engine::Key::q);
  step(5);
  ASSERT_EQ(ui.getCurrentTab(), 11) << "Q goes round to Merit";
  keep("merit-level40");
  tap(engine::Key::enter);
  step(5);
  keep("merit-surereborn");
  tap(engine::Key::enter);
  engine::GameObject* rebirth = nullptr;
  for (int n = 0; n < 60 && !rebirth; ++n) {
    step();
    rebirth = ui.gameObject().findInTree([](engine::GameObject& o) { return o.name == RebornManager::kName && o.activeInHierarchy(); });
  }
  ASSERT_NE(rebirth, nullptr) << "the rebirth panel from level 40";
  step(10);
  keep("rebirth-summary");
  tap(engine::Key::enter);
  step(5);
  auto* manager = rebirth->get<RebornManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->shopGroup->activeInHierarchy()) << "Enter opens the trait shop";
  const engine::Rect shopFrame = testing_support::screenRectOf(*manager->shopGroup);
  EXPECT_TRUE(testing_support::inside(shopFrame, screen()));
  EXPECT_EQ(listed(testing_support::textsCutOff(*manager->shopGroup)), "") << "labels out of their boxes";
  keep("rebirth-shop");
  // Enter chooses the first trait and Enter again tries to buy it: without merit a note says so.
  tap(engine::Key::enter);
  step(3);
  // The chosen trait's tooltip stands inside the shop's list, clear of the HUD's bars.
  TooltipScreenSpaceUI* tip = TooltipScreenSpaceUI::i;
  ASSERT_NE(tip, nullptr);
  for (int n = 0; n < 60 && !tip->isShown(); ++n) step();
  step(3);
  keep("rebirth-tooltip");
  ASSERT_TRUE(tip->isShown());
  const engine::Rect tipFrame = testing_support::screenRectOf(tip->gameObject());
  EXPECT_TRUE(testing_support::inside(tipFrame, shopFrame)) << testing_support::describe(tipFrame);
  for (const char* name : {"HPBAR", "PlayerMpHolder", "ExpHolder"}) {
    const engine::GameObject* bar = ui.gameObject().findInTree([name](engine::GameObject& o) { return o.name == name; });
    ASSERT_NE(bar, nullptr) << name;
    EXPECT_FALSE(testing_support::overlap(tipFrame, testing_support::screenRectOf(*bar))) << name;
  }
  tap(engine::Key::enter);
  step(8);
  keep("rebirth-buy");
  tap(engine::Key::enter);
  step(8);
  keep("rebirth-nomerit");
  tap(engine::Key::enter);
  step(5);
  tap(engine::Key::escape);
  step(3);
  for (int n = 0; n < 20; ++n) tap(engine::Key::down);
  ASSERT_EQ(manager->focused(), static_cast<int>(manager->slots().size()));
  tap(engine::Key::enter);
  step(10);
  newCharManager* creation = manager->creationPanel.get();
  ASSERT_TRUE(creation && creation->gameObject().activeInHierarchy()) << "the way on opens creation";
  keep("rebirth-creation");
  EXPECT_EQ(listed(testing_support::textsCutOff(creation->gameObject())), "") << "creation's labels";
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewPlayerScreensTest, ::testing::Values(screenSize{1280, 720}, screenSize{960, 540}),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
