#pragma once
// Lines of a character's life history.

#include <string>

#include "engine/core/Completion.h"
#include "world/dateTime.h"

class Stats;

class historyLine {
 public:
  historyLine() = default;
  explicit historyLine(dateTime when) : time(when) {}
  virtual ~historyLine() = default;

  // The line's text; here its date header.
  virtual engine::AsyncOperation<std::string> printLine(Stats& s) const;

  dateTime time;
};

// The birth line; it prints no date.
class originLine : public historyLine {
 public:
  using historyLine::historyLine;
  engine::AsyncOperation<std::string> printLine(Stats& s) const override;
};
