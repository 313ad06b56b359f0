// The window opens at the size asked for when the display has room for it,
// and shrinks to the largest size of the same shape when it has not.

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

namespace {

struct FitCase {
  engine::WindowSize wanted;
  engine::WindowSize usable;
  engine::WindowSize expected;
};

class WindowSizeTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowSizeTest, FitsTheDisplayKeepingItsShape) {
  const FitCase c = GetParam();
  const engine::WindowSize got = engine::fitWindowSize(c.wanted, c.usable);
  EXPECT_EQ(got.width, c.expected.width);
  EXPECT_EQ(got.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WindowSizeTest,
    ::testing::Values(FitCase{{1280, 720}, {1920, 1080}, {1280, 720}},  // room to spare
                      FitCase{{1280, 720}, {1280, 720}, {1280, 720}},   // exactly fits
                      FitCase{{1280, 720}, {960, 540}, {960, 540}},     // a small screen
                      FitCase{{1280, 720}, {1366, 700}, {1244, 700}},   // a panel takes height
                      FitCase{{1280, 720}, {800, 1280}, {800, 450}},    // a tall screen
                      FitCase{{1280, 720}, {100, 50}, {320, 180}},      // never unusably small
                      FitCase{{1280, 720}, {0, 0}, {1280, 720}}));      // unknown display

}  // namespace
