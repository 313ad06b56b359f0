/*
 * Drives the leave question by keys at the title: Escape opens it, a second Escape withdraws it,
 * and only Enter asks the engine to quit. Keys go in through two input hooks that share a pending
 * and a pressed key, and the outcome is read from the count of open notes, the quit flag and the
 * drawn pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/everythingDatabase.h"
#include "panels/notification.h"
#include "support/GameWindowTest.h"
#include "ui/canvasManager.h"
#include "ui/quitQuestion.h"

namespace {

class quitQuestionTest : public testing_support::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    // Presses the waiting key from inside the engine's input step and notes it in pressedNow, from
    // which the other hook releases it. Key::unknown stands for no key.
    engine.addInputHook(-100, [this] {
      if (pending == engine::Key::unknown) return;
      engine.input().press(pending);
      pressedNow = pending;
      pending = engine::Key::unknown;
    });
    engine.addInputHook(-101, [this] {
      if (pressedNow != engine::Key::unknown) engine.input().release(pressedNow);
      pressedNow = engine::Key::unknown;
    });
  }
  void tap(engine::Key k) {
    pending = k;
    step(3);
  }
  int notesOpen() const {
    // Counts zero while there is no database, canvas or holder yet, so it can be called at any
    // stage.
    canvasManager* ui = everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr;
    engine::GameObject* holder = ui ? ui->noteHolder.get() : nullptr;
    int count = 0;
    for (int n = 0; holder && n < holder->childCount(); ++n)
      count += holder->child(n)->get<notification>() && !holder->child(n)->isDestroying() ? 1 : 0;
    return count;
  }

  engine::ui::UiSystem ui{engine};
  engine::Key pending = engine::Key::unknown;
  engine::Key pressedNow = engine::Key::unknown;
};

TEST_F(quitQuestionTest, EscapeAsksInTheNoteAndOnlyConfirmLeaves) {
  untilTitle();
  quitQuestion::install(engine);
  step(160);  // the intro's veil has cleared
  const engine::Color before = testing_support::colorAt(pixels, kWindowWidth, 150, 180);
  tap(engine::Key::escape);
  ASSERT_EQ(notesOpen(), 1);
  EXPECT_FALSE(engine.quitRequested());
  step(2);
  keep("note-quit.png");
  // The note's box stands in the middle of the screen, over the title.
  const engine::Color box = testing_support::colorAt(pixels, kWindowWidth, 150, 180);
  // 28/255 is about 0.11, so red from 0.07 to 0.15 passes. The colour before the note is printed
  // only on failure.
  EXPECT_NEAR(box.r, 28.0f / 255.0f, 0.04f) << before.r;
  EXPECT_NEAR(box.b, 44.0f / 255.0f, 0.04f) << before.b;

  tap(engine::Key::escape);
  EXPECT_EQ(notesOpen(), 0) << "Escape on the question stays in the game";
  EXPECT_FALSE(engine.quitRequested());

  tap(engine::Key::escape);
  ASSERT_EQ(notesOpen(), 1);
  tap(engine::Key::enter);
  EXPECT_TRUE(engine.quitRequested()) << "Enter confirms";
  EXPECT_FALSE(everythingDatabase::i->mapLoaded) << "the title took no Enter while the note held the keys";
}

}  // namespace
