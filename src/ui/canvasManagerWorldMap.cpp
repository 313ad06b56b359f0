// The world map tab: a node per map, the chosen node enlarged and labelled,
// and beside the map the chosen map's name, monsters, facilities and
// residents, with "showway" to start the path arrow towards it.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "engine/core/TakeOutChildren.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolHelpers.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/menuPage.h"
#include "world/MapManager.h"
#include "world/MapObject.h"
#include "world/pathFindTarget.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The size that the fractions in kNodePlaces refer to. enableNode also uses its width to keep the
// label inside, and the side column starts 20 units to the right of it.
constexpr Vec2 kMapArea{690.0f, 470.0f};
constexpr float kNodeSize = 26.0f;
constexpr Vec2 kLabelSize{170.0f, 22.0f};
constexpr float kSideLeft = 710.0f;
constexpr float kSideWidth = 430.0f;
// Two of these side by side take 416 of the 430 units of kSideWidth, which fits the two columns of
// the resident list.
constexpr Vec2 kResidentCell{208.0f, 44.0f};

// Where each map's node stands on the map, by map index: x from the left,
// y from the bottom, as fractions of the map area. The road runs from the
// town on the left through the forests and cities to the gate on the right.
constexpr std::array<Vec2, 16> kNodePlaces = {{
    {0.22f, 0.36f},  // 0 bamboo valley
    {0.08f, 0.14f},  // 1 training court
    {0.32f, 0.56f},  // 2 mist hollow
    {0.40f, 0.34f},  // 3 redleaf forest
    {0.58f, 0.34f},  // 4 stonewind pass
    {0.66f, 0.56f},  // 5 inner sect
    {0.74f, 0.34f},  // 6 cloud peak
    {0.91f, 0.30f},  // 7 ashen wastes
    {0.49f, 0.58f},  // 8 jade city
    {0.83f, 0.56f},  // 9 azure city
    {0.80f, 0.12f},  // 10 frost lake
    {0.62f, 0.10f},  // 11 heaven's gate
    {0.10f, 0.80f},  // 12 hunting grounds
    {0.49f, 0.84f},  // 13 duel arena
    {0.86f, 0.84f},  // 14 team arena
    {0.10f, 0.48f},  // 15 willow town
}};
// The order the arrows walk the nodes in: along the road, the side places
// beside the place they branch from.
constexpr std::array<int, 16> kWalkOrder = {12, 15, 1, 0, 2, 3, 8, 13, 4, 5, 6, 9, 14, 7, 10, 11};

// The facilities in the order the text names them, with their "UI" labels.
constexpr std::array<std::pair<mapFacilities, const char*>, 8> kFacilityLabels = {{
    {surgery, "surgery"},
    {tower, "towerdefense"},
    {tavern, "tavern"},
    {submimssionpanel, "submissionpanel"},
    {shopequip, "shopequip"},
    {shopbill, "shopbill"},
    {shopskillbook, "shopskillbook"},
    {auction, "auction"},
}};

// Null until the central database and its map manager exist; the callers check for it.
MapManager* maps() { return everythingDatabase::i ? everythingDatabase::i->map.get() : nullptr; }

// Waits for one lookup; a missing text reads as its key.
engine::Routine awaitText(std::string table, std::string key, std::shared_ptr<std::string> into) {
  // Table and key are taken by value so that they outlive the wait in the coroutine's own frame.
  // The text goes out through a shared string, which caller and coroutine both keep alive.
  auto op = StaticTool::getLocalAsync(table, key);
  auto ready = engine::until([op] { return op.isDone(); });
  co_await ready;
  *into = op.failed() ? key : op.result();
}

}  // namespace

