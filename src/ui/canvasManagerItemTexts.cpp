// The detail texts of items: rolled equipment and equipment templates,
// pills, food, pet nets, materials and gold, and the price line the shop
// adds. Every text starts all its lookups, waits frame by frame until they
// are in, and only then writes: a header and its value are joined by ": "
// and only the value is coloured.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.h"
#include "model/Equipment.h"
#include "model/PetNet.h"
#include "model/Things.h"
#include "panels/ShopManager.h"
#include "panels/notification.h"
#include "toolbox/NumberFormat.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/detailText.h"

using detailText::allDone;
using detailText::append;
using detailText::lookup;
using detailText::lookups;
using detailText::replace;

namespace {

// The tiers are t0 to t3. printEquipment loads this many names and clamps a modifier's tier to the
// same range, so the two must stay in step.
constexpr int kTiers = 4;

// Armour and pants are made for one gender; 0 is female.
bool gendered(const Equipment& e) { return dynamic_cast<const Armor*>(&e) || dynamic_cast<const Pants*>(&e); }
// Equipment that is neither armour nor pants gives false and so counts as female in genderWord;
// that word is never printed, as genderLine leaves the line out for such pieces.
bool forMen(const Equipment& e) {
  if (const auto* armour = dynamic_cast<const Armor*>(&e)) return armour->gender != 0;
  if (const auto* pants = dynamic_cast<const Pants*>(&e)) return pants->gender != 0;
  return false;
}

lookup genderWord(const Equipment& e) {
  return forMen(e) ? StaticTool::getLocalAsync("stat", "male") : StaticTool::getLocalAsync("stat", "female");
}

// "Header: value" with the value coloured.
std::string headed(const lookup& header, const std::string& value, const std::string& colour) {
  // Reads the header's result directly, so it may be called only once the lookup is done. The same
  // holds for the line builders below.
  return header.result() + ": " + StaticTool::coloring(value, colour) + "\n";
}

std::string nameLine(const lookup& name, int reqlv) {
  return StaticTool::coloring(name.result(), StaticTool::getStringLvColor(reqlv)) + "\n";
}

// The realm's name is followed by the plain number: level 12 gives the name and then "(12)". Both
// take the colour of the level.
std::string levelLine(const lookup& header, const lookup& realm, int reqlv) {
  return headed(header, realm.result() + "(" + std::to_string(reqlv) + ")", StaticTool::getStringLvColor(reqlv));
}

std::string rankLine(const lookup& header, const lookup& rankName, int rank) {
  return headed(header, rankName.result(), StaticTool::getStringRankColor(rank));
}

// The lookups every equipment text starts with: its name, level and rank
// lines, and the gender line of armour and pants.
struct equipmentHead {
  // The order matters, since of() fills the fields by position. The gender lookups are started for
  // all equipment, and genderLine decides whether they are used.
  lookup name, lvHeader, realm, rankHeader, rankName, genderHeader, gender;

  // Starts all seven lookups at once, so the wait lasts as long as the slowest and not as long as
  // all of them together.
  static equipmentHead of(const Equipment& e) {
    return {StaticTool::getLocalAsync("Item", e.itemName),
            StaticTool::getLocalAsync("stat", "lv"),
            StaticTool::getLocalAsync("stat", StaticTool::getLvString(e.reqlv)),
            StaticTool::getLocalAsync("stat", "rank"),
            StaticTool::getLocalAsync("stat", std::to_string(e.rank)),
            StaticTool::getLocalAsync("stat", "gender"),
            genderWord(e)};
  }
  // These lookups and the text's own.
  lookups with(std::initializer_list<lookup> more) const {
    // Joins both groups into one list, so the caller waits once and can then read the results of
    // either.
    lookups all{name, lvHeader, realm, rankHeader, rankName, genderHeader, gender};
    all.insert(all.end(), more);
    return all;
  }
  std::string lines(const Equipment& e) const {
    return nameLine(name, e.reqlv) + levelLine(lvHeader, realm, e.reqlv) + rankLine(rankHeader, rankName, e.rank);
  }
  // Kept apart from lines() because the callers put a line of their own between the rank and the
  // gender. It is empty for pieces without a gender.
  std::string genderLine(const Equipment& e) const {
    return gendered(e) ? genderHeader.result() + ": " + gender.result() + "\n" : std::string();
  }
};

// The number of attributes a template may roll, as the text gives it.
std::string randomCount(int rank) { return rank == 0 ? "1" : "1-" + std::to_string(2 * rank + 2); }

}  // namespace

