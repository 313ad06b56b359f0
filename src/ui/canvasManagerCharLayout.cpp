// The character menu's objects, made in code the first time the menu opens:
// a window over the dimmed world with the strip of tab buttons, the title,
// one page per tab (the equipment page with its six gear and four quick
// slots, the bag page with the money and the grid; the basic-info, skill,
// map, relation, history and merit pages), a detail box per list and the
// action-button row; and the HUD's button that opens the menu.

#include <string>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/automationTab.h"
#include "ui/missionTab.h"
#include "ui/petTab.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kWindowSize{1180.0f, 650.0f};
constexpr float kSlotSize = 60.0f;
constexpr float kSlotGap = 4.0f;
constexpr int kGridColumns = 10;
constexpr int kGearColumns = 3;
constexpr float kDetailLeft = 730.0f;
constexpr Vec2 kDetailSize{420.0f, 360.0f};
constexpr Vec2 kActionSize{128.0f, 40.0f};
// The tab strip: its view between the two arrows, and the thirteen tabs side
// by side in it without scrolling.
constexpr float kStripWidth = kWindowSize.x - 68.0f;
constexpr float kTabSpacing = 4.0f;
constexpr float kTabWidth = static_cast<int>((kStripWidth - kTabSpacing * (canvasManager::kTabCount - 1)) / canvasManager::kTabCount);
// Opaque, over a deep dim: nothing of the world or the HUD reads through the menu.
const Color kWindowColor = Color::fromBytes(26, 28, 40, 255);
constexpr float kDimAlpha = 0.85f;
// A slot's border (its button's picture) shows this wide around its back:
// wide enough that the lit border of the chosen slot stands out.
constexpr float kSlotBorder = 5.0f;
const Color kBoxColor = Color::fromBytes(16, 18, 28, 230);
const Color kSlotBack = Color::fromBytes(34, 36, 50);
const Color kMarkColor = Color::fromBytes(120, 220, 120);
const Color kTextColor = Color::fromBytes(238, 232, 214);

// Placed from the parent's top-left corner: x right, y down.
engine::ui::RectTransform& topLeft(GameObject& object, Vec2 at, Vec2 size) {
  engine::ui::RectTransform& rect = engine::ui::rectOf(object);
  rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.pivot = {0.0f, 1.0f};
  rect.anchoredPosition = {at.x, -at.y};
  rect.sizeDelta = size;
  return rect;
}

void inset(GameObject& object, float by) {
  engine::ui::RectTransform& rect = engine::ui::rectOf(object);
  rect.stretchToParent();
  rect.sizeDelta = {-2.0f * by, -2.0f * by};
}

engine::ui::Text* label(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, int fontSize,
                        engine::ui::TextAnchor anchor = engine::ui::TextAnchor::upperLeft) {
  engine::ui::Text* text = engine::ui::createText(&parent, name, "", fontSize, anchor);
  topLeft(text->gameObject(), at, size);
  text->color = kTextColor;
  text->raycastTarget = false;
  return text;
}

// A list slot: 0 the button with the border, 1 the background, 2 the item
// picture with its amount text as child 0, 3 the equipped mark.
GameObject* itemSlot(GameObject* parent, Color border) {
  if (!parent) return nullptr;
  GameObject* slot = GameObject::create("slot", parent);
  engine::ui::rectOf(*slot).sizeDelta = {kSlotSize, kSlotSize};
  GameObject* button = GameObject::create("button", slot);
  engine::ui::rectOf(*button).stretchToParent();
  button->add<engine::ui::Image>()->color = border;
  button->add<engine::ui::Button>();
  GameObject* back = GameObject::create("back", slot);
  inset(*back, kSlotBorder);
  auto* backImage = back->add<engine::ui::Image>();
  backImage->color = kSlotBack;
  backImage->raycastTarget = false;
  GameObject* icon = GameObject::create("icon", slot);
  inset(*icon, 8.0f);
  auto* iconImage = icon->add<engine::ui::Image>();
  iconImage->preserveAspect = true;
  iconImage->raycastTarget = false;
  engine::ui::Text* amount = engine::ui::createText(icon, "amount", "", 13, engine::ui::TextAnchor::lowerRight);
  engine::ui::rectOf(amount->gameObject()).stretchToParent();
  amount->color = kTextColor;
  amount->raycastTarget = false;
  amount->wrap = false;
  GameObject* mark = GameObject::create("equipped", slot);
  engine::ui::RectTransform& markRect = engine::ui::rectOf(*mark);
  markRect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  markRect.pivot = {1.0f, 1.0f};
  markRect.anchoredPosition = {-4.0f, -4.0f};
  markRect.sizeDelta = {12.0f, 12.0f};
  auto* markImage = mark->add<engine::ui::Image>();
  markImage->color = kMarkColor;
  markImage->raycastTarget = false;
  mark->setActive(false);
  return slot;
}