// Builds the nodes, the label factory and the side column, and calls startMAP last, because that
// finds the nodes through mapNodes. No map is chosen yet; setMAP does that.
void canvasManager::buildMapPage(GameObject& page) {
  mapPanel = &page;
  GameObject* area = GameObject::create("mapNodes", &page);
  menuPage::topLeft(*area, {0.0f, 0.0f}, kMapArea);
  auto* parchment = area->add<engine::ui::Image>();
  parchment->color = engine::Color::fromBytes(52, 46, 38, 240);
  // The background takes no pointer hits, so it can't catch clicks meant for something else.
  parchment->raycastTarget = false;
  mapNodes = area;
  const engine::SpritePtr nodeSprite = engine::SpriteLibrary::shared().sprite("MAINSPRITESHEET/Official/UI/mapnode");
  for (size_t j = 0; j < kNodePlaces.size(); ++j) {
    // The name is the node's identity: startMAP, enableNode and mapNodeEntries find it by "node"
    // plus the map index. Child positions won't do, since enableNode reorders the children.
    GameObject* node = GameObject::create("node" + std::to_string(j), area);
    engine::ui::RectTransform& rect = engine::ui::rectOf(*node);
    // Both anchors are the same point, so the node keeps its fixed size and is centred there. Node
    // 1 at (0.08, 0.14) stands 55.2 units from the left and 65.8 from the bottom.
    rect.setAnchors(kNodePlaces[j], kNodePlaces[j]);
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0.0f, 0.0f};
    rect.sizeDelta = {kNodeSize, kNodeSize};
    auto* image = node->add<engine::ui::Image>();
    image->sprite = nodeSprite;
    image->preserveAspect = true;
    node->add<engine::ui::Button>()->targetGraphic = engine::Handle<engine::ui::Graphic>(image);
    node->transform().setLocalScale({kNodeScale, kNodeScale, 1.0f});
  }
  // Kept as a factory because enableNode makes a new label for each choice. The label starts empty
  // and gets its text once the name lookup delivers.
  mapNameObj = [](GameObject* parent) -> GameObject* {
    if (!parent) return nullptr;
    engine::ui::Text* label =
        engine::ui::createText(parent, "mapNameLabel", "", 15, engine::ui::TextAnchor::middleCenter);
    label->color = menuPage::kGold;
    // The label is drawn above the nodes and may cover a neighbour, so it must not catch that
    // node's clicks.
    label->raycastTarget = false;
    label->wrap = false;
    label->bold = true;
    return &label->gameObject();
  };

  mapNameUI = menuPage::caption(page, "mapNameUI", "", {kSideLeft, 0.0f}, {kSideWidth, 34.0f}, 22);
  menuPage::caption(page, "enemyCaption", "mapenemies", {kSideLeft, 40.0f}, {kSideWidth, 22.0f});
  currentMapEnemy = menuPage::textBox(page, "currentMapEnemy", {kSideLeft, 64.0f}, {kSideWidth, 72.0f}, 15);
  menuPage::caption(page, "facilityCaption", "mapfacilities", {kSideLeft, 142.0f}, {kSideWidth, 22.0f});
  currentMapFacility = menuPage::textBox(page, "currentMapFacility", {kSideLeft, 166.0f}, {kSideWidth, 52.0f}, 15);
  menuPage::caption(page, "residentCaption", "mapresidents", {kSideLeft, 224.0f}, {kSideWidth, 22.0f});
  charInMapTransform = menuPage::scrollList(page, "charInMap", {kSideLeft, 248.0f}, {kSideWidth, 116.0f}, kResidentCell, 2);
  startMAP();
}

void canvasManager::startMAP() {
  engine::GameObject* nodes = mapNodes.get();
  if (!nodes) return;
  const MapManager* manager = maps();
  const int count = manager ? static_cast<int>(manager->map.size()) : 0;
  const engine::Handle<canvasManager> self(this);
  // Runs over the maps, not the nodes. With 18 maps and 16 nodes, indices 16 and 17 find no button
  // and are skipped; without a manager nothing is wired.
  for (int i = 0; i < count; ++i) {
    engine::GameObject* node = nodes->findChild("node" + std::to_string(i));
    auto* button = node ? node->get<engine::ui::Button>() : nullptr;
    if (!button) continue;
    // The index is captured by value, so each button keeps its own map. The canvas is held by
    // handle and looked up at the click.
    button->onClick.setListener(*this, [self, i] {
      if (canvasManager* ui = self.get()) ui->changeNode(i);
    });
  }
}

// Shows the tab and chooses the map the player is on, or kMapWhenNone when there is no current
// map.
void canvasManager::setMAP() {
  if (engine::GameObject* page = mapPanel.get()) page->setActive(true);
  // The previous node must shrink before enableNode runs, since that replaces currentNode and the
  // old one could no longer be reached. changeNode keeps the same order.
  if (engine::GameObject* old = currentNode.get()) disableNode(old);
  const MapManager* manager = maps();
  const std::shared_ptr<MapObject> here = manager ? manager->getCurrentMap() : nullptr;
  enableNode(here ? here->index : kMapWhenNone);
}

void canvasManager::changeNode(int j) {
  if (engine::GameObject* old = currentNode.get()) disableNode(old);
  enableNode(j);
}

void canvasManager::disableNode(engine::GameObject* node) {
  if (node) node->transform().setLocalScale({kNodeScale, kNodeScale, 1.0f});
}

