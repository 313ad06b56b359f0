/*
 * Builds a scene with a training ground and, over the lower half of the screen, a scrolling skill
 * list. On awake the catalogue loads the definitions and starts the text lookups; each finished
 * lookup writes into its place and marks the catalogue changed. The next draw then rebuilds a flat
 * list of blocks from the entries and draws it at the scroll position. Drawing also measures the
 * full height of the list, which later updates use to limit the scroll.
 */
#include "skills/skillShowcase.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"
#include "characters/enemyShowcase.h"
#include "model/textLookup.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "skills/skillContent.h"
#include "skills/trainingGround.h"

namespace skillShowcase {
namespace {

constexpr float kMargin = 16.0f;
constexpr float kIcon = 32.0f;
constexpr float kGap = 10.0f;
constexpr float kScrollStep = 40.0f;
// The list fills the screen below the training ground.
constexpr float kListTop = 0.5f;

// Any type other than 0 and 1 reads as basic, so a definition with type 2 gets "kindbasic".
engine::AsyncOperation<std::string> kindText(int type) {
  switch (type) {
    case 0:
      return lookupText("skill", "kindactive");
    case 1:
      return lookupText("skill", "kindpassive");
    default:
      return lookupText("skill", "kindbasic");
  }
}

// Writes a finished text into its place while the owner still exists: the
// lookups may complete after the scene has gone.
template <class T, class Value>
auto into(const engine::Handle<T>& owner, Value* place) {
  // `place` points into the owner, so the handle has to be tested before the write. Both are
  // captured by value because the callback can run long after this call returned.
  return [owner, place](const auto& done) {
    if (!owner) return;
    *place = done.result();
    owner->markChanged();
  };
}

// The description of a level: one text with named values, or a header and a
// line per stat with its value.
template <class T>
void describe(const engine::Handle<T>& owner, atk& level, const std::string& key, std::string* out) {
  if (level.printT == printType::single) {
    level.printSingle(key).onCompleted(into(owner, out));
    return;
  }
  // The values are read now and copied into the callback, which then needs nothing from `level`
  // when the lookups finish.
  const std::vector<std::string> values = level.printMultipleValue();
  whenAllTexts(level.printMultiple(key)).onCompleted([owner, out, values](const auto& done) {
    if (!owner) return;
    const auto& lines = done.result();
    std::string text = lines.empty() ? std::string() : lines.front();
    for (size_t n = 1; n < lines.size(); ++n)
      text += "\n  " + lines[n] + " +" + (n - 1 < values.size() ? values[n - 1] : "");
    *out = text;
    owner->markChanged();
  });
}

}  // namespace

void skillCatalogue::awake() {
  // A faulty skill file yields no definitions, and the list then shows its title alone.
  for (const auto& d : skillContent::load(engine::ContentFolder::path()))
    entries_.push_back({d, d->skillName, "", "", {}});
  // Entries never move once made: the lookups write into them.
  for (entry& e : entries_) ask(e);
  lookupText("UI", "skillshowcasetitle").onCompleted(into(engine::Handle<skillCatalogue>(this), &title_));
}

void skillCatalogue::onEnable() {
  // The pass captures `this`, so it has to be removed in onDisable; 0 in `pass_` stands for no
  // pass.
  if (engine::Engine* engine = engine::Engine::current())
    pass_ = engine->addDrawPass(900, [this](engine::Renderer& r) { draw(r); });
}
void skillCatalogue::onDisable() {
  if (engine::Engine* engine = engine::Engine::current(); engine && pass_) engine->removeHook(pass_);
  pass_ = 0;
}

void skillCatalogue::update() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) return;
  const engine::Input& input = engine->input();
  float move = -input.mouseWheel() * kScrollStep;
  // Each key adds 20 per update, whatever the frame time; up and down together cancel out.
  if (input.getKey(engine::Key::down) || input.getKey(engine::Key::s)) move += kScrollStep * 0.5f;
  if (input.getKey(engine::Key::up) || input.getKey(engine::Key::w)) move -= kScrollStep * 0.5f;
  // The height comes from the last draw and is 0 before the first, which holds the scroll at 0. A
  // height of 1000 allows scrolling to 800. The inner max keeps the upper bound from dropping
  // below the lower one, as std::clamp requires.
  scroll_ = std::clamp(scroll_ + move, 0.0f, std::max(0.0f, contentHeight_ - 200.0f));
}

void skillCatalogue::ask(entry& e) {
  const oneSkill& d = *e.definition;
  lookupText("skill", d.skillName).onCompleted(into(engine::Handle<skillCatalogue>(this), &e.name));
  kindText(d.type).onCompleted(into(engine::Handle<skillCatalogue>(this), &e.kind));
  const engine::TextArguments need = {{"lv", std::to_string(d.lvReq)}};
  lookupText("skill", "lvneed", &need).onCompleted(into(engine::Handle<skillCatalogue>(this), &e.need));
  // Sized once, before addresses of its elements are handed to the lookups; growing it later could
  // move the texts away from pending writes.
  e.levels.resize(d.skillOnLevel.size());
  for (size_t n = 0; n < d.skillOnLevel.size(); ++n) {
    // Copies, as a character would hold them.
    auto level = d.skillOnLevel[n]->clone();
    // Held by the catalogue so that the copy outlives this call, while lookups started from it may
    // still be pending.
    levels_.push_back(level);
    describe(engine::Handle<skillCatalogue>(this), *level, d.description, &e.levels[n].description);
    // The last level has no next one to compare with: three levels give rows for 1 to 2 and for 2
    // to 3.
    if (n + 1 >= d.skillOnLevel.size()) continue;
    auto next = d.skillOnLevel[n + 1]->clone();
    levels_.push_back(next);
    e.levels[n].rows = level->getUpgradeStats(*next);
    whenAllTexts(level->getUpgradeHeader(next.get()))
        .onCompleted(into(engine::Handle<skillCatalogue>(this), &e.levels[n].rowNames));
  }
}

