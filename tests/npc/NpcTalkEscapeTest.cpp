// Escape in a resident's talk acts on the talk: a line still being typed
// skips to the talk's end, which offers its choices or closes the talk; the
// choices take Escape as their way out; only with the talk over does Escape
// ask whether to leave the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/WorldText.h"
#include "engine/ui/UiSystem.h"
#include "game/everythingDatabase.h"
#include "npc/NpcTalkFixture.h"
#include "panels/notification.h"
#include "support/KeyTap.h"
#include "ui/canvasManager.h"
#include "ui/narrationEscape.h"
#include "ui/quitQuestion.h"

namespace {

class NpcTalkEscapeTest : public npc_talk_test::NpcTalkTest {
 protected:
  // The game's interface system, so that open windows hold the keys.
  void SetUp() override {
    NpcTalkTest::SetUp();
    keys = std::make_unique<engine::ui::UiSystem>(*engine);
  }
  void TearDown() override {
    keys.reset();
    NpcTalkTest::TearDown();
  }
  void tap(engine::Key key) { testing_support::tapKey(*engine, key); }
  // The notes open (the question whether to leave is one).
  int notesOpen() {
    frames(3);
    canvasManager* ui = db->canvas.get();
    engine::GameObject* holder = ui ? ui->noteHolder.get() : nullptr;
    int count = 0;
    for (int n = 0; holder && n < holder->childCount(); ++n)
      count += holder->child(n)->get<notification>() && !holder->child(n)->isDestroying() ? 1 : 0;
    return count;
  }

  std::unique_ptr<engine::ui::UiSystem> keys;
};

TEST_F(NpcTalkEscapeTest, EscapeOnATypedLineEndsItAsTheTalkWouldAndNeverAsksToLeave) {
  const std::vector<NpcControllerv4*> found = residents(1);
  ASSERT_EQ(found.size(), 1u);
  NpcControllerv4* n = found[0];
  engine::WorldText* bubble = n->GetInteraction()->comment.get();
  ASSERT_NE(bubble, nullptr);
  const int asks = quitQuestion::install(*engine);
  struct Case {
    interactionType type;
    bool choicesShow;
  };
  const Case cases[] = {{interactionType::option, true},
                        {interactionType::yesnotalk, true},
                        {interactionType::normaltalk, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    std::shared_ptr<taskv2> talk = asset(NpcInteraction::kResidentTalk)->copy();
    talk->interactiontype = c.type;
    bubble->setText("");
    dialogs().DialogInitialize(talk, n, player(), bubble);
    ASSERT_TRUE(until([&] { return !bubble->text().empty(); }));
    const std::string typed = bubble->text();
    ASSERT_FALSE(dialogs().optionsShown) << "the greeting is still being typed";

    tap(engine::Key::escape);
    EXPECT_EQ(notesOpen(), 0) << "no question whether to leave comes up over the talk";
    EXPECT_EQ(dialogs().isOnDialog, c.choicesShow);
    EXPECT_EQ(dialogs().optionsShown && !dialogs().options.empty(), c.choicesShow);
    if (c.choicesShow) {
      EXPECT_GT(bubble->text().size(), typed.size()) << "the question stands whole over its choices";
      tap(engine::Key::escape);
      EXPECT_FALSE(dialogs().isOnDialog) << "Escape on the choices leaves the talk";
      EXPECT_EQ(notesOpen(), 0);
    }
    EXPECT_TRUE(player()->isAvailableForManager) << "the player is free again";
  }
  // The opening's narration may still show under the talks: with no talk
  // over it, Escape closes it first and asks nothing.
  if (narrationEscape::showing(*db->canvas)) {
    tap(engine::Key::escape);
    EXPECT_EQ(notesOpen(), 0);
    EXPECT_FALSE(narrationEscape::showing(*db->canvas));
  }
  tap(engine::Key::escape);
  EXPECT_EQ(notesOpen(), 1) << "with the talk over, Escape asks whether to leave";
  engine->removeHook(asks);
}

}  // namespace
