/*
 * Builds a scoreboard row and fills it in. build lays the parts out from the constants below and
 * stores them in the component's handles; setValue then writes through those handles and skips a
 * text that is gone.
 */
#include "panels/dbRowUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "model/CharacterStats.h"
#include "world/DashBoardRow.h"

namespace {

constexpr float kRowHeight = 30.0f;
constexpr float kRankWidth = 34.0f;
constexpr float kBadgeSize = 22.0f;
constexpr float kPointWidth = 80.0f;
constexpr int kTextSize = 16;
const engine::Color kTextColour{0.96f, 0.94f, 0.88f};

// The text spans the row's full height. anchorX holds the left and right anchors as fractions of
// the row's width, and left and right are offsets from them, so a negative offset from anchor 1
// lies inside the row.
engine::ui::Text* part(engine::GameObject* row, const char* name, engine::ui::TextAnchor anchor, engine::Vec2 anchorX,
                       float left, float right) {
  engine::ui::Text* text = engine::ui::createText(row, name, "", kTextSize, anchor);
  engine::ui::RectTransform& r = engine::ui::rectOf(text->gameObject());
  r.setAnchors({anchorX.x, 0.0f}, {anchorX.y, 1.0f});
  r.setOffsetMin({left, 0.0f});
  r.setOffsetMax({right, 0.0f});
  text->color = kTextColour;
  text->wrap = false;
  return text;
}

}  // namespace

engine::GameObject* dbRowUI::build(engine::GameObject* parent) {
  engine::GameObject* row = engine::GameObject::create("dbRow", parent);
  engine::ui::rectOf(*row).sizeDelta = {0.0f, kRowHeight};
  engine::ui::createPanel(row, "strip", engine::Color::fromBytes(52, 56, 80, 200))->raycastTarget = false;
  auto* ui = row->add<dbRowUI>();
  engine::ui::Image* badge = engine::ui::createPanel(row, "badge", engine::Color::white());
  engine::ui::RectTransform& b = engine::ui::rectOf(badge->gameObject());
  b.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  b.sizeDelta = {kBadgeSize, kBadgeSize};
  b.anchoredPosition = {kBadgeSize * 0.5f + 4.0f, 0.0f};
  badge->preserveAspect = true;
  badge->raycastTarget = false;
  // The badge starts hidden and setValue leaves it alone, so it shows only once other code
  // activates it.
  badge->gameObject().setActive(false);
  ui->badge = badge;
  // The rank runs from 30 to 64 from the left edge, and the name from 64 to 88 short of the right
  // edge, where the points begin. The name alone stretches with the row, so a changed width
  // constant must move both neighbours.
  const float rankFrom = kBadgeSize + 8.0f;
  ui->rank = part(row, "rank", engine::ui::TextAnchor::middleCenter, {0.0f, 0.0f}, rankFrom, rankFrom + kRankWidth);
  ui->charName = part(row, "charName", engine::ui::TextAnchor::middleLeft, {0.0f, 1.0f}, rankFrom + kRankWidth, -kPointWidth - 8.0f);
  ui->point = part(row, "point", engine::ui::TextAnchor::middleRight, {1.0f, 1.0f}, -kPointWidth - 8.0f, -10.0f);
  return row;
}

void dbRowUI::setValue(const DashBoardRow& row, int position) {
  // A row whose competitor is gone shows "?" but keeps its place and points.
  const CharacterStats* who = row.competitor.get();
  // Positions count from 0, so the top row shows 1.
  if (engine::ui::Text* t = rank.get()) t->setText(std::to_string(position + 1));
  if (engine::ui::Text* t = charName.get())
    t->setText(who ? "Lv " + std::to_string(who->lv) + " " + who->characterName : std::string("?"));
  if (engine::ui::Text* t = point.get()) t->setText(std::to_string(row.point) + "pts");
}
