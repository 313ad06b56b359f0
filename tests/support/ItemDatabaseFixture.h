#pragma once
// A headless engine with the central object holding the everything database
// and an empty item database, for tests that fill in their own templates.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/everythingDatabase.h"
#include "model/ItemDatabase.h"
#include "support/TestSupport.h"

namespace testing_support {

class ItemDatabaseTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* central = engine::GameObject::create("central");
    central->add<everythingDatabase>();
    database = central->add<ItemDatabase>();
  }

  // A weapon template numbered `n` ("weapon<n>"), added to the database and
  // handed back for the test to shape further.
  std::shared_ptr<Weapon> addWeapon(int n) {
    auto w = std::make_shared<Weapon>();
    w->identity = equipmentIdentity(ThingType::equipment, n, equipmentType::Weapon);
    w->itemName = "weapon" + std::to_string(n);
    database->equipmentFac.Weapon.database.push_back(w);
    return w;
  }

  ItemDatabase* database = nullptr;
};

}  // namespace testing_support
