/*
 * addUILine sorts each notice into the centre or the status queue, and onScreenLine, one routine
 * per queue, takes them out and shows them on pooled lines. A queue that holds a value, even an
 * empty one, means that its routine is running, so later notices merely join it. The routine
 * resets the queue when it has emptied it, and the next notice starts a new one. awake has to run
 * before lines can be shown, as it makes the pool of lines.
 */
#include "toolbox/UIObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

UIObjectPool* UIObjectPool::sharedI = nullptr;

namespace {

// Status notices rise from places in the world (experience over the player,
// a pet's gain): they belong to the world and draw under every panel and
// the HUD (canvases of order 0 and up). Centre notices speak to the player
// and draw on the pool's own canvas, over the panels.
constexpr const char* kWorldLines = "worldLines";
constexpr int kWorldLineOrder = -10;

// Looked up by name first, so repeated calls share one layer.
engine::GameObject& worldLayer(engine::GameObject& pool) {
  if (engine::GameObject* layer = pool.findChild(kWorldLines)) return *layer;
  engine::GameObject* layer = engine::GameObject::create(kWorldLines, &pool);
  engine::ui::rectOf(*layer).stretchToParent();
  auto* canvas = layer->add<engine::ui::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kWorldLineOrder;
  return *layer;
}

}  // namespace

UIObjectPool::UIObjectPool() : realClock([] { return engine::Time::realtimeSinceStartup(); }) {}
UIObjectPool::~UIObjectPool() = default;

void UIObjectPool::awake() {
  sharedI = this;
  lines.reset();
  engine::GameObject& self = gameObject();
  engine::GameObject* parent = self.child(0);
  if (!parent) {
    engine::Log::error("UIObjectPool \"" + self.name + "\" has no child for its lines; making one");
    parent = engine::GameObject::create("lines", &self);
  }
  uiPool = std::make_unique<AmountRestrictedPool<UILine>>(txtObPre, parent, PoolType::uiline, kLineLimit);
  // Made only after child 0 has been found or created: centre notices go to child 0, and the world
  // layer must not take that place.
  worldLayer(self);
}

void UIObjectPool::onDisable() {
  lines.reset();
  statusLines.reset();
}

void UIObjectPool::onDestroy() {
  // A newer pool may have registered itself since; its entry stays.
  if (sharedI == this) sharedI = nullptr;
}

bool UIObjectPool::isCentreNotice(engine::Vec3 pos) {
  const float squared = pos.x * pos.x + pos.y * pos.y + pos.z * pos.z;
  // Compares the squared length, so the radius is about 0.00001: an offset of 0.001 on one axis
  // gives 0.000001 and already makes a status notice.
  return squared < 9.9999994e-11f;
}

void UIObjectPool::addUILine(const std::string& line, engine::Vec3 pos, const std::string& anim) {
  const bool important = isCentreNotice(pos);
  const int type = important ? 0 : 1;
  std::optional<std::deque<ALINE>>& queue = queueOf(type);
  if (queue) {
    queue->emplace_back(line, pos, anim, important);
    return;
  }
  queue.emplace();
  queue->emplace_back(line, pos, anim, important);
  const float timer = important ? kCentreTime : kStatusTime;
  const float spd = important ? kCentreSpeed : kStatusSpeed;
  if (!startRoutine(onScreenLine(type, timer, spd, kMaxMs, kMaxQueue), "onScreenLine")) {
    // An inactive pool cannot serve the queue; drop it so a later notice tries again.
    queue.reset();
  }
}

engine::Routine UIObjectPool::onScreenLine(int type, float timer, float spd, float maxMs, int maxQueue) {
  // The clock counts in seconds, so a limit of 5 ms becomes 0.005.
  const double budget = maxMs / 1000.0;
  // The first turn comes at the end of the frame, so every notice posted in
  // the frame meets the queue bound together.
  co_await engine::endOfFrame();
  // The queue is looked up again on every turn, because it may have been reset during a wait.
  while (queueOf(type) && !queueOf(type)->empty()) {
    const double frameStart = now();
    std::deque<ALINE>& queue = *queueOf(type);
    if (static_cast<int>(queue.size()) > maxQueue) {
      // With 53 status notices and a bound of 50, the three oldest are dropped. An important one
      // is moved to the back instead, and that ends the trimming for this turn.
      const int excess = static_cast<int>(queue.size()) - maxQueue;
      for (int n = 0; n < excess && !queue.empty(); ++n) {
        ALINE dropped = std::move(queue.front());
        queue.pop_front();
        if (dropped.important) {
          queue.push_back(std::move(dropped));
          break;
        }
      }
    }
    // Taken out of the queue before a line is requested, so a notice that gets no line is not
    // tried again.
    const ALINE notice = std::move(queue.front());
    queue.pop_front();
    UILine* line = notice.important ? getImportantUIline() : getUIlineInPool();
    if (line) {
      engine::GameObject* layer = notice.important ? gameObject().child(0) : &worldLayer(gameObject());
      // Both kinds draw on the same pooled lines, so this one may still hang under the other
      // kind's layer.
      if (layer && line->gameObject().parent() != layer) line->gameObject().setParent(layer, false);
      const engine::Vec3 anchor =
          type == 1 ? statusStarts_.place(notice.pos, engine::Time::time(), kStatusLineStep) : centreAnchor();
      line->setline(notice, anchor, timer, spd);
      if (notice.important) {
        co_await engine::seconds(kCentreGap);
        if (now() - frameStart >= budget) co_await engine::nextFrame();
        continue;
      }
    }
    if (now() - frameStart >= budget) co_await engine::nextFrame();
  }
  // Marks the routine as finished; without this, later notices would join a queue that nobody
  // serves.
  queueOf(type).reset();
}

UILine* UIObjectPool::getUIlineInPool() { return uiPool ? uiPool->getPoolObject() : nullptr; }
UILine* UIObjectPool::getImportantUIline() { return uiPool ? uiPool->getImportant() : nullptr; }

void UIObjectPool::setAvailable(PoolableObject* p, PoolType ptype) {
  if (ptype == PoolType::uiline && uiPool) uiPool->setAvailable(p, false);
}

engine::Vec3 UIObjectPool::centreAnchor() const {
  if (const engine::GameObject* main = manager.get()) return UILine::worldPositionOf(*main);
  // Without a main interface object, centre notices appear at the pool's own place.
  return UILine::worldPositionOf(gameObject());
}

double UIObjectPool::now() const { return realClock ? realClock() : engine::Time::realtimeSinceStartup(); }
