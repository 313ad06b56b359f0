/*
 * Shows the monsters in two ways: a firing range beside the training ground's dummies, and a page
 * listing the enemy table. build finds or loads the table, sets up the shooters and hands the
 * table to the page. The range then runs one endless routine in which each monster fires its skill
 * at its dummy, followed by three beams from the ground's caster. The page asks for its texts once
 * at start, fills them in as they arrive, and draws the lower half of the screen while it is
 * shown. Both parts depend on the table being loaded first.
 */
#include "characters/enemyShowcase.h"

#include <algorithm>

#include "actors/stillController.h"
#include "characters/EnemyDatabase.h"
#include "model/petData.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/everythingDatabase.h"
#include "model/ItemContent.h"
#include "model/ItemDatabase.h"
#include "model/fixedStats.h"
#include "model/textLookup.h"
#include "skills/eSkill.h"
#include "skills/lineProjectile.h"
#include "skills/trainingGround.h"
#include "game/objectPool.h"

namespace enemyShowcase {
namespace {

// Height of a monster's centre above its feet; placements give the feet, and monster() adds this.
constexpr float kFeetDepth = 1.45f;
constexpr float kMonsterAtk = 8.0f;
constexpr float kMonsterHp = 1000.0f;
constexpr int kColumns = 5;
constexpr float kMargin = 16.0f;
constexpr float kFigure = 56.0f;

// A monster that only fires: of the ordinary side, so the dummies are its foes.
class rangeMonster : public stillController {
 public:
  // The stats sit on the same object, so monster() has to add a heldStatsObject there.
  StatsObject* getStats() override { return gameObject().get<heldStatsObject>(); }
  bool isTargetableControllerType(int a, int b) override { return hostileSides(a, b); }
};

// Where each monster stands (feet), which way it faces, and whom it shoots at.
struct placement {
  // The kind's name in the enemy table; build leaves out a placement whose kind is not found.
  const char* kind;
  const char* skill;
  engine::Vec2 feet;
  bool facingLeft;
  // Index into the training ground's dummies. It must stay below 4, the number the firing routine
  // checks for.
  int target;
};

// The list is made on the first call and shared afterwards.
const std::vector<placement>& placements() {
  static const std::vector<placement> list = {
      // Between the third and the last dummy: its blasts catch both.
      {"boar", "ENEMY/boar/stonequake", {3.1f, 0.0f}, true, 3},
      {"thornvine", "ENEMY/thornvine/thornbeam", {-6.1f, 0.0f}, false, 3},
      {"fox", "ENEMY/fox/foxfire", {6.4f, 0.0f}, true, 2},
      {"ghost", "ENEMY/ghost/wail", {0.9f, 2.0f}, true, 0},
  };
  return list;
}

// Builds the body with feet, hurt box and drawn figure, and hands the figure's animator back
// through figureOut, which the range uses to play the skill's animation.
rangeMonster* monster(engine::Scene& scene, const enemyData& kind, const placement& at, engine::Animator** figureOut) {
  engine::GameObject* object = scene.createObject(std::string("monster ") + at.kind);
  object->transform().setPosition({at.feet.x, at.feet.y + kFeetDepth, 0.0f});
  // A negative width mirrors the whole object, children included, so feet, hurt box and figure
  // turn together.
  object->transform().setLocalScale({at.facingLeft ? -1.0f : 1.0f, 1.0f, 1.0f});
  engine::GameObject* feet = scene.createObject("feet", object);
  // Cancels the lift given to the centre, so this child lies exactly at the placement's point.
  feet->transform().setLocalPosition({0.0f, -kFeetDepth, 0.0f});
  engine::GameObject* hurt = scene.createObject("hurtbox", object);
  hurt->layer = engine::LayerMask::nameToLayer("AHurtBox");
  auto* box = hurt->add<engine::BoxCollider2D>();
  box->setSize({0.9f, 2.0f});
  box->setTrigger(true);
  engine::GameObject* drawn = scene.createObject("figure", feet);
  drawn->transform().setLocalPosition({0.0f, 0.3f, 0.0f});
  auto* sprite = drawn->add<engine::SpriteRenderer>();
  sprite->sortingOrder = 210;
  auto* animator = drawn->add<engine::Animator>();
  // A kind without animations still gets an animator, so figureOut is never null, but no
  // controller is set on it.
  if (kind.animator) {
    animator->setController(kind.animator->baseController());
    animator->setOverrideController(kind.animator);
  }
  *figureOut = animator;
  object->add<heldStatsObject>();
  auto* actor = object->add<rangeMonster>();
  actor->feet = feet;
  // The same fixed numbers serve every kind, so the table's level has no effect on these stats.
  actor->SetStats(std::make_shared<fixedStats>(std::map<attributeCate, float>{{attributeCate::hp, kMonsterHp},
                                                                          {attributeCate::atk, kMonsterAtk},
                                                                          {attributeCate::def, 0.0f},
                                                                          {attributeCate::dodgerate, 0.0f},
                                                                          {attributeCate::hitrate, 100.0f}}));
  return actor;
}

// The enemy table of the central object when there is one (the training
// ground makes one for its swordsmen), else one read now.
EnemyDatabase* enemyTable(engine::Scene& scene) {
  const std::filesystem::path folder = engine::ContentFolder::path();
  if (everythingDatabase* central = everythingDatabase::i; central && central->itemDatabase) {
    // A table already on the central object is used as it is and not loaded again.
    if (EnemyDatabase* known = central->enemyDatabase.get()) return known;
    auto* enemies = central->gameObject().add<EnemyDatabase>();
    enemies->load(*central->itemDatabase, folder);
    return enemies;
  }
  engine::GameObject* object = scene.createObject("EnemyContent");
  auto* items = object->add<ItemDatabase>();
  auto* enemies = object->add<EnemyDatabase>();
  // The items must be read first, because loading the enemies takes the item table.
  itemContent::load(*items, folder);
  enemies->load(*items, folder);
  return enemies;
}

}  // namespace

void enemyRange::start() { startRoutine(fireInTurn(), "fireInTurn"); }

void enemyRange::fireBeams(int which) {
  objectPool* pools = objectPool::sharedI;
  // The beams reach up to the fourth dummy, so all four must exist before any is indexed.
  if (!pools || !ground || !ground->caster || ground->dummies.size() < 4) return;
  lineProjectile* beam = pools->getLineObInPool();
  // When the pool gives no beam, the turn passes without a shot and nothing is noted in fired.
  if (!beam) return;
  parentController2D* caster = ground->caster;
  const auto& d = ground->dummies;
  // 0 runs a chain through all four dummies, 1 sends ice from the caster to the second, and any
  // other number drops a bolt on the third.
  if (which == 0) {
    beam->setThunder(caster, nullptr, "linethunderhit",
                     {&d[0]->transform(), &d[1]->transform(), &d[2]->transform(), &d[3]->transform()},
                     {0.0f, 0.6f, 0.0f}, 6.0f, {}, "hitThunder", 1000);
    fired.insert("chain");
  } else if (which == 1) {
    beam->setIce(caster, nullptr, "lineicehit", {&caster->transform(), &d[1]->transform()}, {0.6f, 0.4f, 0.0f}, 8.0f,
                 {}, "icespike", 10.0f, 1000);
    fired.insert("ice");
  } else {
    beam->setFallingThunder(caster, nullptr, "hitThunder", &d[2]->transform(), 10.0f, {}, "hitThunder");
    fired.insert("bolt");
  }
}

engine::Routine enemyRange::fireInTurn() {
  // Half a turn after the training ground's caster, so the two take turns.
  co_await engine::seconds(kPause * 0.5f);
  while (true) {
    // Three turns beyond the shooters belong to the beams: with four shooters, turns 0 to 3 are
    // theirs and 4 to 6 become beams 0 to 2.
    for (size_t n = 0; n < shooters.size() + 3; ++n) {
      // Checked on every turn, since the ground may go away during a pause. The routine then ends
      // for good and does not resume.
      if (!ground || ground->dummies.size() < 4) co_return;
      if (n < shooters.size()) {
        shooter& s = shooters[n];
        // A shooter whose skill was not found still takes up its turn, so the rhythm stays the
        // same.
        if (s.actor && s.skill) {
          if (s.figure) s.figure->play(s.skill->actionAnim, 0);
          s.skill->activate(&ground->dummies[static_cast<size_t>(s.target)]->transform());
          fired.insert(s.skill->className());
        }
      } else {
        fireBeams(static_cast<int>(n - shooters.size()));
      }
      co_await engine::seconds(kPause);
      // All figures return to idle after the pause, which leaves the acting one a full pause for
      // its animation.
      for (shooter& s : shooters)
        if (s.figure) s.figure->play("idle", 0);
    }
    // Counted after the last beam's pause, so only complete rounds are included.
    ++rounds;
  }
}

// ---- the enemy page ---------------------------------------------------------

void enemyCatalogue::start() {
  EnemyDatabase* table = database.get();
  if (!table) return;
  // Sized once before any text is asked for: the callbacks find their entry by number, so the list
  // must not shrink afterwards.
  entries_.resize(table->getDatabase().size());
  // A text may arrive after the page is gone; the handle is then empty and the callback does
  // nothing.
  const engine::Handle<enemyCatalogue> self(this);
  for (size_t n = 0; n < entries_.size(); ++n) {
    const enemyData& kind = table->getDatabase()[n];
    entry& e = entries_[n];
    e.figure = kind.avatar;
    e.isBoss = kind.isBoss;
    const engine::TextArguments lv = {{"lv", std::to_string(kind.lv)}};
    lookupText("enemy", kind.enemyName).onCompleted([self, n](const auto& done) {
      if (self) self->entries_[n].name = done.result();
    });
    lookupText("UI", "enemylevel", &lv).onCompleted([self, n](const auto& done) {
      if (self) self->entries_[n].level = done.result();
    });
    // Only bosses need the mark, and draw reads it only for them.
    if (kind.isBoss)
      lookupText("UI", "bossmark").onCompleted([self, n](const auto& done) {
        if (self) self->entries_[n].boss = done.result();
      });
  }
  lookupText("UI", "enemyshowcasetitle").onCompleted([self](const auto& done) {
    if (self) self->title_ = done.result();
  });
}

void enemyCatalogue::onEnable() {
  // The pass calls back into this object, so it must be removed before the object goes; onDisable
  // does that.
  if (engine::Engine* engine = engine::Engine::current())
    pass_ = engine->addDrawPass(901, [this](engine::Renderer& r) { draw(r); });
}

void enemyCatalogue::onDisable() {
  if (engine::Engine* engine = engine::Engine::current(); engine && pass_) engine->removeHook(pass_);
  // Zero stands for no pass, so disabling again removes nothing.
  pass_ = 0;
}

void enemyCatalogue::update() {
  engine::Engine* engine = engine::Engine::current();
  // Reacts to the press, not to the held key, so one press of Tab switches the page once.
  if (engine && engine->input().getKeyDown(engine::Key::tab)) shown = !shown;
}

void enemyCatalogue::draw(engine::Renderer& r) {
  if (!shown) return;
  const float width = static_cast<float>(r.width());
  const float top = static_cast<float>(r.height()) * 0.5f;
  r.fillRect({0, top, width, static_cast<float>(r.height()) - top}, engine::Color(0.07f, 0.08f, 0.1f, 1));
  // Draws the text and says how tall it was.
  size_t block = 0;
  // Blocks are numbered from 0 again on each draw, in drawing order, so a given text keeps its
  // number between frames as long as the list stays the same.
  const auto text = [&r, &block, this](const std::string& markup, engine::Vec2 at, int size, engine::Color colour,
                                       float maxWidth) {
    engine::TextStyle style;
    style.size = size;
    style.color = colour;
    const engine::RichText& laid = laidOut_.block(block++, markup, style, maxWidth);
    laid.draw(r, at);
    return laid.height();
  };
  text(title_, {kMargin, top + 8.0f}, 18, engine::Color(0.95f, 0.85f, 0.45f), width - 2 * kMargin);
  // The width between the margins is shared by five columns: 1280 gives 1248 / 5 = 249.6 for each.
  const float cell = (width - 2 * kMargin) / kColumns;
  const float rowHeight = kFigure + 20.0f;
  for (size_t n = 0; n < entries_.size(); ++n) {
    const entry& e = entries_[n];
    // The remainder gives the column and the quotient the row: entry 7 goes to column 2 of row 1,
    // at x = 16 + 2 × 249.6 = 515.2 and y = top + 36 + 76.
    const float x = kMargin + cell * static_cast<float>(n % kColumns);
    const float y = top + 36.0f + rowHeight * static_cast<float>(n / kColumns);
    // Stops at the first row whose picture would be cut off; later entries lie no higher. At a
    // height of 720 the row tops are 396, 472, 548 and 624; the next, 700, would end at 756, so 20
    // entries are drawn.
    if (y + kFigure > static_cast<float>(r.height())) break;
    // An entry without a picture keeps the space for it, so the texts stay aligned.
    if (e.figure && e.figure->texture) {
      engine::DrawOptions options;
      options.source = &e.figure->rect;
      r.drawTexture(*e.figure->texture, {x, y, kFigure, kFigure}, options);
    }
    const float textLeft = x + kFigure + 4.0f;
    const float textWidth = cell - kFigure - 8.0f;
    float line = y + 4.0f;
    // Each text moves the line down by its laid-out height, so a name that wraps pushes the level
    // and the boss mark lower.
    line += text("<b>" + e.name + "</b>", {textLeft, line}, 13, engine::Color(0.92f, 0.92f, 0.96f), textWidth);
    line += text(e.level, {textLeft, line}, 12, engine::Color(0.7f, 0.8f, 0.9f), textWidth);
    if (e.isBoss) text(e.boss, {textLeft, line}, 12, engine::Color(1.0f, 0.4f, 0.35f), textWidth);
  }
}

// The ground must have its four dummies by the time the range first fires, or the firing routine
// ends at once.
void build(engine::Scene& scene, skillShowcase::trainingGround& ground) {
  EnemyDatabase* table = enemyTable(scene);
  engine::GameObject* object = scene.createObject("EnemyRange");
  auto* range = object->add<enemyRange>();
  range->ground = &ground;
  for (const placement& p : placements()) {
    const enemyData* kind = table->getEnemyData(p.kind);
    // An unknown kind is skipped, and the round becomes one turn shorter.
    if (!kind) continue;
    enemyRange::shooter s;
    rangeMonster* actor = monster(scene, *kind, p, &s.figure);
    s.actor = actor;
    s.skill = table->getSkill(p.skill);
    // The skill is bound to its monster here, before the range first activates it.
    if (s.skill) s.skill->init(actor);
    s.target = p.target;
    range->shooters.push_back(std::move(s));
  }
  engine::GameObject* page = scene.createObject("EnemyCatalogue");
  // start reads the table once and leaves the list empty without one, so it is handed over as soon
  // as the page is added.
  page->add<enemyCatalogue>()->database = table;
}

}  // namespace enemyShowcase
