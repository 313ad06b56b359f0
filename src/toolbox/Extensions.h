#pragma once
// Small array operations of the toolbox.

#include <stdexcept>
#include <string>
#include <vector>

namespace Extensions {

// A copy of `length` elements of the array from element `offset` on; an
// offset or length outside the array throws std::out_of_range.
template <class T>
std::vector<T> SubArray(const std::vector<T>& array, int offset, int length) {
  if (offset < 0 || length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > array.size())
    throw std::out_of_range("SubArray: offset " + std::to_string(offset) + " and length " + std::to_string(length) +
                            " outside an array of " + std::to_string(array.size()));
  return std::vector<T>(array.begin() + offset, array.begin() + offset + length);
}

}  // namespace Extensions
