#pragma once
// The on-screen line pool: game code posts short notices with addUILine; they
// queue, and a waiting routine per kind shows them a few at a time as pooled
// rising lines, starting at the end of the frame they were posted in. A notice without a position (the origin) is a centre notice,
// shown one at a time at the main interface; any other is a status notice
// shown at its position, many per frame.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "toolbox/Pool.h"
#include "toolbox/PoolableObject.h"
#include "toolbox/StartSpacing.h"
#include "toolbox/UILine.h"

namespace engine {
class GameObject;
}

class UIObjectPool : public BasePoolObject {
 public:
  static UIObjectPool* sharedI;

  UIObjectPool();
  ~UIObjectPool() override;

  std::unique_ptr<AmountRestrictedPool<UILine>> uiPool;
  // The stored line template (a resource path), set before the object first wakes.
  std::string txtObPre = "POOL/UILine";
  // The spot of the main interface where centre notices appear (the lines'
  // own canvas gives one below the middle of the screen).
  engine::Handle<engine::GameObject> manager;
  std::optional<std::deque<ALINE>> lines;
  std::optional<std::deque<ALINE>> statusLines;

  // The real-time clock that paces the routines (seconds since start-up).
  std::function<double()> realClock;

  static constexpr int kLineLimit = 30;
  static constexpr float kCentreTime = 0.5f;
  static constexpr float kCentreSpeed = 3.5f;
  static constexpr float kStatusTime = 0.1f;
  static constexpr float kStatusSpeed = 0.01f;
  static constexpr float kMaxMs = 5.0f;
  static constexpr int kMaxQueue = 50;
  static constexpr float kCentreGap = 0.2f;
  // Status notices that start on one spot while an earlier one there still
  // shows stand one line (this many world units) above it.
  static constexpr float kStatusLineStep = 0.8f;

  void awake() override;
  // A pool switched off drops its queues: their routines stopped with it.
  void onDisable() override;
  void onDestroy() override;

  void addUILine(const std::string& line, engine::Vec3 pos, const std::string& anim);
  engine::Routine onScreenLine(int type, float timer, float spd, float maxMs, int maxQueue);
  UILine* getUIlineInPool();
  UILine* getImportantUIline();
  void setAvailable(PoolableObject* p, PoolType ptype) override;

  // A centre notice: the position is (all but) the origin.
  static bool isCentreNotice(engine::Vec3 pos);

 private:
  std::optional<std::deque<ALINE>>& queueOf(int type) { return type == 0 ? lines : statusLines; }
  engine::Vec3 centreAnchor() const;
  double now() const;
  StartSpacing statusStarts_{{0.3f, 0.3f}, static_cast<double>(kStatusTime)};
};
