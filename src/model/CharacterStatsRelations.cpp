// Relationship records and the life history of a character.
#include "model/CharacterStats.h"

// The pointer leads into the relationshipInfo vector, so adding or replacing records can make it
// invalid.
relationship* CharacterStats::findRecordAbout(int charIndex) {
  for (relationship& r : *relationshipInfo)
    if (r.charIndex == charIndex) return &r;
  return nullptr;
}

void CharacterStats::setRelationShipInfo(std::vector<relationship> l) {
  relationshipInfo = std::make_shared<std::vector<relationship>>(std::move(l));
}

// If no record exists, a friend pair with 0 points is made on both sides, so this lookup can
// change both characters.
relationship* CharacterStats::getRelationShipOf(CharacterStats& n) {
  if (relationship* found = findRecordAbout(n.index)) return found;
  return addRelationshipWith(&n, 0, relationshipType::friend_, relationshipType::friend_);
}

// Appends one record to each character without looking for an existing one, so callers search
// first. t0 is the type kept here, targettype the one kept by s.
relationship* CharacterStats::addRelationshipWith(CharacterStats* s, int point, relationshipType t0,
                                                  relationshipType targettype) {
  if (!s) return nullptr;
  s->relationshipInfo->emplace_back(index, point, targettype);
  relationshipInfo->emplace_back(s->index, point, t0);
  return &relationshipInfo->back();
}

int CharacterStats::getRelationshipPointOf(const CharacterStats& n) const {
  for (const relationship& r : *relationshipInfo)
    if (r.charIndex == n.index) return r.relationshipPoint;
  return 0;
}

int CharacterStats::getRelationshipPointWithPlayer() const {
  for (const relationship& r : *relationshipInfo)
    if (r.charIndex == 0) return r.relationshipPoint;
  return 0;
}

void CharacterStats::INITCharRelationShip(CharacterStats& s, int point, relationshipType thisType,
                                          relationshipType targetType) {
  if (&s == this) return;
  modifyRelationshipPointOfBoth(s, point, thisType, targetType);
}

// With a record on both sides, this side's points decide and the types are ignored: mine 30,
// theirs 25 and point 5 make both 35.
void CharacterStats::modifyRelationshipPointOfBoth(CharacterStats& s, int point, relationshipType thisType,
                                                   relationshipType targetType) {
  relationship* mine = findRecordAbout(s.index);
  relationship* theirs = s.findRecordAbout(index);
  if (mine && theirs) {
    const int both = mine->relationshipPoint + point;
    mine->relationshipPoint = both;
    theirs->relationshipPoint = both;
    return;
  }
  addRelationshipWith(&s, point, thisType, targetType);
}

// Returns -pointWithV, so 20 gives -20, or 0 when there is no culprit or the culprit is a
// relative, whose record stays untouched. A newly made pair starts at 0 points with rWithV on both
// sides.
int CharacterStats::setHostile(CharacterStats* culprit, int vIndex, relationshipType rWithV, int pointWithV) {
  if (!culprit) return 0;
  relationship* mine = findRecordAbout(culprit->index);
  if (!mine) {
    addRelationshipWith(culprit, 0, rWithV, rWithV);
    mine = findRecordAbout(culprit->index);
  } else if (mine->isRelatives()) {
    return 0;
  }
  // Looked up after the pair was made: appending may move the records.
  relationship* theirs = culprit->findRecordAbout(index);
  mine->setHostile(rWithV, vIndex, -pointWithV, false);
  if (theirs) theirs->setHostile(theirs->getType(), theirs->hosTileSource, -pointWithV, true);
  return -pointWithV;
}

// Without a history the caller gets an operation already completed with an empty text, so it need
// not check.
engine::AsyncOperation<std::string> CharacterStats::printHistory() {
  if (!history) {
    engine::AsyncOperation<std::string> none;
    none.complete("");
    return none;
  }
  return history->printAll(*this);
}