// ---- Shared pieces ---------------------------------------------------------------

engine::Routine canvasManager::printThingHeader(std::shared_ptr<Things> f, engine::TextArguments dict,
                                                std::string desLocal) {
  // Taken before the wait, so the text still goes to this box if currentInfoText changes to
  // another tab's box meanwhile. The handle covers a box that is destroyed in that time.
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  if (!f) co_return;
  const lookup name = StaticTool::getLocalAsync("Item", f->itemName);
  const lookup description = StaticTool::getLocalAsync("UI", desLocal, dict);
  const lookup realm = StaticTool::getLocalAsync("stat", StaticTool::getLvString(f->reqlv));
  const lookup lvHeader = StaticTool::getLocalAsync("stat", "lv");
  const lookup rankName = StaticTool::getLocalAsync("stat", std::to_string(f->rank));
  const lookup rankHeader = StaticTool::getLocalAsync("stat", "rank");
  // Emptied before the wait, so the last item's text does not stand there while the lookups run.
  // The lines are then appended, and the caller adds the price after them.
  replace(box, "");
  auto ready = allDone({name, description, realm, lvHeader, rankName, rankHeader});
  co_await ready;
  append(box, nameLine(name, f->reqlv) + levelLine(lvHeader, realm, f->reqlv) + rankLine(rankHeader, rankName, f->rank) +
                  description.result() + "\n");
}

// Appends the price line and must therefore run after the item's own text is written. Outside the
// shop panel it ends without writing, so the item texts can call it in any tab.
engine::Routine canvasManager::printItem(std::shared_ptr<Things> t) {
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  co_await engine::nextFrame();
  ShopManager* shop = ShopManager::i;
  if (!t || !shop || getCurrentPanel() != kShop) co_return;
  // Tab 0 is buying; any other tab counts as selling.
  const bool selling = shop->currentShopTab != 0;
  const lookup header =
      selling ? StaticTool::getLocalAsync("Item", "sellprice") : StaticTool::getLocalAsync("Item", "buyprice");
  // The selling price is for the whole stack, so 3 pieces at 20 each show 60, while the buying
  // price is for one piece.
  const std::string price = selling ? StaticTool::numBeautify(static_cast<float>(t->sellprice * t->amount), 4)
                                    : notification::withThousands(t->buyprice);
  auto ready = allDone({header});
  co_await ready;
  append(box, headed(header, StaticTool::getTextSprite("gold") + "x" + price, StaticTool::goldColor));
}

// ---- Consumables ---------------------------------------------------------------------

engine::Routine canvasManager::printBill(std::shared_ptr<bill> b) {
  if (!b) co_return;
  // The value is coloured before it is handed over, because the description sets it in the middle
  // of its sentence, where only the number should stand out.
  const engine::TextArguments values{
      {"value", StaticTool::coloring(StaticTool::numBeautify(b->getBillBuffValue(), 4), StaticTool::dmgColor)}};
  engine::Routine header = printThingHeader(b, values, b->getDescribe());
  // Waited for before the price starts: both append to the box, so the price would otherwise not
  // be sure to come last.
  co_await std::move(header);
  engine::Routine price = printItem(b);
  co_await std::move(price);
}