// Makes map j the chosen one: it enlarges and labels the node, then fills the name, monsters,
// residents, facilities and the "showway" button. Shrinking the previous node is left to the
// callers.
void canvasManager::enableNode(int j) {
  engine::GameObject* nodes = mapNodes.get();
  MapManager* manager = maps();
  const std::shared_ptr<MapObject> chosen = manager ? manager->getMap(j) : nullptr;
  // Nodes go by name: the chosen one is moved to the top to draw over its neighbours.
  engine::GameObject* node = nodes ? nodes->findChild("node" + std::to_string(j)) : nullptr;
  // Leaves before anything is changed, so the current node, its label and selectedMap still belong
  // together when j has no node or no map.
  if (!node || !chosen) return;
  currentNode = node;
  selectedObject = node;
  // The label: the node's rectangle, raised.
  if (engine::GameObject* old = currentMapTxtName.get()) {
    // Hidden before it is destroyed, so the old name doesn't show beside the new one, whenever the
    // removal takes effect.
    old->setActive(false);
    engine::GameObject::destroy(old);
  }
  if (engine::GameObject* label = mapNameObj ? mapNameObj(nodes) : nullptr) {
    engine::ui::RectTransform& from = engine::ui::rectOf(*node);
    engine::ui::RectTransform& rect = engine::ui::rectOf(*label);
    // The raise is added to the anchors, so it is a fraction of the map's height, not a distance
    // in units.
    rect.setAnchors(from.anchorMin + Vec2{0.0f, kLabelRaise}, from.anchorMax + Vec2{0.0f, kLabelRaise});
    rect.pivot = from.pivot;
    rect.anchoredPosition = from.anchoredPosition;
    rect.sizeDelta = kLabelSize;
    // Kept inside the map: the name of a node by an edge stands beside it
    // rather than over the map's frame.
    const float centre = from.anchorMin.x * kMapArea.x + from.anchoredPosition.x;
    const float half = kLabelSize.x * 0.5f;
    // The label is 170 wide, so its centre must lie between 85 and 605. Node 7 has its centre at
    // 0.91 * 690 = 627.9 and its label moves 22.9 to the left; node 1, at 55.2, has its label
    // moved 29.8 to the right.
    rect.anchoredPosition.x += std::clamp(centre, half, kMapArea.x - half) - centre;
    currentMapTxtName = label;
  }
  // Must be set before setCharacterList below, which reads the residents from it.
  selectedMap = chosen;
  node->transform().setLocalScale({kChosenNodeScale, kChosenNodeScale, 1.0f});
  // The last sibling is drawn on top. The label is moved after the node, so that it ends up above
  // the enlarged node as well.
  node->setSiblingIndex(nodes->childCount() - 1);
  if (engine::GameObject* label = currentMapTxtName.get()) label->setSiblingIndex(nodes->childCount() - 1);
  const engine::Handle<engine::ui::Text> title = mapNameUI;
  // The name may arrive after another node was chosen and this label destroyed; the handle then
  // gives null and the label is skipped.
  const engine::Handle<engine::GameObject> labelObject = currentMapTxtName;
  StaticTool::setLocalOnText("map", chosen->mapName, this, [title, labelObject](const std::string& name) {
    if (engine::ui::Text* t = title.get()) t->setText(name);
    if (engine::GameObject* l = labelObject.get())
      if (auto* t = l->get<engine::ui::Text>()) t->setText(name);
  });
  // The monsters: one name lookup and one level per kind.
  const auto [names, levels] = chosen->getEnemyString();
  std::vector<engine::AsyncOperation<std::string>> handles;
  // All name lookups start here, so printListEnemy waits for loads that already run side by side.
  for (const std::string& name : names) handles.push_back(StaticTool::getLocalAsync("enemy", name));
  // The routine of the previously chosen map is stopped first; otherwise its late names could
  // overwrite the new map's list. The facility routine below is handled the same way.
  mapEnemyCo_.stop();
  if (engine::ui::Text* t = currentMapEnemy.get()) t->setText("");
  const engine::Handle<engine::ui::Text> enemyText = currentMapEnemy;
  mapEnemyCo_ = startRoutine(printListEnemy(std::move(handles), std::vector<int>(levels.begin(), levels.end()),
                                            [enemyText](const std::string& shown) {
                                              if (engine::ui::Text* t = enemyText.get()) t->setText(shown);
                                            }),
                             "printListEnemy");
  setCharacterList(charInMapTransform.get());
  mapFacilityCo_.stop();
  mapFacilityCo_ = startRoutine(printFacilities(chosen), "printFacilities");
  const int target = chosen->index;
  // The button keeps only the map's index and asks for the manager when pressed, so it holds on to
  // neither object.
  enablePanelButton(0, "showway", [target] {
    if (MapManager* m = maps()) m->findPathTo(pathFindTarget(target, -1, MyObjectType::none));
  }, kDetailOffset);
}

