#include "ui/canvasManager.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "characters/FloatingJoystick.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "world/MapManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "engine/render/SpriteLibrary.h"
#include "game/everythingDatabase.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/charMenuKeys.h"
#include "ui/hudKeys.h"
#include "world/worldTimer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace {

constexpr int kDateFontSize = 18;

worldTimer* calendar() {
  const everythingDatabase* central = everythingDatabase::i;
  return central ? central->gameObject().get<worldTimer>() : nullptr;
}

// The date in the HUD's top right corner, on an opaque plate that also holds
// the weather's icon: the world's own words (names over monsters high in
// the air) pass under it without mixing with the date.
engine::ui::Text* makeDateLabel(engine::GameObject& canvas) {
  engine::GameObject* plate = engine::GameObject::create("datePlate", &canvas);
  engine::ui::RectTransform& plateRect = engine::ui::rectOf(*plate);
  plateRect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  plateRect.pivot = {1.0f, 1.0f};
  plateRect.sizeDelta = {258.0f, 90.0f};
  plateRect.anchoredPosition = {-12.0f, -8.0f};
  auto* backing = plate->add<engine::ui::Image>();
  backing->color = engine::Color(0.04f, 0.05f, 0.09f, 1.0f);
  backing->raycastTarget = false;
  engine::ui::Text* label =
      engine::ui::createText(&canvas, "timeText", "", kDateFontSize, engine::ui::TextAnchor::upperRight);
  engine::ui::RectTransform& rect = engine::ui::rectOf(label->gameObject());
  rect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rect.pivot = {1.0f, 1.0f};
  rect.sizeDelta = {220.0f, 90.0f};
  rect.anchoredPosition = {-24.0f, -16.0f};
  label->color = engine::Color(0.96f, 0.93f, 0.82f);
  return label;
}

}  // namespace

void canvasManager::awake() {
  playerUIHeader = {"basicinfo", "equipment", "inventory", "skillinv", "skillequ",     "pet",     "autoheader",
                    "mission",   "map",       "relationship", "history", "merit", "settings"};
  charUIHeader = {"basicinfo", "equipment", "inventory", "skillinv", "skillequ", "", "", "", "", "relationship",
                  "history",   "",          ""};
  // Q and E reach every tab with a page, up to the merit tab.
  maxTab = 12;
  offset = 1;
  registerPanelTemplates();
}

void canvasManager::start() {
  // The interface's texts show their <sprite name="..."> tags (the gold and
  // spirit-stone signs, the item icons) from the game's interface pictures.
  if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current(); ui && !ui->spriteLookup())
    ui->setSpriteLookup([](const std::string& name) {
      return engine::SpriteLibrary::shared().sprite("MAINSPRITESHEET/Official/UI/" + name);
    });
  panelTypeList.clear();
  dependencyOpenArray.clear();
  buildLayers();
  setFontChildrent(gameObject());
  updatePlayer();
  stats = playerStats;
  subscribeLife(true);
}

void canvasManager::subscribeLife(bool on) {
  everythingDatabase* central = everythingDatabase::i;
  if (central) {
    central->playerReplaced.unsubscribe(this, &canvasManager::updatePlayer);
    if (on) central->playerReplaced.subscribe(this, &canvasManager::updatePlayer);
    if (MapManager* maps = central->map.get()) {
      maps->endMapChange.unsubscribe(this, &canvasManager::EnterMapCheck);
      if (on) maps->endMapChange.subscribe(this, &canvasManager::EnterMapCheck);
    }
  }
  everythingDatabase::languageChanged.unsubscribe(this, &canvasManager::languagechange);
  if (on) everythingDatabase::languageChanged.subscribe(this, &canvasManager::languagechange);
}

void canvasManager::updatePlayer() {
  everythingDatabase* central = everythingDatabase::i;
  PlayerControllerv4* now = central ? central->getPlayer() : nullptr;
  if (PlayerControllerv4* before = player.get(); before && before != now) before->playerDiedStart.unsubscribe(this, "block");
  player = engine::Handle<PlayerControllerv4>(now);
  playerStats = now ? now->getAttachedStats() : nullptr;
  if (!now) return;
  const engine::Handle<canvasManager> self(this);
  now->playerDiedStart.subscribe(static_cast<const engine::Object*>(this), "block", [self] {
    canvasManager* ui = self.get();
    if (!ui) return;
    // The fall and the death screen hold the screen alone: the character
    // menu, when it is the panel on top, closes as the player falls.
    if (const int top = ui->getCurrentPanel(); ui->charUIOpen() && (top == 0 || top == 1)) ui->closeCharUI();
    ui->setUIPlayerControllerOn(true);
  });
}

