#pragma once
// What the start-up check tests share: whether a list of fault lines holds
// one that says something.
#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

// True when one of `faults` contains `what`.
inline bool mentions(const std::vector<std::string>& faults, const std::string& what) {
  return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(what) != std::string::npos; });
}

}  // namespace testing_support
