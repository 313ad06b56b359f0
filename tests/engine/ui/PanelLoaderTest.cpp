/*
 * Asks for panels by address and checks when they are built, where they end up and how the loads
 * are counted. A request only returns an operation; the panel is built or the failure reported
 * during the next frame, so each test runs a frame before looking at the outcome.
 */
#include "engine/ui/PanelLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;

class PanelLoaderTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The registry is shared between tests, so TearDown removes this entry again.
    TemplateRegistry::shared().add("Panels/shop", [](GameObject* parent) {
      GameObject* panel = GameObject::create("Shop", parent);
      rectOf(*panel).stretchToParent();
      return panel;
    });
  }
  void TearDown() override {
    TemplateRegistry::shared().remove("Panels/shop");
    UiTest::TearDown();
  }
};

TEST_F(PanelLoaderTest, BuildsOnTheNextFrameUnderTheParent) {
  auto op = ui->panels().instantiateAsync("Panels/shop", canvasObject);
  EXPECT_FALSE(op.isDone());
  EXPECT_EQ(canvasObject->childCount(), 0);
  frames(1);
  ASSERT_TRUE(op.isDone());
  ASSERT_FALSE(op.failed());
  GameObject* panel = op.result().get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parent(), canvasObject);
  EXPECT_EQ(ui->panels().loadCount("Panels/shop"), 1);
  EXPECT_TRUE(ui->panels().releaseInstance(panel));
  frames(1);
  // Once the panel is gone, the operation's result reads as empty instead of pointing at a
  // destroyed object.
  EXPECT_FALSE(op.result());
  EXPECT_EQ(ui->panels().loadCount("Panels/shop"), 0);
}

TEST_F(PanelLoaderTest, UnknownAddressOrLostParentFails) {
  LogCapture capture;
  auto missing = ui->panels().instantiateAsync("Panels/none", canvasObject);
  GameObject* holder = GameObject::create("Holder", canvasObject);
  auto orphan = ui->panels().instantiateAsync("Panels/shop", holder);
  // The parent disappears after the request but before the build. The request must then fail, and
  // it adds nothing to the load count.
  GameObject::destroy(holder);
  frames(1);
  EXPECT_TRUE(missing.failed());
  EXPECT_TRUE(orphan.failed());
  EXPECT_EQ(ui->panels().loadCount("Panels/shop"), 0);
  EXPECT_TRUE(capture.contains("Panels/none"));
}

TEST_F(PanelLoaderTest, ReleaseDropsOneLoad) {
  ui->panels().instantiateAsync("Panels/shop", canvasObject);
  ui->panels().instantiateAsync("Panels/shop", canvasObject);
  frames(1);
  EXPECT_EQ(ui->panels().loadCount("Panels/shop"), 2);
  // Releasing by address gives back one of the two loads and leaves the other counted.
  ui->panels().release("Panels/shop");
  EXPECT_EQ(ui->panels().loadCount("Panels/shop"), 1);
}
