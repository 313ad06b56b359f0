/*
 * Exercises a map record by itself, with no scene and no content files: route lookup, the choice
 * of the nearest listed map, residents carried through a saved record, and facility flags. The
 * routes are small hand-written tables, so the expected answers can be worked out from the rows.
 */
#include <gtest/gtest.h>

#include "world/MapObject.h"

namespace {

MapObject withRows(std::vector<routingRow> rows) {
  MapObject m;
  m.index = 1;
  m.routeTable = std::move(rows);
  return m;
}

TEST(MapObjectTest, FindPathToItsOwnIndexIsMinusOneWithoutReadingTheTable) {
  MapObject m;
  m.index = 4;
  EXPECT_EQ(m.findPathTo(4), -1);
  EXPECT_EQ(m.findPathTo(2), -1) << "a table without the row gives no way";
  m.routeTable = {{0, 2, 3}, {1, 1, 1}, {2, 3, 3}};
  EXPECT_EQ(m.findPathTo(2), 3);
  EXPECT_EQ(m.findPathTo(0), 3);
}

TEST(MapObjectTest, NearestMapTakesTheCheapestListedRow) {
  // A row reads map, cost, next map. For the list {4, 0} the costs are 5 and 3, so map 0 wins; for
  // {3, 2} both cost 2 and the earlier row, map 2, is kept.
  const MapObject m = withRows({{0, 3, 0}, {1, 0, 1}, {2, 2, 2}, {3, 2, 2}, {4, 5, 2}});
  struct Case {
    std::vector<std::int32_t> listed;
    std::int32_t nearest;
  };
  const Case cases[] = {
      {{}, 0},         // nothing listed
      {{9, 11}, 0},    // no row reaches them
      {{4, 0}, 0},     // cost 3 beats 5
      {{3, 2}, 2},     // a tie: the first row
      {{4, 3, 1}, 1},  // its own row costs 0
  };
  for (const Case& c : cases) EXPECT_EQ(m.nearestMap(c.listed), c.nearest);
}

TEST(MapObjectTest, ResidentsAreCreatedWhenFirstAskedForAndSavedByIndex) {
  MapObject m;
  m.index = 6;
  EXPECT_FALSE(m.hasAlly);
  m.addAlly(3);
  m.addAlly(5);
  // Adding 3 again leaves two entries of it, and the removal takes the first, so 5 now comes
  // before 3.
  m.addAlly(3);
  m.removeAlly(3);
  EXPECT_EQ(m.getAllyList(), (std::vector<std::int32_t>{5, 3}));
  const mapObjectData saved(m);
  EXPECT_EQ(saved.index, 6);
  MapObject loaded;
  saved.loadInto(loaded);
  EXPECT_EQ(loaded.ally, (std::vector<std::int32_t>{5, 3}));
}

TEST(MapObjectTest, FacilitiesAreBits) {
  MapObject town;
  town.Facilities = playerRespawn | shopbill | submimssionpanel;
  EXPECT_TRUE(town.hasFacility(playerRespawn));
  EXPECT_TRUE(town.hasFacility(submimssionpanel));
  EXPECT_FALSE(town.hasFacility(auction));
}

}  // namespace
