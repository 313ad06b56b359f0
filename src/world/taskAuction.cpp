/*
 * Runs the auction's talk and builds what it sells. talkDialog checks the requirement and has
 * changeStage set stage, dialog and talk kind together. A yes checks again, then either opens the
 * auction window with newly built stock and registers the event, or lets the NPC say it is not yet
 * time. getShopList fetches the item lists, while buildStock works only on the lists and the
 * random source handed to it.
 */
#include "world/taskAuction.h"

#include <algorithm>

#include "characters/PlayerControllerv4.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/everythingDatabase.h"
#include "model/Equipment.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "skills/oneSkill.h"
#include "ui/canvasManager.h"

namespace {

using thingList = std::vector<std::shared_ptr<Things>>;

// Up to n different templates of the pool, in random order.
thingList pick(thingList pool, int n, engine::Random& random) {
  std::shuffle(pool.begin(), pool.end(), random.generator());
  // A negative n counts as 0, and n is capped at the pool's size: 5 from a pool of 3 gives all 3.
  // The pool came by value, so shuffling and cutting it leave the caller's list alone.
  pool.resize(std::min(pool.size(), static_cast<size_t>(std::max(n, 0))));
  return pool;
}

thingList where(const thingList& all, bool (*keep)(const Things&)) {
  thingList kept;
  for (const auto& t : all)
    if (t && keep(*t)) kept.push_back(t);
  return kept;
}

int bookLevel(const Things& t) {
  const auto* book = dynamic_cast<const SkillBook*>(&t);
  // Anything that is not a skill book, and a book without a skill, counts as level 0.
  return book && book->skill ? book->skill->lvReq : 0;
}

thingList consumables(const ItemDatabase& items, consumableType type) {
  const thingList* list = items.consumableFac.getDatabaseOfType(type);
  return list ? *list : thingList{};
}

}  // namespace

void taskAuction::setUp() {
  interactiontype = interactionType::normaltalk;
  currentState = eventStage::notyet;
  eventType = PlayerEvent::auction;
}

const Dialog* taskAuction::talkDialog() {
  // The pointer returned below is to a member, so the stage must be set first, and a later change
  // of stage overwrites what it points to.
  changeStage(checkRequirement() ? eventStage::openforregis : eventStage::notyet);
  return &currentDialog;
}

void taskAuction::changeStage(eventStage stage) {
  // Stages other than the two below change only the state; dialog and talk kind stay as they were.
  currentState = stage;
  if (stage == eventStage::openforregis) {
    currentDialog = okDialog;
    interactiontype = interactionType::yesnotalk;
  } else if (stage == eventStage::notyet) {
    currentDialog = notYetDialog;
    interactiontype = interactionType::normaltalk;
  }
}

TalkOutcome taskAuction::endTaskTalkingYes(parentController2D* speaker, PlayerControllerv4* player) {
  everythingDatabase* db = everythingDatabase::i;
  if (checkRequirement()) {
    if (canvasManager* ui = db ? db->canvas.get() : nullptr) ui->openDependency(canvasManager::kAuction, getShopList(false));
    // shared_from_this needs this task to be owned by a shared_ptr already.
    if (db) db->SetUpEvent(-1, std::static_pointer_cast<TaskEvent>(shared_from_this()), static_cast<int>(eventType));
    return {true, true};
  }
  auto* referee = dynamic_cast<NpcControllerv4*>(speaker);
  NpcInteraction* talk = referee ? referee->GetInteraction() : nullptr;
  if (talk && player) talk->npcStartDialogInform(*player, "auctionnotyet", {});
  return {false, false};
}

std::vector<shopItem> taskAuction::getShopList(bool isAnual) {
  const ItemDatabase* items = ItemDatabase::current();
  if (!items) {
    engine::Log::error("The auction's stock cannot be built: there is no item database");
    shopList.clear();
    return shopList;
  }
  shopList = buildStock(items->equipmentFac.getDatabase(), consumables(*items, consumableType::bill),
                        consumables(*items, consumableType::food), consumables(*items, consumableType::skillbook),
                        consumables(*items, consumableType::petnet), isAnual, engine::Random::shared());
  return shopList;
}

std::vector<shopItem> taskAuction::buildStock(const thingList& equipment, const thingList& bills, const thingList& foods,
                                              const thingList& books, const thingList& nets, bool isAnual,
                                              engine::Random& random) {
  // Equipment of rank 2 and up: between a fifth and a quarter of the kinds.
  const thingList gear = where(equipment, [](const Things& t) { return t.reqlv > 0 && t.rank > 1; });
  const int count = static_cast<int>(gear.size());
  // 40 kinds give the bounds 8 and 10; with 3 kinds both bounds are 0.
  const thingList pieces = pick(gear, random.range(count / 5, count / 4), random);
  // Pills and foods of rank 3 and up: one or two of each (an empty pool gives none).
  const auto high = [](const Things& t) { return t.reqlv > 0 && t.rank > 2; };
  const thingList pills = pick(where(bills, high), random.rangeInclusive(1, kMostBills), random);
  const thingList meals = pick(where(foods, high), random.rangeInclusive(1, kMostFoods), random);
  // Skill books of the upper realms: two below level 80, one of level 80.
  thingList mid, top;
  for (const auto& b : books) {
    const int lv = b ? bookLevel(*b) : 0;
    // A book exactly at kBookFloor is left out, and one above kTopBookLv lands in neither list.
    if (lv > kBookFloor && lv < kTopBookLv) mid.push_back(b);
    if (lv == kTopBookLv) top.push_back(b);
  }
  thingList tomes = pick(mid, kMidBooks, random);
  for (auto& b : pick(top, kTopBooks, random)) tomes.push_back(std::move(b));
  if (isAnual)
    for (auto& n : pick(where(nets, [](const Things& t) { return t.rank > 1; }), kNets, random)) tomes.push_back(std::move(n));

  std::vector<shopItem> stock;
  const auto lot = [&](const std::shared_ptr<Things>& t, bool single) {
    // Amount and random attributes go on a clone, so the database's template is not the object
    // being changed.
    std::shared_ptr<Things> copy = t->cloneObject();
    // Skipping an empty clone also keeps the sort below from reading a null item.
    if (!copy) return;
    copy->amount = single ? 1 : random.rangeInclusive(1, kMostPieces);
    if (auto* piece = dynamic_cast<Equipment*>(copy.get())) piece->setRandomAttributes(0.0f);
    stock.emplace_back(false, std::move(copy), -1);
  };
  for (const auto& t : meals) lot(t, false);
  for (const auto& t : pills) lot(t, false);
  for (const auto& t : pieces) lot(t, true);
  // Skill books are sold singly; the nets that join the tomes when isAnual is set come in lots of
  // 1 to kMostPieces.
  for (const auto& t : tomes) lot(t, dynamic_cast<const SkillBook*>(t.get()) != nullptr);
  // The sort is stable, so lots of equal reqlv stay in the order added: meals, pills, equipment,
  // then tomes.
  std::stable_sort(stock.begin(), stock.end(), [](const shopItem& a, const shopItem& b) { return a.item->reqlv < b.item->reqlv; });
  return stock;
}