// Entries and rows are fixed once awake has run, so every rebuild gives the same blocks at the
// same indices and only the markup differs. The stored layouts are looked up by that index.
void skillCatalogue::rebuildBlocks() {
  blocks_.clear();
  blocks_.push_back({block::kind::title, title_, 22, engine::Color(0.95f, 0.85f, 0.45f), 0});
  for (size_t n = 0; n < entries_.size(); ++n) {
    const entry& e = entries_[n];
    blocks_.push_back({block::kind::header, "<b>" + e.name + "</b>   " + e.kind + "   " + e.need, 16,
                       engine::Color(0.9f, 0.9f, 0.95f), n});
    for (size_t l = 0; l < e.levels.size(); ++l) {
      const levelTexts& level = e.levels[l];
      blocks_.push_back({block::kind::line, std::to_string(l + 1) + ". " + level.description, 12,
                         engine::Color(0.8f, 0.8f, 0.82f), n});
      std::string rows;
      for (size_t k = 0; k < level.rows.size(); ++k) {
        // The row names arrive later than the values, so a row may be shown without its name for a
        // while.
        const std::string name = k < level.rowNames.size() ? level.rowNames[k] : std::string();
        // A negative change brings its own sign: "5" is shown as "(+5)" and "-2" as "(-2)".
        rows += (k ? "    " : "") + name + " " + level.rows[k].first +
                (level.rows[k].second.rfind('-', 0) == 0 ? " (" : " (+") + level.rows[k].second + ")";
      }
      if (!rows.empty()) blocks_.push_back({block::kind::line, "   " + rows, 12, engine::Color(0.55f, 0.85f, 0.6f), n});
    }
  }
}

float skillCatalogue::drawText(engine::Renderer& r, size_t index, engine::Vec2 at, float width) {
  const block& b = blocks_[index];
  engine::TextStyle style;
  style.size = b.size;
  style.color = b.colour;
  const engine::RichText& text = laidOut_.block(index, b.markup, style, width);
  const float height = text.height();
  // Only the top edge is tested. A block that starts above the list is left out whole, so no text
  // runs over the training ground. The height is returned either way, because the caller needs it
  // to place the next block.
  if (at.y >= listTop(r) && at.y <= static_cast<float>(r.height())) text.draw(r, at);
  return height;
}

void skillCatalogue::draw(engine::Renderer& r) {
  if (textsChanged_) {
    rebuildBlocks();
    textsChanged_ = false;
  }
  const float width = static_cast<float>(r.width());
  const float top = listTop(r);
  r.fillRect({0, top, width, static_cast<float>(r.height()) - top}, engine::Color(0.08f, 0.07f, 0.1f, 1));
  float y = top + kMargin - scroll_;
  const float textLeft = kMargin + kIcon + kGap;
  const float textWidth = width - textLeft - kMargin;
  float entryTop = 0.0f;
  bool inEntry = false;
  for (size_t n = 0; n < blocks_.size(); ++n) {
    const block& b = blocks_[n];
    if (b.role == block::kind::title) {
      y += drawText(r, n, {kMargin, y}, width - 2 * kMargin) + kGap;
      continue;
    }
    if (b.role == block::kind::header) {
      // Closes the previous entry, which is at least as tall as its icon: with its top at 100 and
      // its text ending at 120, the next header starts at 132 + 10 = 142.
      if (inEntry) y = std::max(y, entryTop + kIcon) + kGap;
      entryTop = y;
      inEntry = true;
      const oneSkill& d = *entries_[b.entry].definition;
      if (d.icon && d.icon->texture && y >= top && y <= static_cast<float>(r.height())) {
        engine::DrawOptions options;
        options.source = &d.icon->rect;
        r.drawTexture(*d.icon->texture, {kMargin, y, kIcon, kIcon}, options);
      }
    }
    y += drawText(r, n, {textLeft, y}, textWidth);
  }
  // No header follows the last entry, so it is closed here.
  if (inEntry) y = std::max(y, entryTop + kIcon) + kGap;
  // `y` started with the scroll taken off; adding it back makes the height independent of the
  // scroll position.
  contentHeight_ = y + scroll_ - top;
}

float skillCatalogue::listTop(const engine::Renderer& r) { return static_cast<float>(r.height()) * kListTop; }

void build(engine::Scene& scene) {
  // The ground comes first because the monsters' part is built onto it.
  trainingGround* ground = buildTrainingGround(scene);
  enemyShowcase::build(scene, *ground);
  engine::GameObject* object = scene.createObject("SkillCatalogue");
  object->add<skillCatalogue>();
}

void registerScene(engine::Scene& scene) { scene.registerScene(kSceneName, build); }

}  // namespace skillShowcase