// The same course as printBill, with two values for the "food" description: the hp and ki that the
// food gives.
engine::Routine canvasManager::printFood(std::shared_ptr<food> f) {
  if (!f) co_return;
  const engine::TextArguments values{
      {"hp", StaticTool::coloring(StaticTool::numBeautify(f->minor.hp, 4), StaticTool::dmgColor)},
      {"ki", StaticTool::coloring(StaticTool::numBeautify(f->minor.ki, 4), StaticTool::dmgColor)}};
  engine::Routine header = printThingHeader(f, values, "food");
  co_await std::move(header);
  engine::Routine price = printItem(f);
  co_await std::move(price);
}

engine::Routine canvasManager::printPetNet(std::shared_ptr<PetNet> f) {
  if (!f) co_return;
  // The range of innates runs from t0 up to this one; it picks both the highest name and its
  // colour.
  const int top = f->GetMaxInnate();
  const lookup lowest = StaticTool::getLocalAsync("stat", "t0");
  const lookup highest = StaticTool::getLocalAsync("stat", "t" + std::to_string(top));
  auto innateReady = allDone({lowest, highest});
  // An extra wait before the header, because the two names are themselves values inside the
  // description and must be known when its lookup starts.
  co_await innateReady;
  // The highest rate is the base plus the interval: a catchRate of 10 with a maxInterval of 5
  // gives 10% as rate and 15% as max.
  const engine::TextArguments values{
      {"rate", StaticTool::coloring(StaticTool::formatGeneral(f->catchRate) + "%", StaticTool::atkColor)},
      {"lv", StaticTool::coloring(std::to_string(f->GetMaxLv()), StaticTool::atkColor)},
      {"max", StaticTool::coloring(StaticTool::formatGeneral(f->catchRate + f->maxInterval) + "%", StaticTool::atkColor)},
      {"innate", StaticTool::coloring(lowest.result(), StaticTool::getStringRankColor(0)) + " - " +
                     StaticTool::coloring(highest.result(), StaticTool::getStringRankColor(top))}};
  engine::Routine header = printThingHeader(f, values, "petnetdes");
  co_await std::move(header);
  engine::Routine price = printItem(f);
  co_await std::move(price);
}

// Writes the name and a description shared by all materials, without level, rank or price. The old
// text stays until both lookups are done and is then replaced in one step.
engine::Routine canvasManager::printMaterial(std::shared_ptr<MaterialItem> m) {
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  if (!m) co_return;
  const lookup name = StaticTool::getLocalAsync("Item", m->itemName);
  const lookup description = StaticTool::getLocalAsync("UI", "materialdes");
  auto ready = allDone({name, description});
  co_await ready;
  replace(box, name.result() + "\n" + description.result());
}

engine::Routine canvasManager::printGold(std::shared_ptr<goldItem> g) {
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  if (!g) co_return;
  const lookup name = StaticTool::getLocalAsync("UI", "gold");
  const lookup description = StaticTool::getLocalAsync("UI", "golddes");
  auto ready = allDone({name, description});
  co_await ready;
  // The gold sprite comes first and the name follows in brackets. As with materials, no price line
  // is added.
  replace(box, StaticTool::getTextSprite("gold") + "(" + name.result() + ")\n" + description.result());
}

// ---- Equipment --------------------------------------------------------------------------