// Takes names and levels by value, because the routine goes on after enableNode has returned. The
// finished text is handed to d once; an empty list hands over an empty text without waiting.
engine::Routine canvasManager::printListEnemy(std::vector<engine::AsyncOperation<std::string>> handles, std::vector<int> lv,
                                              std::function<void(const std::string&)> d) {
  // A name whose lookup fails keeps the text waiting: nothing half-written shows.
  for (size_t n = 0; n < handles.size(); ++n) {
    const engine::AsyncOperation<std::string> name = handles[n];
    auto arrived = engine::until([name] { return name.isDone() && !name.failed(); });
    co_await arrived;
  }
  std::string shown;
  // Names and levels are paired by position, and the shorter list sets the end. The comma goes
  // before every entry but the first: levels 3 and 5 give "Lv: 3 " and a name, a comma, then "Lv:
  // 5 " and a name.
  for (size_t n = 0; n < handles.size() && n < lv.size(); ++n) {
    if (!shown.empty()) shown += ", ";
    shown += StaticTool::coloring("Lv: " + std::to_string(lv[n]) + " " + handles[n].result(), StaticTool::getStringLvColor(lv[n]));
  }
  if (d) d(shown);
}

// Builds the list in the caller's shared string, which is cleared first. Words are awaited one
// after the other, so a single buffer serves them all and the order of kFacilityLabels is kept.
engine::Routine canvasManager::facilityText(std::shared_ptr<const MapObject> m, std::shared_ptr<std::string> into) {
  into->clear();
  if (!m) co_return;
  auto word = std::make_shared<std::string>();
  for (const auto& [flag, key] : kFacilityLabels) {
    // Facilities is a set of bit flags, so one map can match several rows of the table.
    if (!(m->Facilities & flag)) continue;
    co_await awaitText("UI", key, word);
    *into += *word + ", ";
  }
  if (!m->eventOrganizer) co_return;
  for (const char* key : {"enemyTour", "pvpTour", "teamTour"}) {
    co_await awaitText("UI", key, word);
    *into += *word;
    // The tours follow the facilities when the map has an organizer; teamTour is the last and gets
    // no comma.
    if (std::string(key) != "teamTour") *into += ", ";
  }
}

engine::Routine canvasManager::printFacilities(std::shared_ptr<MapObject> m) {
  const engine::Handle<engine::ui::Text> box = currentMapFacility;
  // Emptied and scrolled back before the wait, so the former map's facilities don't stand under
  // the new name.
  if (engine::ui::Text* t = box.get()) {
    t->setText("");
    if (engine::GameObject* holder = t->gameObject().parent()) StaticTool::resetScrollRect(*holder);
  }
  auto text = std::make_shared<std::string>();
  co_await facilityText(m, text);
  // The handle is resolved again, since the text object may have gone during the wait.
  if (engine::ui::Text* t = box.get()) t->setText(*text);
}

void canvasManager::setCharacterList(engine::GameObject* container) {
  if (!container) return;
  // Comes before the checks below, so the former map's residents disappear even when there is
  // nothing to show in their place.
  engine::takeOutChildren(container);
  everythingDatabase* db = everythingDatabase::i;
  if (!selectedMap || !db || !stats || !relationshipPre) return;
  for (const std::int32_t index : selectedMap->getAllyList()) {
    const std::shared_ptr<CharacterStats> resident = db->getStats(index);
    // An index without stats is skipped, and the rest of the list still shows.
    if (!resident) continue;
    engine::GameObject* entry = relationshipPre(container);
    if (!entry) continue;
    // The entries are for reading only here, so their buttons are switched off.
    if (auto* button = entry->get<engine::ui::Button>()) button->interactable = false;
    setCharSlot(entry, *stats, *resident);
  }
  StaticTool::resetScrollRect(*container);
}

// Returns the nodes in kWalkOrder, beginning with 12, 15 and 1, leaving out missing or inactive
// ones. Sibling order wouldn't do, because each choice moves a node to the end.
std::vector<engine::GameObject*> canvasManager::mapNodeEntries() const {
  std::vector<engine::GameObject*> entries;
  engine::GameObject* nodes = mapNodes.get();
  if (!nodes) return entries;
  for (const int j : kWalkOrder)
    if (engine::GameObject* node = nodes->findChild("node" + std::to_string(j)))
      if (node->activeSelf()) entries.push_back(node);
  return entries;
}
