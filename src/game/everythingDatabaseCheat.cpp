// The developer test panel: a scene object "CHEAT" whose first child opens
// and closes it and whose other children are test buttons.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "toolbox/StaticToolText.h"

namespace {

constexpr const char* kCheatName = "CHEAT";
constexpr std::int64_t kCheatGold = 100000;
constexpr engine::Vec2 kButtonSize{120.0f, 30.0f};

engine::GameObject* findCheatPanel() {
  engine::Scene* scene = engine::Scene::current();
  if (!scene) return nullptr;
  for (const auto& root : scene->roots())
    if (engine::GameObject* found =
            root->findInTree([](engine::GameObject& o) { return o.name == kCheatName; }))
      return found;
  return nullptr;
}

engine::ui::Button* cheatButton(engine::GameObject& panel, const std::string& key, int row) {
  engine::ui::Button* button =
      engine::ui::createButton(&panel, key, "", kButtonSize, engine::Color::fromBytes(120, 40, 120, 220));
  engine::ui::RectTransform& rect = engine::ui::rectOf(button->gameObject());
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.pivot = {0.0f, 1.0f};
  rect.anchoredPosition = {0.0f, -static_cast<float>(row) * (kButtonSize.y + 4.0f)};
  rect.sizeDelta = kButtonSize;
  if (engine::GameObject* label = button->gameObject().child(0))
    if (auto* text = label->get<engine::ui::Text>()) {
      text->fontSize = 13;
      StaticTool::setLocalOnText("UI", key, text);
    }
  return button;
}

void giveGold() {
  everythingDatabase* central = everythingDatabase::i;
  PlayerControllerv4* player = central ? central->getPlayer() : nullptr;
  if (player && player->stats) player->stats->takeGold(kCheatGold);
}

void giveLevel() {
  everythingDatabase* central = everythingDatabase::i;
  PlayerControllerv4* player = central ? central->getPlayer() : nullptr;
  if (!player || !player->stats) return;
  const PlayerStats& s = *player->stats;
  player->takeExp(std::max<std::int64_t>(1, s.getlvupExp() - s.exp), true);
}

}  // namespace

void everythingDatabase::toggleCheat(bool c) {
  toggleC = c;
  engine::GameObject* panel = findCheatPanel();
  if (!panel) return;
  for (int n = 1; n < panel->childCount(); ++n) panel->child(n)->setActive(c);
}

void everythingDatabase::addCheatButton(engine::ui::Button& b, std::function<void()> a) {
  b.onClick.setListener(std::move(a));
}

engine::GameObject* everythingDatabase::buildCheatPanel(engine::GameObject& canvas) {
  engine::GameObject* panel = engine::GameObject::create(kCheatName, &canvas);
  engine::ui::RectTransform& rect = engine::ui::rectOf(*panel);
  rect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  rect.pivot = {0.5f, 1.0f};
  rect.anchoredPosition = {-60.0f, -8.0f};
  rect.sizeDelta = {kButtonSize.x, 4.0f * kButtonSize.y};
  engine::ui::Button* toggle = cheatButton(*panel, "cheat", 0);
  addCheatButton(*toggle, [] {
    if (everythingDatabase* central = everythingDatabase::i) central->toggleCheat(!central->toggleC);
  });
  addCheatButton(*cheatButton(*panel, "cheatgold", 1), giveGold);
  addCheatButton(*cheatButton(*panel, "cheatlevel", 2), giveLevel);
  for (int n = 1; n < panel->childCount(); ++n) panel->child(n)->setActive(false);
  return panel;
}
