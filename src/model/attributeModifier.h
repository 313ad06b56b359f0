#pragma once
// A modifier of one attribute, and who added it.

#include <memory>
#include <string>
#include <vector>

#include "model/attributeCate.h"

// Who added a modifier: nobody, an object (an item, a skill, a base attribute),
// or a text tag. Two questions can be asked of two sources, and the operations
// of `attribute` pick one of them explicitly:
//  - `sameObject`: the very same source object (a text tag is an object too:
//    two equal but separately made texts are different objects);
//  - `EqualsStringOrReference`: equal characters when both are texts, else
//    the same object.
// A copy of a source is the same source object. The object is only an
// identity: it is never reached through the source.
class modifierSource {
 public:
  modifierSource() = default;

  // The object itself is the source.
  static modifierSource of(const void* object);
  // A new text object; equal to other texts of the same characters, but not the same object.
  static modifierSource text(std::string characters);
  // A built-in text tag as a source; every source made from the same tag is
  // the same object.
  static modifierSource tag(const char* longLived);

  bool isNull() const { return object_ == nullptr; }
  bool isText() const { return text_ != nullptr; }
  // The characters of a text source; empty for other sources.
  const std::string& characters() const;

  bool sameObject(const modifierSource& other) const { return object_ == other.object_; }
  static bool EqualsStringOrReference(const modifierSource& a, const modifierSource& b);

 private:
  const void* object_ = nullptr;
  std::shared_ptr<const std::string> text_;
};

class attributeModifier {
 public:
  attributeModifier() = default;
  attributeModifier(float v, attributeCate c, modifierType t, modifierSource s);
  // A copy of value, type, category and source (the same source object).
  attributeModifier(const attributeModifier& f) = default;
  attributeModifier& operator=(const attributeModifier&) = default;

  std::string printSelf() const;
  std::string printValue(float v) const;

  float value = 0.0f;
  modifierType mtype = modifierType::flat;
  attributeCate cType = attributeCate::strength;
  modifierSource source;
};

// Modifiers are shared: the same object sits in the list of whoever produced it
// and in the attribute it applies to, and it is removed again by identity.
using modifierRef = std::shared_ptr<attributeModifier>;
using modifierList = std::vector<modifierRef>;

inline modifierRef makeModifier(float v, attributeCate c, modifierType t, modifierSource s = {}) {
  return std::make_shared<attributeModifier>(v, c, t, std::move(s));
}