// A dark box with a wrapped text in it, for an item's detail.
engine::ui::Text* detailBox(GameObject& page, const std::string& name) {
  GameObject* box = GameObject::create(name + "Box", &page);
  topLeft(*box, {kDetailLeft, 0.0f}, kDetailSize);
  box->add<engine::ui::Image>()->color = kBoxColor;
  engine::ui::Text* text = engine::ui::createText(box, name + "wrap", "", 17, engine::ui::TextAnchor::upperLeft);
  inset(text->gameObject(), 12.0f);
  text->color = kTextColor;
  text->raycastTarget = false;
  return text;
}

// A masked, scrolling view with a grid of slots as its content (the view,
// its viewport, the grid).
GameObject* slotGrid(GameObject& page, Vec2 at, Vec2 size) {
  GameObject* view = GameObject::create("gridView", &page);
  topLeft(*view, at, size);
  view->add<engine::ui::Image>()->color = kBoxColor;
  auto* scroll = view->add<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  GameObject* viewport = GameObject::create("viewport", view);
  inset(*viewport, 6.0f);
  viewport->add<engine::ui::Image>()->color = Color(0, 0, 0, 0);
  viewport->add<engine::ui::Mask>()->showMaskGraphic = false;
  GameObject* grid = GameObject::create("grid", viewport);
  engine::ui::RectTransform& rect = engine::ui::rectOf(*grid);
  rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  auto* layout = grid->add<engine::ui::GridLayoutGroup>();
  layout->cellSize = {kSlotSize, kSlotSize};
  layout->spacing = {kSlotGap, kSlotGap};
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::fixedColumnCount;
  layout->constraintCount = kGridColumns;
  grid->add<engine::ui::ContentSizeFitter>()->verticalFit = engine::ui::ContentSizeFitter::Fit::preferredSize;
  scroll->content = &rect;
  scroll->viewport = &engine::ui::rectOf(*viewport);
  return grid;
}

// A row of fixed slots, `columns` across.
GameObject* slotRow(GameObject& page, const std::string& name, Vec2 at, int count, int columns, Color border) {
  GameObject* row = GameObject::create(name, &page);
  const int rows = (count + columns - 1) / columns;
  topLeft(*row, at, {columns * (kSlotSize + 14.0f), rows * (kSlotSize + 14.0f)});
  auto* layout = row->add<engine::ui::GridLayoutGroup>();
  layout->cellSize = {kSlotSize, kSlotSize};
  layout->spacing = {14.0f, 14.0f};
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::fixedColumnCount;
  layout->constraintCount = columns;
  for (int n = 0; n < count; ++n) itemSlot(row, border)->name = name + std::to_string(n);
  return row;
}

engine::ui::Button* actionButton(GameObject& row, const std::string& name, Vec2 at, const std::string& key) {
  engine::ui::Button* button = engine::ui::createButton(&row, name, "", kActionSize, Color::fromBytes(70, 96, 140));
  topLeft(button->gameObject(), at, kActionSize);
  if (GameObject* caption = button->gameObject().child(0))
    if (auto* text = caption->get<engine::ui::Text>()) {
      text->fontSize = 16;
      if (!key.empty()) StaticTool::setLocalOnText("UI", key, text);
    }
  return button;
}

}  // namespace