engine::Routine canvasManager::printEquipment(std::shared_ptr<Equipment> e, lookups handle, bool reset) {
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  co_await engine::nextFrame();
  if (!e) co_return;
  // Shared with the collecting routine, which fills it. The wait below must end before the names
  // are read.
  auto names = std::make_shared<std::vector<std::string>>();
  engine::Routine collecting = detailText::collect(std::move(handle), names);
  co_await std::move(collecting);

  const equipmentHead head = equipmentHead::of(*e);
  const lookup category = StaticTool::getLocalAsync("stat", e->getRankCateString());
  const lookup subHeader = StaticTool::getLocalAsync("stat", "subrank");
  const lookup attributeHeader = StaticTool::getLocalAsync("stat", "attribute");
  const lookup row = StaticTool::getLocalAsync("stat", "attrirow");
  std::array<std::string, kTiers> tiers;
  for (int n = 0; n < kTiers; ++n) {
    // The tier names are fetched one after the other, each waited for before the next starts.
    const lookup tier = StaticTool::getLocalAsync("stat", "t" + std::to_string(n));
    auto tierReady = allDone({tier});
    co_await tierReady;
    tiers[static_cast<size_t>(n)] = tier.result();
  }
  auto ready = allDone(head.with({category, subHeader, attributeHeader, row}));
  co_await ready;

  // Without reset the text is added below what the box already holds. Clearing this late keeps the
  // old text visible until the new one is ready.
  if (reset) replace(box, "");
  std::string text = head.lines(*e);
  // Pieces of rank 0 have no subrank line.
  if (e->rank != 0)
    text += subHeader.result() + ": " + StaticTool::coloring(category.result(), StaticTool::getStringRankColor(e->rankCate)) +
            e->getCompareCateNumToMax() + row.result() + ")\n";
  text += head.genderLine(*e);
  text += " " + attributeHeader.result() + "\n";
  // Counts the modifiers that are there, not the positions in the list: for A, null, B the names
  // are two, and B takes the second one although it stands third.
  size_t at = 0;
  for (const modifierRef& m : e->statsModifier) {
    // The names were looked up for the modifiers that are there, in order.
    if (!m) continue;
    // If fewer names came than there are modifiers, the label stays empty and the value is still
    // printed.
    const std::string label = at < names->size() ? (*names)[at] : std::string();
    ++at;
    // The tier is used as an index into tiers, so it is held between 0 and 3: a rank of 5 reads t3
    // and one of -1 reads t0.
    const int tier = std::clamp(e->getModifierRank(*m), 0, kTiers - 1);
    text += label + "+ " + StaticTool::printAttributeModifier(*m) +
            StaticTool::coloring("(" + tiers[static_cast<size_t>(tier)] + ")", StaticTool::getStringRankColor(tier)) + "\n";
  }
  append(box, text);
  engine::Routine price = printItem(e);
  co_await std::move(price);
}

// The text of a template: the range an attribute can roll in place of rolled values, and the
// number of attributes in place of the subrank. It replaces the box's text and has no choice to
// append.
engine::Routine canvasManager::printEquipmentRange(std::shared_ptr<Equipment> e, lookups handle) {
  const engine::Handle<engine::ui::Text> box = currentInfoText;
  co_await engine::nextFrame();
  if (!e) co_return;
  auto names = std::make_shared<std::vector<std::string>>();
  engine::Routine collecting = detailText::collect(std::move(handle), names);
  co_await std::move(collecting);

  const equipmentHead head = equipmentHead::of(*e);
  const lookup random = StaticTool::getLocalAsync("stat", "randomA");
  auto ready = allDone(head.with({random}));
  co_await ready;

  std::string text = head.lines(*e);
  // Rank 0 gives "1" and rank 2 gives "1-6", since the upper end is twice the rank plus 2.
  text += randomCount(e->rank) + " " + random.result() + "\n";
  text += head.genderLine(*e);
  for (size_t k = 0; k < e->attributeRange.size(); ++k) {
    const EquipmentAttributeRange& range = e->attributeRange[k];
    // Names and ranges are matched by position, so the handles must be given in the order of
    // attributeRange. A missing name leaves the label empty.
    const std::string label = k < names->size() ? (*names)[k] : std::string();
    // Both ends are formatted with the same atype and mtype, so they read as one range.
    text += label + " " + StaticTool::printAttributeRange(range.minValue, range.atype, range.mtype) + "-" +
            StaticTool::printAttributeRange(range.maxValue, range.atype, range.mtype) + "\n";
  }
  replace(box, text);
  engine::Routine price = printItem(e);
  co_await std::move(price);
}