void canvasManager::EnterMapCheck() {
  setUIPlayerControllerOn(false);
  setUIBOOL(false);
  if (openDialogPending_) {
    openDialogPending_ = false;
    startRoutine(typeDialog("timeline", openDialog), "openDialog");
  }
  if (engine::GameObject* chest = ChestShopButton.get()) {
    const everythingDatabase* central = everythingDatabase::i;
    chest->setActive(!(central && central->isInEventMAP()));
  }
}

void canvasManager::languagechange() {
  updateTimeUI();
  setTickBother();
  updateUIHeader();
}

void canvasManager::onDisable() { releaseTransition(); }

void canvasManager::colourDate() {
  engine::ui::Text* text = timeText.get();
  if (!text) return;
  // "#rrggbb"
  weatherColor = StaticTool::getWeatherColor(weather_);
  const std::string& hex = weatherColor;
  try {
    const auto v = static_cast<std::uint32_t>(std::stoul(hex.substr(1, 6), nullptr, 16));
    text->color = engine::Color::fromBytes((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  } catch (const std::exception&) {
  }
  // The plate stands behind the words in a shade they read on: light behind
  // the dark date of a sunny or cloudy sky, dark behind the pale one of rain
  // and night. It is opaque: a talk's black bar passing behind its top does
  // not darken the year.
  const engine::Color c = text->color;
  const bool darkWords = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.5f;
  if (engine::GameObject* plate = gameObject().findChild("datePlate"))
    if (auto* backing = plate->get<engine::ui::Image>())
      backing->color = darkWords ? engine::Color(0.93f, 0.9f, 0.82f, 1.0f) : engine::Color(0.04f, 0.05f, 0.09f, 1.0f);
}

void canvasManager::onDestroy() {
  listenToCalendar(false);
  subscribeLife(false);
  if (PlayerControllerv4* p = player.get()) p->playerDiedStart.unsubscribe(this, "block");
}

void canvasManager::showHud() {
  if (UIJoystick) return;
  if (!gameObject().get<engine::ui::Canvas>()) gameObject().add<engine::ui::Canvas>();
  buildPlayerHud();
  buildCharButton();
  if (!gameObject().get<charMenuKeys>()) gameObject().add<charMenuKeys>();
  if (!gameObject().get<hudKeys>()) gameObject().add<hudKeys>();
  timeText = engine::Handle<engine::ui::Text>(makeDateLabel(gameObject()));
  buildOverlays();
  buildNarration();
  changeWeather(weather_);
  listenToCalendar(true);
  updateTimeUI();
  // The map manager may have come after this interface started.
  subscribeLife(true);
  updatePlayer();
  buildLayers();
}

void canvasManager::listenToCalendar(bool listen) {
  worldTimer* clock = calendar();
  if (!clock) return;
  for (engine::Event<>* ends : {&clock->endAday, &clock->endAmonth, &clock->endAyear}) {
    ends->unsubscribe(this, &canvasManager::updateTimeUI);
    if (listen) ends->subscribe(this, &canvasManager::updateTimeUI);
  }
}

void canvasManager::updateTimeUI() {
  if (!timeText) return;
  const engine::Handle<engine::ui::Text> label = timeText;
  StaticTool::setLocalOnText("Time", "year", this, [this, label](const std::string& year) {
    StaticTool::setLocalOnText("Time", "month", this, [this, label, year](const std::string& month) {
      StaticTool::setLocalOnText("Time", "day", this, [label, year, month](const std::string& day) {
        engine::ui::Text* text = label.get();
        const worldTimer* clock = calendar();
        if (!text || !clock) return;
        text->setText(year + " " + std::to_string(clock->getYear()) + "\n" + month + " " +
                      std::to_string(clock->getMonth()) + "\n" + day + " " + std::to_string(clock->getDay()));
      });
    });
  });
}
