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
//
// A number is read only when it fits its field exactly: an integer field takes
// a whole number within its range, a float a finite number within its range,
// a bool only true or false. Anything else fails the whole read, naming the
// field, instead of storing a wrapped, rounded or undefined value.

#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace StaticTool {

// Writing works into either JSON kind: `nlohmann::json` (members sorted by
// name) or `nlohmann::ordered_json` (members in the order written, which for
// a record is the order of its fields).
template <class Json, class Field>
void writeField(Json& record, const char* name, const Field& field) {
  record[name] = field;
}

// Either JSON kind, for writers written by hand:
//   template <StaticTool::jsonKind Json> void to_json(Json& j, const note& n);
template <class Json>
concept jsonKind = nlohmann::detail::is_basic_json<Json>::value;


namespace recordDetail {

template <class T> struct isVector : std::false_type {};
template <class T, class A> struct isVector<std::vector<T, A>> : std::true_type {};
template <class T> struct isArray : std::false_type {};
template <class T, std::size_t N> struct isArray<std::array<T, N>> : std::true_type {};
template <class T> struct isOptional : std::false_type {};
template <class T> struct isOptional<std::optional<T>> : std::true_type {};
template <class T> struct isSet : std::false_type {};
template <class T, class C, class A> struct isSet<std::set<T, C, A>> : std::true_type {};
template <class T> struct isTextMap : std::false_type {};
template <class V, class C, class A> struct isTextMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A>
struct isTextMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};

[[noreturn]] inline void wrongKind(const nlohmann::json& value, const std::string& expected) {
  throw std::invalid_argument("expected " + expected + ", found " + value.type_name());
}

[[noreturn]] inline void doesNotFit(const nlohmann::json& value, const std::string& kind) {
  throw std::invalid_argument(value.dump() + " does not fit " + kind);
}

template <class Integer>
std::string integerKind() {
  using limits = std::numeric_limits<Integer>;
  return std::string(limits::is_signed ? "a " : "an unsigned ") + std::to_string(limits::digits + limits::is_signed) +
         "-bit integer";
}

// Whole numbers only, and only within the type's range: no rounding, no
// wrapping, no bools.
template <class Integer>
void readInteger(const nlohmann::json& value, Integer& out) {
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const auto n = value.get<std::int64_t>();
    if (!std::in_range<Integer>(n)) doesNotFit(value, integerKind<Integer>());
    out = static_cast<Integer>(n);
  } else if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (!std::in_range<Integer>(n)) doesNotFit(value, integerKind<Integer>());
    out = static_cast<Integer>(n);
  } else if (value.is_number_float()) {
    // The range as powers of two, which doubles hold exactly.
    const double d = value.get<double>();
    const double high = std::ldexp(1.0, std::numeric_limits<Integer>::digits);
    const double low = std::numeric_limits<Integer>::is_signed ? -high : 0.0;
    if (!std::isfinite(d) || d != std::trunc(d) || d < low || d >= high) doesNotFit(value, integerKind<Integer>());
    out = static_cast<Integer>(d);
  } else {
    wrongKind(value, integerKind<Integer>());
  }
}

template <class Floating>
void readFloating(const nlohmann::json& value, Floating& out) {
  if (!value.is_number()) wrongKind(value, "a number");
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<Floating>::max()))
    doesNotFit(value, sizeof(Floating) == sizeof(float) ? "a single-precision number" : "a number");
  out = static_cast<Floating>(d);
}

// Names the element in a failure: "[3]: ..." or "[\"key\"]: ...".
template <class Read>
void atPlace(const std::string& place, Read read) {
  try {
    read();
  } catch (const std::exception& e) {
    throw std::invalid_argument(place + ": " + e.what());
  }
}

}  // namespace recordDetail

// A record kind whose files list their members in field order (the save
// records) declares so with RECORD_JSON_KEEPS_ORDER(Type) after its mapping;
// the record files then write it, and everything inside it, in that order.
// Other records are written with their members sorted by name.
namespace recordDetail {
template <class T>
constexpr bool declaresFieldOrder() {
  if constexpr (requires(const T* record) { jsonKeepsFieldOrder(record); }) {
    return true;
  } else if constexpr (isVector<T>::value) {
    return declaresFieldOrder<typename T::value_type>();
  } else {
    return false;
  }
}
}  // namespace recordDetail

