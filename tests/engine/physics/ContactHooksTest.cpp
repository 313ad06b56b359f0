// The physics world calls contact hooks only on components whose class may
// have its own; every class that does have one still hears every contact, in
// the order the object's components were added.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

using Heard = std::vector<std::string>;

// Overrides update but no contact hook, so overriding some other virtual must not make it count as
// a listener.
class Quiet : public Component {
 public:
  void update() override {}
  std::unique_ptr<Component> clone() const override { return std::make_unique<Quiet>(*this); }
};

// Copies made by clone share the reference, so an original and its copy write to the same list.
class EnterOnly : public Component {
 public:
  explicit EnterOnly(Heard& heard) : heard_(heard) {}
  void onTriggerEnter2D(Collider2D& other) override { heard_.push_back("enter-only " + other.gameObject().name); }
  std::unique_ptr<Component> clone() const override { return std::make_unique<EnterOnly>(*this); }

 private:
  // Not owned: the list has to outlive the component and its copies.
  Heard& heard_;
};

// Hears through its base class's hook.
class FromBase : public EnterOnly {
 public:
  using EnterOnly::EnterOnly;
};

// Any one contact hook makes the class a listener, even one that a trigger contact never calls.
class ExitOnly : public Component {
 public:
  explicit ExitOnly(Heard& heard) : heard_(heard) {}
  void onCollisionExit2D(const Collision2D& c) override { heard_.push_back("exit-only " + c.gameObject->name); }

 private:
  Heard& heard_;
};

// A private override is still reached through the virtual call, so finding it must not depend on
// access.
class Hidden : public Component {
 public:
  explicit Hidden(Heard& heard) : heard_(heard) {}

 private:
  void onTriggerEnter2D(Collider2D& other) override { heard_.push_back("hidden " + other.gameObject().name); }
  Heard& heard_;
};

// An engine component with a hook of the game's own.
class TouchySprite : public SpriteRenderer {
 public:
  explicit TouchySprite(Heard& heard) : heard_(heard) {}
  void onTriggerEnter2D(Collider2D& other) override { heard_.push_back("sprite " + other.gameObject().name); }

 private:
  Heard& heard_;
};

}  // namespace

class ContactHooksTest : public testing_support::EngineTest {};

TEST_F(ContactHooksTest, OnlyClassesWithTheirOwnHooksAreCalled) {
  Heard heard;
  GameObject* zone = GameObject::create("zone");
  auto* box = zone->add<BoxCollider2D>();
  box->setSize({2, 2});
  box->setTrigger(true);
  struct Case {
    const char* name;
    const Component* component;
    bool hears;
  };
  // Entries of a braced list are evaluated left to right, so the components are added to the zone
  // in the order written here.
  const Case cases[] = {
      {"a collider", box, false},
      {"a plain component", zone->add<Quiet>(), false},
      {"an own trigger hook", zone->add<EnterOnly>(heard), true},
      {"a hook from the base", zone->add<FromBase>(heard), true},
      {"an own collision hook", zone->add<ExitOnly>(heard), true},
      {"a private hook", zone->add<Hidden>(heard), true},
      {"an engine component's subclass", zone->add<TouchySprite>(heard), true},
      {"an engine component", zone->add<SpriteRenderer>(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.component->hearsContacts(), c.hears) << c.name;

  GameObject* rock = GameObject::create("rock");
  // Without gravity the rock stays at the origin, inside the trigger, for all three frames.
  rock->add<Rigidbody2D>()->setGravityScale(0);
  rock->add<CircleCollider2D>()->setRadius(0.5f);
  frames(3);
  // FromBase writes the same text as EnterOnly, hence the pair. ExitOnly adds nothing, as a
  // trigger contact is no collision. One entry each over three frames shows that enter comes once.
  EXPECT_EQ(heard, (Heard{"enter-only rock", "enter-only rock", "hidden rock", "sprite rock"}));
}

TEST_F(ContactHooksTest, ACopyHearsAsItsOriginalDoes) {
  Heard heard;
  GameObject* zone = GameObject::create("zone");
  zone->transform().setPosition({10, 0});
  zone->add<Quiet>();
  zone->add<EnterOnly>(heard);
  // The copy is made while the original has no collider; the box is added to the copy alone, so
  // the single entry can come only from the copy's hook.
  GameObject* copy = GameObject::instantiate(*zone);
  copy->transform().setPosition({0, 0});
  ASSERT_TRUE(copy->get<EnterOnly>() && copy->get<Quiet>());
  EXPECT_TRUE(copy->get<EnterOnly>()->hearsContacts());
  EXPECT_FALSE(copy->get<Quiet>()->hearsContacts());
  auto* box = copy->add<BoxCollider2D>();
  box->setSize({2, 2});
  box->setTrigger(true);
  GameObject* rock = GameObject::create("rock");
  rock->add<Rigidbody2D>()->setGravityScale(0);
  rock->add<CircleCollider2D>()->setRadius(0.5f);
  frames(3);
  EXPECT_EQ(heard, (Heard{"enter-only rock"}));
}
