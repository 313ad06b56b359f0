// The automatic use of pills and food: while a switch is on, a pass every
// statusCheckInterval seconds takes a health pill below the health ratio
// autoHp, a Ki pill below the Ki ratio autoKi, and food whenever the buff of
// the last meal has run out.

#include "actors/CharacterControllerv1.h"
#include "engine/core/GameObject.h"
#include "model/CharacterStats.h"
#include "model/StatsObject.h"
#include "model/Things.h"
#include "model/buffv2.h"

namespace {

constexpr int kHealthPill = 0;
constexpr int kKiPill = 1;
constexpr int kFood = 2;

// The pill in that place when it can be taken now.
std::shared_ptr<bill> readyPill(const std::shared_ptr<Item>& item) {
  auto pill = std::dynamic_pointer_cast<bill>(item);
  return pill && pill->amount > 0 && !pill->getIsInCoolDown() ? pill : nullptr;
}

}  // namespace

void CharacterControllerv1::ApplyAutoFoodbill(const AutomaticSignalData& signal) {
  if (signal.a) autoUseFood = *signal.a;
  if (signal.b) autoUseHp = *signal.b;
  if (signal.c) autoUseKi = *signal.c;
  TurnAutoFoodRoutine(autoUseFood || autoUseHp || autoUseKi);
}

void CharacterControllerv1::TurnAutoFoodRoutine(bool on) {
  // The next pass reads the food buff afresh.
  userJustUseFood = true;
  if (on && !autoFoodC.running()) {
    autoFoodC = startRoutine(checkStatus(), "checkStatus");
  } else if (!on && autoFoodC.running()) {
    autoFoodC.stop();
    autoFoodC = {};
  }
}

void CharacterControllerv1::UpdateEquipedItems() {
  CharacterStats* stats = getAttachedStats();
  if (!stats) {
    equipedBill = {};
    return;
  }
  equipedBill[kHealthPill] = stats->findBillOfType(static_cast<int>(billType::hp));
  equipedBill[kKiPill] = stats->findBillOfType(static_cast<int>(billType::ki));
  equipedBill[kFood] = stats->findFood();
}

void CharacterControllerv1::checkFood() {
  bool eat = false;
  if (userJustUseFood) {
    userJustUseFood = false;
    std::shared_ptr<buffv2> meal;
    if (const auto* buffs = getBuffL()) {
      for (const auto& b : *buffs)
        if (b && std::dynamic_pointer_cast<food>(b->item)) {
          meal = b;
          break;
        }
    }
    if (!meal) {
      foodBuffRemaining = -1.0f;
      eat = true;
    } else {
      foodBuffRemaining = static_cast<float>(meal->duration);
    }
  }
  if (!eat) {
    if (foodBuffRemaining > 0.0f) foodBuffRemaining -= statusCheckInterval;
    eat = foodBuffRemaining <= 0.0f;
  }
  const std::shared_ptr<Item>& meal = equipedBill[kFood];
  if (eat && meal && meal->amount > 0) useItem(meal, 1, -1);
}

engine::Routine CharacterControllerv1::checkStatus() {
  const engine::Handle<StatsObject> holder(getStats());
  while (gameObject().activeInHierarchy()) {
    UpdateEquipedItems();
    StatsObject* s = holder.get();
    if (s && !isDied) {
      if (autoUseHp && s->gethpratio() < autoHp)
        if (auto pill = readyPill(equipedBill[kHealthPill])) useItem(pill, 1, -1);
      if (autoUseKi && s->getkiratio() < autoKi)
        if (auto pill = readyPill(equipedBill[kKiPill])) useItem(pill, 1, -1);
      if (autoUseFood) checkFood();
    }
    if (statusCheckInterval > 0.0f)
      co_await engine::seconds(statusCheckInterval);
    else
      co_await engine::nextFrame();
  }
}