void canvasManager::buildCharMenu() {
  if (charProfileUI) return;
  buildLayers();
  GameObject* layerObject = dependenceParent.get();
  if (!layerObject) return;
  // Under the panels that open over it (a shop from a talk, a note).
  engine::ui::Image* dim = engine::ui::createPanel(layerObject, "charProfileUI", Color(0.0f, 0.0f, 0.0f, kDimAlpha));
  GameObject& menu = dim->gameObject();
  menu.setSiblingIndex(0);
  charProfileUI = &menu;

  GameObject* window = GameObject::create("window", &menu);
  engine::ui::RectTransform& windowRect = engine::ui::rectOf(*window);
  windowRect.sizeDelta = kWindowSize;
  window->add<engine::ui::Image>()->color = kWindowColor;

  // The tab strip, scrolling sideways between its two arrows.
  GameObject* stripView = GameObject::create("tabStrip", window);
  topLeft(*stripView, {34.0f, 12.0f}, {kStripWidth, 40.0f});
  auto* stripScroll = stripView->add<engine::ui::ScrollRect>();
  stripScroll->vertical = false;
  stripView->add<engine::ui::Image>()->color = Color(0, 0, 0, 0);
  GameObject* stripPort = GameObject::create("viewport", stripView);
  engine::ui::rectOf(*stripPort).stretchToParent();
  stripPort->add<engine::ui::Image>()->color = Color(0, 0, 0, 0);
  stripPort->add<engine::ui::Mask>()->showMaskGraphic = false;
  GameObject* strip = GameObject::create("charButtonHeader", stripPort);
  engine::ui::RectTransform& stripRect = engine::ui::rectOf(*strip);
  stripRect.setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  stripRect.pivot = {0.0f, 0.5f};
  stripRect.sizeDelta = {0.0f, 0.0f};
  auto* stripLayout = strip->add<engine::ui::HorizontalLayoutGroup>();
  stripLayout->spacing = kTabSpacing;
  stripLayout->childControlHeight = stripLayout->childForceExpandHeight = true;
  strip->add<engine::ui::ContentSizeFitter>()->horizontalFit = engine::ui::ContentSizeFitter::Fit::preferredSize;
  stripScroll->content = &stripRect;
  stripScroll->viewport = &engine::ui::rectOf(*stripPort);
  charButtonHeader = strip;
  const engine::Handle<canvasManager> self(this);
  stripScroll->onValueChanged.addListener(*this, [self](Vec2 v) {
    if (canvasManager* ui = self.get()) ui->onHeaderDrag(v);
  });
  for (const bool right : {false, true}) {
    GameObject* arrow = GameObject::create(right ? "headerRight" : "headerLeft", window);
    topLeft(*arrow, {right ? kWindowSize.x - 30.0f : 8.0f, 20.0f}, {22.0f, 24.0f});
    auto* image = arrow->add<engine::ui::Image>();
    image->color = Color::fromBytes(200, 190, 150, 180);
    image->raycastTarget = false;
    arrow->setActive(false);
    (right ? headerRight : headerLeft) = arrow;
  }
  const Color tabColour = defaultImgColor;
  headerButtonPref = [tabColour](GameObject* parent) -> GameObject* {
    if (!parent) return nullptr;
    engine::ui::Button* button = engine::ui::createButton(parent, "tab", "", {kTabWidth, 36.0f}, tabColour);
    auto* size = button->gameObject().add<engine::ui::LayoutElement>();
    size->preferredWidth = kTabWidth;
    size->preferredHeight = 36.0f;
    if (GameObject* caption = button->gameObject().child(0))
      if (auto* text = caption->get<engine::ui::Text>()) {
        text->color = kTextColor;
        text->wrap = false;
      }
    return &button->gameObject();
  };

  tabHeaderTxt = label(*window, "tabHeaderTxt", {34.0f, 62.0f}, {600.0f, 32.0f}, 24);
  currentHeaderTxt = tabHeaderTxt;
  label(*window, "keyHint", {34.0f, kWindowSize.y - 34.0f}, {660.0f, 24.0f}, 14);
  if (GameObject* hint = window->findChild("keyHint"))
    StaticTool::setLocalOnText("UI", "charmenukeys", hint->get<engine::ui::Text>());

  // One page per tab.
  GameObject* pages = GameObject::create("charInfoPanel", window);
  topLeft(*pages, {20.0f, 104.0f}, {kWindowSize.x - 40.0f, 480.0f});
  charInfoPanel = pages;
  for (int n = 0; n < kTabCount; ++n) {
    GameObject* page = GameObject::create("page" + std::to_string(n), pages);
    engine::ui::rectOf(*page).stretchToParent();
    page->setActive(false);
  }

  // The equipment page: the worn gear (weapon, armour, pants; glove, boot,
  // ring) and the four quick items under it.
  GameObject& gearPage = *pages->child(1);
  equipedEquipmentParent = slotRow(gearPage, "gear", {60.0f, 20.0f}, 6, kGearColumns, itemNormalColor);
  equipedItemParent = slotRow(gearPage, "quick", {60.0f, 200.0f}, 4, 4, itemNormalColor);
  equipmentInfoText = detailBox(gearPage, "equipmentInfo");

  // The bag page: the money, the bag's fill and the grid.
  GameObject& bagPage = *pages->child(2);
  goldTxt = label(bagPage, "goldTxt", {10.0f, 0.0f}, {220.0f, 28.0f}, 18);
  gold1Txt = label(bagPage, "gold1Txt", {240.0f, 0.0f}, {220.0f, 28.0f}, 18);
  invFull = label(bagPage, "invFull", {470.0f, 0.0f}, {240.0f, 28.0f}, 18);
  const float gridWidth = kGridColumns * (kSlotSize + kSlotGap) + 12.0f;
  inventory = slotGrid(bagPage, {10.0f, 36.0f}, {gridWidth, 5.0f * (kSlotSize + kSlotGap) + 12.0f});
  invInfoText = detailBox(bagPage, "invInfo");

  // The basic information and the two skill pages.
  buildInfoPage(*pages->child(0));
  buildSkillPages(*pages->child(3), *pages->child(4));

  // The world map, the relations, the life story and the merit.
  buildMapPage(*pages->child(8));
  buildRelationPage(*pages->child(9));
  buildMeritPages(*pages->child(10), *pages->child(11));
  automationTab::of(*this).buildPage(*pages->child(6));
  missionTab::of(*this).buildPage(*pages->child(7));
  const Color border = itemNormalColor;
  itemPre = [border](GameObject* parent) { return itemSlot(parent, border); };
  petTab::of(*this).buildPage(*pages->child(5));

  // The action row: 0 close, 1 and 2 the tab steps, 3 spare; from 4 on the
  // detail's buttons, over the bottom of the detail box.
  GameObject* row = GameObject::create("AllButtonParent", window);
  topLeft(*row, {0.0f, 0.0f}, kWindowSize);
  engine::ui::rectOf(*row).stretchToParent();
  const float x0 = 20.0f + kDetailLeft;
  const float yDetail = 104.0f + kDetailSize.y + 12.0f;
  const float yRow = kWindowSize.y - 56.0f;
  addNonTxtButton(actionButton(*row, "close", {x0 + 2.0f * (kActionSize.x + 8.0f), yRow}, "close")->gameObject(),
                  [self] { if (canvasManager* ui = self.get()) ui->closeCharUI(); });
  addNonTxtButton(actionButton(*row, "previous", {x0, yRow}, "previoustab")->gameObject(),
                  [self] { if (canvasManager* ui = self.get()) ui->previousTab(); });
  addNonTxtButton(actionButton(*row, "next", {x0 + kActionSize.x + 8.0f, yRow}, "nexttab")->gameObject(),
                  [self] { if (canvasManager* ui = self.get()) ui->nextTab(); });
  actionButton(*row, "spare", {x0, yRow}, "")->gameObject().setActive(false);
  for (int n = 0; n < 3; ++n)
    actionButton(*row, "detail" + std::to_string(n), {x0 + n * (kActionSize.x + 8.0f), yDetail}, "")
        ->gameObject()
        .setActive(false);
  // A fourth under the third (the basic-info tab's minus under its plus).
  actionButton(*row, "detail3", {x0 + 2 * (kActionSize.x + 8.0f), yDetail + kActionSize.y + 8.0f}, "")
      ->gameObject()
      .setActive(false);
  AllButtonParent = row;
  setFontChildrent(menu);
  startEQUIP();
  menu.setActive(false);
}

void canvasManager::buildCharButton() {
  if (hpbutton) return;
  engine::ui::Button* button =
      engine::ui::createButton(&gameObject(), "hpbutton", "", {160.0f, 36.0f}, Color::fromBytes(60, 90, 130, 210));
  topLeft(button->gameObject(), {24.0f, 104.0f}, {160.0f, 36.0f});
  if (GameObject* caption = button->gameObject().child(0))
    if (auto* text = caption->get<engine::ui::Text>()) {
      text->fontSize = 15;
      StaticTool::setLocalOnText("UI", "hudchar", text);
    }
  const engine::Handle<canvasManager> self(this);
  button->onClick.setListener(*this, [self] {
    canvasManager* ui = self.get();
    if (ui && ui->getCurrentPanel() == -1) ui->openCharUI(ui->player.get());
  });
  if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(*button);
  hpbutton = &button->gameObject();
}
