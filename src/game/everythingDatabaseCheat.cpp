// The developer test panel: a scene object "CHEAT" whose first child opens
// and closes it and whose other children are test buttons: gold, a level,
// the nearest resident of the map taken into the player's team, a pet net,
// and the first caught pet equipped.


#include <algorithm>
#include <cstdint>
#include <utility>

#include <cmath>
#include <limits>
#include <string>

#include "characters/PetStats.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcManager.h"
#include "npc/Team.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "toolbox/StaticToolText.h"
#include "toolbox/UIObjectPool.h"

namespace {

// Builds a column of buttons under the interface and hides or shows all but the first. The click
// handlers keep no state of their own: each looks up the central object and the player at the
// moment of the click, and does nothing while either is absent, so the panel can be built before
// the player enters the world. The panel is found again by its object name, and its child order
// matters, because child 0 is taken to be the toggle. Outcomes that need telling go out as
// floating lines keyed in the "UI" text table.
constexpr const char* kCheatName = "CHEAT";
constexpr std::int64_t kCheatGold = 100000;
constexpr engine::Vec2 kButtonSize{170.0f, 30.0f};
constexpr float kPanelLeft = 24.0f;
// Negative because y grows upwards from the top-left anchor: the panel hangs 300 units below the
// top edge.
constexpr float kPanelTop = -300.0f;

// Searches the tree of each scene root in turn and returns the first object with the panel's name,
// or null when there is no scene or no match.
engine::GameObject* findCheatPanel() {
  engine::Scene* scene = engine::Scene::current();
  if (!scene) return nullptr;
  for (const auto& root : scene->roots())
    if (engine::GameObject* found =
            root->findInTree([](engine::GameObject& o) { return o.name == kCheatName; }))
      return found;
  return nullptr;
}

// The key serves both as the button's object name and as the entry of its label in the "UI" table.
engine::ui::Button* cheatButton(engine::GameObject& panel, const std::string& key, int row) {
  engine::ui::Button* button =
      engine::ui::createButton(&panel, key, "", kButtonSize, engine::Color::fromBytes(120, 40, 120, 220));
  engine::ui::RectTransform& rect = engine::ui::rectOf(button->gameObject());
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.pivot = {0.0f, 1.0f};
  // Rows are one button height plus a gap of 4 apart, counted downwards: row 2 sits at -(2 * 34) =
  // -68.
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

// One pet net of the highest band the player's level reaches.
void giveNet() {
  // The last net in list order that the player's level reaches wins, so the list has to run from
  // low to high bands. With required levels 1, 20 and 40 and a player at level 25, the net for 20
  // is given. The first net is taken without a level check, so a player below every band still
  // gets one.
  everythingDatabase* central = everythingDatabase::i;
  PlayerControllerv4* player = central ? central->getPlayer() : nullptr;
  const ItemDatabase* items = central ? central->itemDatabase.get() : nullptr;
  if (!player || !player->stats || !items) return;
  std::shared_ptr<Things> chosen;
  for (const auto& net : items->consumableFac.PetNet.database)
    if (net && (!chosen || net->reqlv <= player->stats->lv)) chosen = net;
  if (!chosen) return;
  // A copy is handed over, so setting the amount leaves the database's own entry untouched.
  std::shared_ptr<Things> given = chosen->cloneObject();
  given->amount = 1;
  player->takeItem(given);
}

void giveLevel() {
  everythingDatabase* central = everythingDatabase::i;
  PlayerControllerv4* player = central ? central->getPlayer() : nullptr;
  if (!player || !player->stats) return;
  const PlayerStats& s = *player->stats;
  // Grants just the experience still lacking: with 500 needed and 420 held, 80 is given. The floor
  // of 1 keeps the grant positive when the player already holds enough.
  player->takeExp(std::max<std::int64_t>(1, s.getlvupExp() - s.exp), true);
}

void floatLine(const std::string& key, const StaticTool::TextArguments& args = {}) {
  StaticTool::setLocalOnText(
      "UI", key,
      [](const std::string& text) {
        // The pool is looked up when the text is delivered, and the line is dropped if there is
        // none.
        if (UIObjectPool::sharedI) UIObjectPool::sharedI->addUILine(text, engine::Vec3{}, "none");
      },
      args);
}

// The first caught pet goes into the pet slot (the pet tab does this in play).
void equipFirstPet() {
  everythingDatabase* central = everythingDatabase::i;
  PlayerControllerv4* player = central ? central->getPlayer() : nullptr;
  if (!player || !player->stats) return;
  const auto& caught = player->stats->petInv.elements();
  // Empty slots of the pet inventory are skipped.
  const auto first = std::find_if(caught.begin(), caught.end(), [](const auto& p) { return p != nullptr; });
  if (first == caught.end()) return floatLine("cheatpetnone");
  player->equipPet(*first);
}

void takeIntoTeam() {
  everythingDatabase* central = everythingDatabase::i;
  PlayerControllerv4* player = central ? central->getPlayer() : nullptr;
  NpcManager* people = NpcManager::current();
  if (!player || !people) return;
  const engine::Vec3 at = player->transform().position();
  NpcControllerv4* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& handle : people->allInMapNpc) {
    auto* npc = dynamic_cast<NpcControllerv4*>(handle.get());
    if (!npc || npc->IsDied() || !npc->gameObject().activeInHierarchy()) continue;
    // Team members are passed over, so repeated clicks reach for the next nearest resident.
    if (player->team && player->team->contains(npc)) continue;
    // Distance is the sum of the x and y offsets, with z ignored: offsets of 3 and 4 count as 7.
    const float d = std::fabs(npc->transform().position().x - at.x) + std::fabs(npc->transform().position().y - at.y);
    // Strictly less, so of two equally near residents the one earlier in the list is kept.
    if (d < best) {
      best = d;
      nearest = npc;
    }
  }
  if (!nearest) return floatLine("cheatteamnone");
  const std::string answer = player->setTeamupJoin(*player, *nearest, true);
  // Any answer but the passing one is itself used as the text key of the line shown to the player.
  if (answer != Team::kPassed) return floatLine(answer);
  // The newcomer gathers at the player's side at once.
  player->orderNewCommand(NpcCommandState::assemble, nullptr);
  const CharacterStats* stats = nearest->getAttachedStats();
  // Without attached stats the object's name stands in for the character's.
  floatLine("cheatteamjoined", {{"name", stats ? stats->characterName : nearest->gameObject().name}});
}

}  // namespace

