/*
 * Makes the sources that tell who added a modifier, compares them, and formats modifier values,
 * branching on the modifier's type.
 */
#include "model/attributeModifier.h"

#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolPrint.h"

modifierSource modifierSource::of(const void* object) {
  modifierSource s;
  s.object_ = object;
  return s;
}

modifierSource modifierSource::text(std::string characters) {
  modifierSource s;
  // The shared string's own address becomes the identity. Copies share the string, so that address
  // stays taken while a copy lives.
  s.text_ = std::make_shared<const std::string>(std::move(characters));
  s.object_ = s.text_.get();
  return s;
}

modifierSource modifierSource::tag(const char* longLived) {
  modifierSource s;
  if (!longLived) return s;
  s.text_ = std::make_shared<const std::string>(longLived);
  s.object_ = longLived;  // the tag outlives every modifier
  return s;
}

const std::string& modifierSource::characters() const {
  static const std::string empty;
  return text_ ? *text_ : empty;
}

bool modifierSource::EqualsStringOrReference(const modifierSource& a, const modifierSource& b) {
  // A text compared with a non-text source falls through to the address comparison.
  if (a.isText() && b.isText()) return *a.text_ == *b.text_;
  return a.object_ == b.object_;
}

attributeModifier::attributeModifier(float v, attributeCate c, modifierType t, modifierSource s)
    : value(v), mtype(t), cType(c), source(std::move(s)) {}

std::string attributeModifier::printSelf() const { return printValue(value); }

std::string attributeModifier::printValue(float v) const {
  // A fraction is scaled before printing: 0.1 is formatted as 10 and gets "%".
  if (mtype != modifierType::flat) return StaticTool::formatGeneral(v * 100.0f) + "%";
  return StaticTool::printAttribute(cType, v) + StaticTool::getAttributeSign(cType);
}
