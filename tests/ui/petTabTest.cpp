// The character menu's pet tab in the real town: its entries (at least
// fifty, the one taken along marked, "LV" and the level, the name or the
// kind's name and the innate grade), the bag's fill, taking a pet along,
// letting one go after a question and the rules of a new name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/EnemyDatabase.h"
#include "characters/PetStats.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "model/CharacterStats.h"
#include "model/enemyData.h"
#include "model/petData.h"
#include "support/EnglishText.h"
#include "toolbox/StaticToolFormat.h"
#include "ui/CharMenuFixture.h"
#include "ui/canvasManager.h"
#include "ui/petTab.h"

namespace {

using testing_support::c;
using testing_support::en;
// The number setCharPanel() knows the pet tab by.
constexpr int kPetTab = 5;
// Used both for making the pets and for the expected name of their kind, so the two cannot drift
// apart.
constexpr int kKind = 1;

// Opens the player's menu but no tab. A test adds its pets first and calls show() after that, so
// the tab is filled with them in the bag.
class petTabTest : public testing_support::CharMenuTest {
 protected:
  void SetUp() override {
    CharMenuTest::SetUp();
    if (HasFatalFailure()) return;
    ui->openCharUI(p);
  }
  // Adds through the player like a pet gained in the game. The grade is fixed at 2, and innate()
  // expects the text and colour of that same grade, so the two must be changed together. An empty
  // name makes a pet that is shown under its kind.
  std::shared_ptr<PetStats> pet(int level, const std::string& name) {
    petData d;
    d.petIndex = kKind;
    d.lv = level;
    d.innate = 2;
    d.petName = name;
    auto made = std::make_shared<PetStats>();
    made->INIT(d);
    EXPECT_TRUE(p->addPet(made));
    return made;
  }
  void show() {
    ui->setCharPanel(kPetTab, true);
    frames(4);
  }
  petTab& tab() { return petTab::of(*ui); }
  engine::GameObject* entry(int n) { return tab().petContainer->child(n); }
  // In an entry, child 1 holds the name with the grade and child 2 the level. The mark for a pet
  // taken along sits deeper, under child 0.
  std::string text(int n, int child) { return entry(n)->child(child)->get<engine::ui::Text>()->text(); }
  bool marked(int n) { return entry(n)->child(0)->child(3)->activeSelf(); }
  // A button that is absent or hidden gives an empty label, which is how a test sees that an
  // action is not offered.
  std::string detailLabel(int button) {
    engine::GameObject* b = ui->CurrentAllButton->child(canvasManager::kDetailOffset + button);
    return b && b->activeSelf() ? b->child(0)->get<engine::ui::Text>()->text() : "";
  }
  std::string species() { return en("enemy", db->enemyDatabase->getEnemyData(kKind)->enemyName); }
  std::string innate() { return "\n-" + c(en("stat", "t2"), StaticTool::rankColor[2]); }
};

TEST_F(petTabTest, EntriesShowEachPetAndTheBagsFill) {
  const auto named = pet(12, "Ember");
  const auto nameless = pet(3, "");
  show();
  EXPECT_EQ(tab().petContainer->childCount(), petTab::kLeastEntries);
  EXPECT_EQ(tab().filledEntries().size(), 2u);
  bool sawNamed = false, sawNameless = false;
  // The order of the two pets is not taken for granted: each entry may match either text, and both
  // must have been seen by the end.
  for (int n = 0; n < 2; ++n) {
    if (text(n, 1) == "Ember" + innate()) {
      sawNamed = true;
      EXPECT_EQ(text(n, 2), "LV12");
    } else if (text(n, 1) == species() + innate()) {
      sawNameless = true;
      EXPECT_EQ(text(n, 2), "LV3");
    }
  }
  EXPECT_TRUE(sawNamed && sawNameless) << text(0, 1) << " / " << text(1, 1);
  EXPECT_EQ(text(2, 1), "----\n----");
  EXPECT_EQ(text(2, 2), "---");
  std::string fill = en("invstatus");
  // 6 and 7 are the lengths of the placeholders. If a table text lacked one, find() would give
  // npos and replace() would throw, so the test would fail here.
  fill.replace(fill.find("{rate}"), 6, "2/15");
  fill.replace(fill.find("{check}"), 7, "");
  EXPECT_EQ(tab().petinvFull->text(), fill);
}

TEST_F(petTabTest, TakingAPetAlongMarksItAndLeavesNoLettingGo) {
  const auto ember = pet(12, "Ember");
  show();
  // equipPet() takes no pet as an argument, so the right one must be the target before it is
  // called.
  ASSERT_EQ(ui->targetPet, ember) << "the first pet is shown at once";
  EXPECT_EQ(detailLabel(1), en("abandonpet"));
  ui->equipPet();
  frames(3);
  EXPECT_TRUE(ember->equiped);
  EXPECT_TRUE(marked(0));
  // Prints the details again, so that the button's label is read for the pet's new state.
  ASSERT_TRUE(ui->printTargetableINFO(ember, nullptr, canvasManager::SelectedSpriteType::square, true));
  EXPECT_EQ(detailLabel(1), "") << "a pet taken along is not let go";
  EXPECT_FALSE(p->equipedPetController.empty()) << "it follows";
}

TEST_F(petTabTest, LettingGoAsksFirst) {
  const auto ember = pet(12, "Ember");
  show();
  ui->TryAbandonPet();
  frames(2);
  notification* note = openNote();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(p->stats->petInv.size(), 1u) << "nothing is let go before the answer";
  // Gives the answer by calling the confirmed action itself; the note's button is not pressed.
  ui->AbandonPet();
  frames(2);
  EXPECT_EQ(p->stats->petInv.size(), 0u);
  EXPECT_TRUE(tab().filledEntries().empty());
}

TEST_F(petTabTest, ANameHasThreeToTwelveCharacters) {
  const auto ember = pet(12, "Ember");
  show();
  struct nameCase {
    std::string name;
    bool taken;
  };
  const std::string accented = "\xC3\xA9\xC3\xA0\xC3\xBC";  // three letters, six bytes
  // The cases stand on both sides of the limits: 3 and 12 characters are taken, 2, 13 and none are
  // refused.
  for (const nameCase& k : {nameCase{"Abc", true}, nameCase{"Abcdefghijkl", true}, nameCase{accented, true},
                            nameCase{"Ab", false}, nameCase{"Abcdefghijklm", false}, nameCase{"", false}}) {
    // Put back before each case, so a refused name has to leave "Ember" and no case sees the name
    // an earlier one set.
    ember->characterName = "Ember";
    EXPECT_EQ(ui->RenamePet(k.name), k.taken) << k.name;
    EXPECT_EQ(ember->characterName, k.taken ? k.name : "Ember") << k.name;
  }
}

}  // namespace