void everythingDatabase::toggleCheat(bool c) {
  toggleC = c;
  engine::GameObject* panel = findCheatPanel();
  if (!panel) return;
  // Starts at 1 so that the toggle stays visible and the closed panel can be opened again.
  for (int n = 1; n < panel->childCount(); ++n) panel->child(n)->setActive(c);
}

void everythingDatabase::addCheatButton(engine::ui::Button& b, std::function<void()> a) {
  b.onClick.setListener(std::move(a));
}

engine::GameObject* everythingDatabase::buildCheatPanel(engine::GameObject& canvas) {
  engine::GameObject* panel = engine::GameObject::create(kCheatName, &canvas);
  engine::ui::RectTransform& rect = engine::ui::rectOf(*panel);
  // At the left edge under the team box, clear of the HUD's bars and buttons
  // and of the names over the target at the top.
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.pivot = {0.0f, 1.0f};
  rect.anchoredPosition = {kPanelLeft, kPanelTop};
  rect.sizeDelta = {kButtonSize.x, 6.0f * kButtonSize.y};
  // Has to be created before the other buttons: that makes it child 0, the one the show and hide
  // loops leave alone.
  engine::ui::Button* toggle = cheatButton(*panel, "cheat", 0);
  addCheatButton(*toggle, [] {
    if (everythingDatabase* central = everythingDatabase::i) central->toggleCheat(!central->toggleC);
  });
  addCheatButton(*cheatButton(*panel, "cheatgold", 1), giveGold);
  addCheatButton(*cheatButton(*panel, "cheatlevel", 2), giveLevel);
  addCheatButton(*cheatButton(*panel, "cheatteam", 3), takeIntoTeam);
  addCheatButton(*cheatButton(*panel, "cheatnet", 4), giveNet);
  addCheatButton(*cheatButton(*panel, "cheatpet", 5), equipFirstPet);
  for (int n = 1; n < panel->childCount(); ++n) panel->child(n)->setActive(false);
  return panel;
}
