#pragma once
// The character menu's tests in the real town: the player entered, the
// interface and the item database at hand, items made from the database,
// and the note the menu opened.

#include <cstdint>
#include <memory>

#include "characters/PlayerControllerv4.h"
#include "engine/core/GameObject.h"
#include "model/ItemDatabase.h"
#include "model/Things.h"
#include "panels/notification.h"
#include "ui/canvasManager.h"
#include "world/WorldFixture.h"

namespace testing_support {

class CharMenuTest : public world_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    enterWorld();
    p = player();
    ASSERT_NE(p, nullptr);
    ui = db->canvas.get();
    ASSERT_NE(ui, nullptr);
    items = ItemDatabase::current();
    ASSERT_NE(items, nullptr);
    frames(5);
  }

  // A fresh item of the database, `amount` of it.
  std::shared_ptr<Things> make(const thingIdentity& id, std::int64_t amount = 1) {
    std::shared_ptr<Things> t = items->getItem(id);
    if (t) t->amount = amount;
    return t;
  }
  // The note open a few frames after it was asked for, or null.
  notification* openNote() {
    frames(3);
    engine::GameObject* notes = ui->noteHolder.get();
    return notes ? notes->getInChildren<notification>() : nullptr;
  }

  PlayerControllerv4* p = nullptr;
  canvasManager* ui = nullptr;
  ItemDatabase* items = nullptr;
};

}  // namespace testing_support
