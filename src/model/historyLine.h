#pragma once
// Lines of a character's life history.
//
// A line is saved with its kind ("date", "origin", ...) and its own fields,
// and comes back as a line of that kind (`historyLine::fromJson`). A new
// kind of line names itself in `kind`, writes and reads its fields in
// `writeFields` / `readFields` (after the base's), and is added to the
// factory in historyLine.cpp.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Completion.h"
#include "model/dateTime.h"

class Stats;

class historyLine {
 public:
  historyLine() = default;
  explicit historyLine(dateTime when) : time(when) {}
  virtual ~historyLine() = default;

  // The line's text; here its date header.
  virtual engine::AsyncOperation<std::string> printLine(Stats& s) const;

  // The saved kind of the line.
  virtual std::string_view kind() const { return "date"; }
  // The line's fields into the saved object, beside its kind.
  virtual void writeFields(nlohmann::ordered_json& line) const;
  // The saved fields back; throws std::invalid_argument on a damaged field.
  virtual void readFields(const nlohmann::json& line);

  // The saved object of the line: its kind and fields.
  nlohmann::ordered_json toJson() const;
  // A line of the saved kind with its fields. An unknown kind comes back as
  // a plain date line (with an error line), so the date is not lost.
  static std::shared_ptr<historyLine> fromJson(const nlohmann::json& line);

  dateTime time;
};

// The birth line; it prints no date.
class originLine : public historyLine {
 public:
  using historyLine::historyLine;
  engine::AsyncOperation<std::string> printLine(Stats& s) const override;
  std::string_view kind() const override { return "origin"; }
};
