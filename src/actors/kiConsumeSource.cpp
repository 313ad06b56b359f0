/*
 * Keeps an actor's list of running Ki costs with one cached sum per kind. Adding or removing an
 * entry marks only its own kind dirty, and the sum is redone at the next read. The return value of
 * addKiConsumeSource and the shouldStop flag tell the drain when to start and when to end.
 */
#include "actors/kiConsumeSource.h"

#include <algorithm>

#include "skills/atk.h"

// The raw pointer serves only as identity, while the weak one reaches the skill without keeping it
// alive.
kiConsumeSource::kiConsumeSource(std::int32_t ki, const std::shared_ptr<atk>& owner, kiConsumeType k, sourceType s)
    : kiConsume(ki), source(owner.get()), skill(owner), kType(k), sType(s) {}

// skill stays empty here, so removekiConsume finds no skill to end.
kiConsumeSource::kiConsumeSource(std::int32_t ki, const void* owner, kiConsumeType k, sourceType s)
    : kiConsume(ki), source(owner), kType(k), sType(s) {}

std::int32_t allKiConsumeSource::sumOf(kiConsumeType kind) const {
  std::int32_t total = 0;
  for (const auto& entry : allKi)
    if (entry && entry->kType == kind) total += entry->kiConsume;
  return total;
}

void allKiConsumeSource::markDirty(kiConsumeType kind) {
  switch (kind) {
    case kiConsumeType::evs: KiEvsDirty = true; break;
    case kiConsumeType::onhit: kiOnHitDirty = true; break;
    case kiConsumeType::onatk: kionAtkDirty = true; break;
  }
}

std::int32_t allKiConsumeSource::calculateEvS() { return kiEvs = sumOf(kiConsumeType::evs); }
std::int32_t allKiConsumeSource::calculateOnhit() { return kionHit = sumOf(kiConsumeType::onhit); }
std::int32_t allKiConsumeSource::calculateOnAtk() { return kionatk = sumOf(kiConsumeType::onatk); }

std::int32_t allKiConsumeSource::evsValue() {
  if (KiEvsDirty) {
    calculateEvS();
    KiEvsDirty = false;
  }
  return kiEvs;
}

std::int32_t allKiConsumeSource::onHitValue() {
  if (kiOnHitDirty) {
    calculateOnhit();
    kiOnHitDirty = false;
  }
  return kionHit;
}

std::int32_t allKiConsumeSource::onAtkValue() {
  if (kionAtkDirty) {
    calculateOnAtk();
    kionAtkDirty = false;
  }
  return kionatk;
}

bool allKiConsumeSource::addKiConsumeSource(const kiConsumeRef& s) {
  if (!s) return false;
  bool startDrain = false;
  if (s->kType == kiConsumeType::evs) {
    const bool another = std::any_of(allKi.begin(), allKi.end(), [&](const kiConsumeRef& e) {
      return e && e != s && e->kType == kiConsumeType::evs;
    });
    // Looked up before the entry is appended: the first per-second entry reports a start, a second
    // one does not. shouldStop is cleared because removing the last such entry had set it.
    if (!another) {
      shouldStop = false;
      startDrain = true;
    }
  }
  markDirty(s->kType);
  allKi.push_back(s);
  return startDrain;
}

bool allKiConsumeSource::removekiConsumeSource(const void* source) {
  bool removed = false;
  // Walks from the back, so erasing an entry does not shift those still to be visited.
  for (size_t n = allKi.size(); n-- > 0;) {
    if (allKi[n] && allKi[n]->source == source) {
      markDirty(allKi[n]->kType);
      allKi.erase(allKi.begin() + static_cast<std::ptrdiff_t>(n));
      removed = true;
    }
  }
  shouldStop = !checkContinuteCo();
  return removed;
}

bool allKiConsumeSource::removekiConsume(const kiConsumeRef& ki) {
  const auto found = std::find(allKi.begin(), allKi.end(), ki);
  // A null ki could match a null entry in the list, so it is ruled out separately.
  const bool listed = ki && found != allKi.end();
  if (listed) {
    // Erased before the skill ends, because endSkill can change this same list and the iterator
    // would not survive that.
    allKi.erase(found);
    markDirty(ki->kType);
    // Ending the skill takes its other entries off too.
    if (auto owner = std::dynamic_pointer_cast<sequenceSkill>(ki->skill.lock())) owner->endSkill();
  }
  // Worked out last, when the entries taken off by the skill's end are gone too.
  shouldStop = !checkContinuteCo();
  return listed;
}

bool allKiConsumeSource::checkContinuteCo() const {
  return std::any_of(allKi.begin(), allKi.end(), [](const kiConsumeRef& e) { return e && e->kType == kiConsumeType::evs; });
}

void allKiConsumeSource::removeAll() {
  kiEvs = kionHit = kionatk = 0;
  // The dirty flags only make the next read sum the empty list, which gives zero again.
  KiEvsDirty = kiOnHitDirty = kionAtkDirty = true;
  allKi.clear();
  shouldStop = true;
}
