#pragma once
// Everything a UI tree's layout and the pointer's hit test read, written out
// in tree order as plain words: when a tree's record is the same as the one
// left by a layout pass that changed nothing, laying it out again would change
// nothing either, and a still pointer hits what it hit before.

#include <cstdint>
#include <vector>

namespace engine::ui {

class Canvas;
class RectTransform;

class LayoutInputs {
 public:
  void clear() { words_.clear(); }
  bool empty() const { return words_.empty(); }
  void swap(LayoutInputs& other) noexcept { words_.swap(other.words_); }
  bool operator==(const LayoutInputs& other) const { return words_ == other.words_; }

  // Floats go in by their bits, so any change (a sign of zero too) shows.
  void add(float value);
  void add(int value) { words_.push_back(static_cast<std::uint32_t>(value)); }
  void add(bool value) { words_.push_back(value ? 1u : 0u); }
  void add(std::uint64_t value);
  void add(const void* pointer);

  // The tree of a root canvas, from the canvas down.
  void record(const Canvas& root);

 private:
  void node(const RectTransform* rect);
  std::vector<std::uint32_t> words_;
};

}  // namespace engine::ui