// Such a record, or a list of them.
template <class T>
concept keepsFieldOrder = recordDetail::declaresFieldOrder<T>();

// Reads one value of a record. Numbers are checked against the field's type
// (see readInteger and readFloating), a bool comes only from true or false,
// an enumeration from a whole number of its underlying type; lists, sets,
// optionals and maps keyed by text are read element by element under the same
// rules. Everything else, records included, reads through its from_json. A
// value that does not fit throws std::invalid_argument saying where and why.
template <class T>
void readValue(const nlohmann::json& value, T& out) {
  using namespace recordDetail;
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) wrongKind(value, "true or false");
    out = value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    readInteger(value, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    readFloating(value, out);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    readInteger(value, number);
    out = static_cast<T>(number);
  } else if constexpr (isOptional<T>::value) {
    if (value.is_null()) {
      out.reset();
      return;
    }
    typename T::value_type element{};
    readValue(value, element);
    out = std::move(element);
  } else if constexpr (isVector<T>::value || isSet<T>::value || isArray<T>::value) {
    if (!value.is_array()) wrongKind(value, "an array");
    if constexpr (isArray<T>::value) {
      if (value.size() != std::tuple_size_v<T>)
        throw std::invalid_argument("expected " + std::to_string(std::tuple_size_v<T>) + " elements, found " +
                                    std::to_string(value.size()));
    }
    T read{};
    for (std::size_t n = 0; n < value.size(); ++n) {
      typename T::value_type element{};
      atPlace("[" + std::to_string(n) + "]", [&] { readValue(value[n], element); });
      if constexpr (isVector<T>::value) read.push_back(std::move(element));
      else if constexpr (isSet<T>::value) read.insert(std::move(element));
      else read[n] = std::move(element);
    }
    out = std::move(read);
  } else if constexpr (isTextMap<T>::value) {
    if (!value.is_object()) wrongKind(value, "an object");
    T read{};
    for (const auto& [key, member] : value.items()) {
      typename T::mapped_type element{};
      atPlace("[\"" + key + "\"]", [&] { readValue(member, element); });
      read.emplace(key, std::move(element));
    }
    out = std::move(read);
  } else {
    value.get_to(out);
  }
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
    readValue(*member, field);
  } catch (const std::exception& e) {
    throw std::invalid_argument(std::string("field \"") + name + "\": " + e.what());
  }
}

inline void requireObject(const nlohmann::json& record, const char* typeName) {
  if (!record.is_object())
    throw std::invalid_argument(std::string("expected a JSON object for ") + typeName + ", found " +
                                record.type_name());
}

// For a record mapped by hand whose members are listed once, in their saved
// order, by a field list: a callable `fields(record, visit)` that calls
// visit("name", record.field) for each member (the record const when
// writing), so that writer and reader cannot drift apart:
//   constexpr auto noteFields = [](auto& n, auto&& visit) { visit("text", n.text_); };
//   to_json:   StaticTool::writeFields(j, n, noteFields);
//   from_json: StaticTool::readFields(j, "note", n, noteFields);
template <jsonKind Json, class Record, class Fields>
void writeFields(Json& recordJson, const Record& record, const Fields& fields) {
  recordJson = Json::object();
  fields(record, [&recordJson](const char* name, const auto& field) { writeField(recordJson, name, field); });
}

template <class Record, class Fields>
void readFields(const nlohmann::json& recordJson, const char* typeName, Record& record, const Fields& fields) {
  requireObject(recordJson, typeName);
  fields(record, [&recordJson](const char* name, auto& field) { readField(recordJson, name, field); });
}

}  // namespace StaticTool

#define RECORD_JSON_WRITE_FIELD(field) StaticTool::writeField(recordJson, #field, record.field);
#define RECORD_JSON_READ_FIELD(field) StaticTool::readField(recordJson, #field, record.field);

