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
  return [owner, place](const auto& done) {
    if (owner) *place = done.result();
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
  const std::vector<std::string> values = level.printMultipleValue();
  whenAllTexts(level.printMultiple(key)).onCompleted([owner, out, values](const auto& done) {
    if (!owner) return;
    const auto& lines = done.result();
    std::string text = lines.empty() ? std::string() : lines.front();
    for (size_t n = 1; n < lines.size(); ++n)
      text += "\n  " + lines[n] + " +" + (n - 1 < values.size() ? values[n - 1] : "");
    *out = text;
  });
}

}  // namespace

void skillCatalogue::awake() {
  for (const auto& d : skillContent::load(engine::ContentFolder::path()))
    entries_.push_back({d, d->skillName, "", "", {}});
  // Entries never move once made: the lookups write into them.
  for (entry& e : entries_) ask(e);
  lookupText("UI", "skillshowcasetitle").onCompleted(into(engine::Handle<skillCatalogue>(this), &title_));
}

void skillCatalogue::onEnable() {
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
  if (input.getKey(engine::Key::down) || input.getKey(engine::Key::s)) move += kScrollStep * 0.5f;
  if (input.getKey(engine::Key::up) || input.getKey(engine::Key::w)) move -= kScrollStep * 0.5f;
  scroll_ = std::clamp(scroll_ + move, 0.0f, std::max(0.0f, contentHeight_ - 200.0f));
}

void skillCatalogue::ask(entry& e) {
  const oneSkill& d = *e.definition;
  lookupText("skill", d.skillName).onCompleted(into(engine::Handle<skillCatalogue>(this), &e.name));
  kindText(d.type).onCompleted(into(engine::Handle<skillCatalogue>(this), &e.kind));
  const engine::TextArguments need = {{"lv", std::to_string(d.lvReq)}};
  lookupText("skill", "lvneed", &need).onCompleted(into(engine::Handle<skillCatalogue>(this), &e.need));
  e.levels.resize(d.skillOnLevel.size());
  for (size_t n = 0; n < d.skillOnLevel.size(); ++n) {
    // Copies, as a character would hold them.
    auto level = d.skillOnLevel[n]->clone();
    levels_.push_back(level);
    describe(engine::Handle<skillCatalogue>(this), *level, d.description, &e.levels[n].description);
    if (n + 1 >= d.skillOnLevel.size()) continue;
    auto next = d.skillOnLevel[n + 1]->clone();
    levels_.push_back(next);
    e.levels[n].rows = level->getUpgradeStats(*next);
    whenAllTexts(level->getUpgradeHeader(next.get()))
        .onCompleted(into(engine::Handle<skillCatalogue>(this), &e.levels[n].rowNames));
  }
}

float skillCatalogue::drawText(engine::Renderer& r, const std::string& markup, engine::Vec2 at, int size, float width,
                               engine::Color colour) const {
  engine::TextStyle style;
  style.size = size;
  style.color = colour;
  engine::TextLayoutOptions options;
  options.maxWidth = width;
  const engine::TextLayout layout = engine::layoutRichText(engine::parseRichText(markup, style), options);
  if (at.y >= listTop(r) && at.y <= static_cast<float>(r.height())) engine::drawTextLayout(r, layout, at);
  return layout.size.y;
}

void skillCatalogue::draw(engine::Renderer& r) {
  const float width = static_cast<float>(r.width());
  const float top = listTop(r);
  r.fillRect({0, top, width, static_cast<float>(r.height()) - top}, engine::Color(0.08f, 0.07f, 0.1f, 1));
  float y = top + kMargin - scroll_;
  y += drawText(r, title_, {kMargin, y}, 22, width - 2 * kMargin, engine::Color(0.95f, 0.85f, 0.45f)) + kGap;
  const float textLeft = kMargin + kIcon + kGap;
  const float textWidth = width - textLeft - kMargin;
  for (const entry& e : entries_) {
    const float entryTop = y;
    if (e.definition->icon && e.definition->icon->texture && y >= top && y <= static_cast<float>(r.height())) {
      engine::DrawOptions options;
      options.source = &e.definition->icon->rect;
      r.drawTexture(*e.definition->icon->texture, {kMargin, y, kIcon, kIcon}, options);
    }
    y += drawText(r, "<b>" + e.name + "</b>   " + e.kind + "   " + e.need, {textLeft, y}, 16, textWidth,
                  engine::Color(0.9f, 0.9f, 0.95f));
    for (size_t n = 0; n < e.levels.size(); ++n) {
      const levelTexts& level = e.levels[n];
      y += drawText(r, std::to_string(n + 1) + ". " + level.description, {textLeft, y}, 12, textWidth,
                    engine::Color(0.8f, 0.8f, 0.82f));
      std::string rows;
      for (size_t k = 0; k < level.rows.size(); ++k) {
        const std::string name = k < level.rowNames.size() ? level.rowNames[k] : std::string();
        rows += (k ? "    " : "") + name + " " + level.rows[k].first + (level.rows[k].second.rfind('-', 0) == 0 ? " (" : " (+") + level.rows[k].second + ")";
      }
      if (!rows.empty())
        y += drawText(r, "   " + rows, {textLeft, y}, 12, textWidth, engine::Color(0.55f, 0.85f, 0.6f));
    }
    y = std::max(y, entryTop + kIcon) + kGap;
  }
  contentHeight_ = y + scroll_ - top;
}

float skillCatalogue::listTop(const engine::Renderer& r) { return static_cast<float>(r.height()) * kListTop; }

void build(engine::Scene& scene) {
  trainingGround* ground = buildTrainingGround(scene);
  enemyShowcase::build(scene, *ground);
  engine::GameObject* object = scene.createObject("SkillCatalogue");
  object->add<skillCatalogue>();
}

void registerScene(engine::Scene& scene) { scene.registerScene(kSceneName, build); }

}  // namespace skillShowcase
