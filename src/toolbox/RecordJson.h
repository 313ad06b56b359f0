#pragma once
// Records as JSON objects, one member per field under the field's own name.
//
// Reading fills a record that already exists: a member present in the JSON
// replaces the field, a missing one leaves the field as the constructor set it,
// so older files that lack newer fields load with those fields at their
// defaults. Declare the mapping after the record:
//
//   struct slotManifest { int version = 3; std::string stamp; };
//   RECORD_JSON(slotManifest, version, stamp)
//
// RECORD_JSON_INTRUSIVE goes inside the class (for private fields);
// RECORD_JSON_DERIVED (and RECORD_JSON_DERIVED_INTRUSIVE) map the base class's
// fields first. Nested records, lists and maps of records and enumerations (as
// their numbers) work as fields. Up to 63 fields fit a
// macro; a larger record writes its to_json / from_json by hand with
// writeField / readField.

#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace StaticTool {

template <class Field>
void writeField(nlohmann::json& record, const char* name, const Field& field) {
  record[name] = field;
}

// A float that was not a finite number is written as null; reading null back
// into a floating field keeps the field's value instead of failing the record.
// A member that does not fit fails with the field's name in the reason.
template <class Field>
void readField(const nlohmann::json& record, const char* name, Field& field) {
  const auto member = record.find(name);
  if (member == record.end()) return;
  if constexpr (std::is_floating_point_v<Field>) {
    if (member->is_null()) return;
  }
  try {
    member->get_to(field);
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string("field \"") + name + "\": " + e.what());
  }
}

inline void requireObject(const nlohmann::json& record, const char* typeName) {
  if (!record.is_object())
    throw std::invalid_argument(std::string("expected a JSON object for ") + typeName + ", found " +
                                record.type_name());
}

}  // namespace StaticTool

#define RECORD_JSON_WRITE_FIELD(field) StaticTool::writeField(recordJson, #field, record.field);
#define RECORD_JSON_READ_FIELD(field) StaticTool::readField(recordJson, #field, record.field);

#define RECORD_JSON_FUNCTIONS(prefix, Type, ...)                                          \
  prefix void to_json(nlohmann::json& recordJson, const Type& record) {                   \
    recordJson = nlohmann::json::object();                                                \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RECORD_JSON_WRITE_FIELD, __VA_ARGS__))       \
  }                                                                                       \
  prefix void from_json(const nlohmann::json& recordJson, Type& record) {                 \
    StaticTool::requireObject(recordJson, #Type);                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RECORD_JSON_READ_FIELD, __VA_ARGS__))        \
  }                                                                                       \
  prefix constexpr const char* jsonRecordName(const Type*) { return #Type; }

#define RECORD_JSON(Type, ...) RECORD_JSON_FUNCTIONS(inline, Type, __VA_ARGS__)
#define RECORD_JSON_INTRUSIVE(Type, ...) RECORD_JSON_FUNCTIONS(friend, Type, __VA_ARGS__)

#define RECORD_JSON_DERIVED_FUNCTIONS(prefix, Type, Base, ...)                            \
  prefix void to_json(nlohmann::json& recordJson, const Type& record) {                   \
    to_json(recordJson, static_cast<const Base&>(record));                                \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RECORD_JSON_WRITE_FIELD, __VA_ARGS__))       \
  }                                                                                       \
  prefix void from_json(const nlohmann::json& recordJson, Type& record) {                 \
    from_json(recordJson, static_cast<Base&>(record));                                    \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RECORD_JSON_READ_FIELD, __VA_ARGS__))        \
  }                                                                                       \
  prefix constexpr const char* jsonRecordName(const Type*) { return #Type; }

#define RECORD_JSON_DERIVED(Type, Base, ...) RECORD_JSON_DERIVED_FUNCTIONS(inline, Type, Base, __VA_ARGS__)
#define RECORD_JSON_DERIVED_INTRUSIVE(Type, Base, ...) RECORD_JSON_DERIVED_FUNCTIONS(friend, Type, Base, __VA_ARGS__)