// Writing is a template over the JSON kind (sorted or ordered members);
// reading always takes the plain kind.
#define RECORD_JSON_FUNCTIONS(prefix, Type, ...)                                          \
  template <StaticTool::jsonKind RecordJsonKind>                                          \
  prefix void to_json(RecordJsonKind& recordJson, const Type& record) {                   \
    recordJson = RecordJsonKind::object();                                                \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RECORD_JSON_WRITE_FIELD, __VA_ARGS__))       \
  }                                                                                       \
  prefix void from_json(const nlohmann::json& recordJson, Type& record) {                 \
    StaticTool::requireObject(recordJson, #Type);                                         \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RECORD_JSON_READ_FIELD, __VA_ARGS__))        \
  }                                                                                       \
  prefix constexpr const char* jsonRecordName(const Type*) { return #Type; }

#define RECORD_JSON(Type, ...) RECORD_JSON_FUNCTIONS(inline, Type, __VA_ARGS__)
#define RECORD_JSON_INTRUSIVE(Type, ...) RECORD_JSON_FUNCTIONS(friend, Type, __VA_ARGS__)

#define RECORD_JSON_DERIVED_WRITER(prefix, Type, Base, ...)                               \
  template <StaticTool::jsonKind RecordJsonKind>                                          \
  prefix void to_json(RecordJsonKind& recordJson, const Type& record) {                   \
    to_json(recordJson, static_cast<const Base&>(record));                                \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RECORD_JSON_WRITE_FIELD, __VA_ARGS__))       \
  }
#define RECORD_JSON_DERIVED_READER(prefix, Type, Base, ...)                               \
  prefix void from_json(const nlohmann::json& recordJson, Type& record) {                 \
    from_json(recordJson, static_cast<Base&>(record));                                    \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RECORD_JSON_READ_FIELD, __VA_ARGS__))        \
  }

#define RECORD_JSON_DERIVED_FUNCTIONS(prefix, Type, Base, ...)                            \
  RECORD_JSON_DERIVED_WRITER(prefix, Type, Base, __VA_ARGS__)                             \
  RECORD_JSON_DERIVED_READER(prefix, Type, Base, __VA_ARGS__)                             \
  prefix constexpr const char* jsonRecordName(const Type*) { return #Type; }

#define RECORD_JSON_DERIVED(Type, Base, ...) RECORD_JSON_DERIVED_FUNCTIONS(inline, Type, Base, __VA_ARGS__)
#define RECORD_JSON_DERIVED_INTRUSIVE(Type, Base, ...) RECORD_JSON_DERIVED_FUNCTIONS(friend, Type, Base, __VA_ARGS__)

// Marks a record kind whose files keep its fields in declaration order.
#define RECORD_JSON_KEEPS_ORDER(Type) \
  inline constexpr bool jsonKeepsFieldOrder(const Type*) { return true; }

// For a record whose mapping is written by hand in a source file: declares a
// writer over both JSON kinds and a reader...
#define RECORD_JSON_BY_HAND(Type)                                          \
  template <StaticTool::jsonKind RecordJsonKind>                           \
  void to_json(RecordJsonKind& recordJson, const Type& record);            \
  void from_json(const nlohmann::json& recordJson, Type& record);

// ...and, in the source after the writer's definition, makes both writers.
#define RECORD_JSON_BY_HAND_WRITERS(Type)                                             \
  template void to_json<nlohmann::json>(nlohmann::json&, const Type&);                \
  template void to_json<nlohmann::ordered_json>(nlohmann::ordered_json&, const Type&);

// In a source, for a record declared with RECORD_JSON_BY_HAND that only adds
// fields to its base: the base's fields first, then these, in this order.
#define RECORD_JSON_DERIVED_BY_HAND_DEFINITIONS(Type, Base, ...) \
  RECORD_JSON_DERIVED_WRITER(, Type, Base, __VA_ARGS__)          \
  RECORD_JSON_BY_HAND_WRITERS(Type)                              \
  RECORD_JSON_DERIVED_READER(, Type, Base, __VA_ARGS__)
