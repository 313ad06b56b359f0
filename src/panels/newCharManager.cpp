/*
 * Runs the character creation panel: it fills the controls, keeps the player's choices and hands
 * the finished data to the game. setNewChar picks the button container for a first life or a
 * rebirth, then setUpPanel resets the look, wires the buttons and rolls the first playerInitData.
 * Face choices live in the panel's own index fields, while trait clicks write straight into
 * newCharData, which every reroll replaces. Localized texts arrive later, so their callbacks and
 * the attribute routine must cope with a newer roll or a panel that is gone. Confirming validates
 * the input, copies name and look into the data, closes the panel and only then enters the game.
 */
#include "panels/newCharManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "model/playerInitData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/charForShow.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "panels/InnateUI.h"
#include "panels/TooltipScreenSpaceUI.h"
#include "panels/canvasNonDependency.h"
#include "panels/notification.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolPrint.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

constexpr const char* kFaceRoot = "MAINSPRITESHEET/Official/";
// The first three attribute lines go to newCharDes and the rest to newCharDes2.
constexpr int kAttributeLinesFirst = 3;

std::string genderFolder(int gender) { return gender == 1 ? "Male" : "Female"; }

// Part numbers are shared with partEntries, partEntry and partNumber. Any value but 0 and 1 gives
// the third folder, so callers check the number first.
const char* partFolder(int t) { return t == 0 ? "Eyes" : t == 1 ? "Hair" : "Aces"; }

// The image names in a face folder, in path order.
std::vector<std::string> faceEntries(int gender, int t) {
  // The folder must end in a slash: the name is what remains of the path after folder.size()
  // characters.
  const std::string folder = kFaceRoot + genderFolder(gender) + "/Head/" + partFolder(t) + "/";
  std::vector<std::string> names;
  for (const std::string& path : engine::SpriteLibrary::shared().pathsUnder(folder)) {
    const std::string name = path.substr(folder.size());
    // A remaining slash means the path lies in a deeper folder, so only direct entries are kept.
    if (!name.empty() && name.find('/') == std::string::npos) names.push_back(name);
  }
  return names;
}

// The first `limit` characters (UTF-8 code points) of the text.
std::string cutTo(const std::string& text, int limit) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. The cut therefore falls
    // on the first byte of the character after the limit and never splits one: "aéb" with limit 2
    // keeps three bytes, "aé".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count == limit) return text.substr(0, i);
    ++count;
  }
  return text;
}

}  // namespace

int newCharManager::characterCount(const std::string& text) {
  int count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

int newCharManager::innateRankOfSum(float sum) {
  // A sum of 75 gives 45 * 5 / 90 = 2.5, so rank 2. A sum below 30 comes out negative and one of
  // 120 or more reaches 5 or higher; the clamp brings these to 0 and 4.
  const int rank = static_cast<int>(std::floor((sum - 30.0f) * 5.0f / 90.0f));
  return std::clamp(rank, 0, 4);
}

// The order decides which single fault the player sees: a two-letter name with only two traits
// chosen reports "needmoreinnate", and the length fault shows up once three are chosen.
std::string newCharManager::validationFault(const std::string& name, const std::string& team, int chosenTraits) {
  if (name.empty()) return "emptyname";
  if (team.empty()) return "emptyteamname";
  if (chosenTraits != 3) return "needmoreinnate";
  const int nameLength = characterCount(name);
  if (nameLength < minlength || nameLength > maxlength) return "wronglengthname";
  const int teamLength = characterCount(team);
  if (teamLength < minlength || teamLength > maxlength) return "wronglengthteam";
  return {};
}

// Tiles are found by their child position under innateParent, so an index here is also the value
// kept in selectedInnateChildIndex. Callers must expect null for a missing parent, child or
// component.
InnateUI* newCharManager::tile(int index) const {
  engine::GameObject* parent = innateParent.get();
  engine::GameObject* child = parent && index >= 0 ? parent->child(index) : nullptr;
  return child ? child->get<InnateUI>() : nullptr;
}

void newCharManager::setNewChar(const std::string& saveSlot, bool isMenu, std::optional<std::vector<innateTrait>> bought,
                                std::optional<RebornData> rData) {
  currentSaveString = saveSlot;
  isFromMainMenu = isMenu;
  // This has to be set before setUpPanel runs, because addButton finds its buttons through
  // finalButtonParent.
  finalButtonParent = isMenu ? ButtonPanel : rebornParent;
  if (engine::GameObject* first = ButtonPanel.get()) first->setActive(isMenu);
  if (engine::GameObject* second = rebornParent.get()) second->setActive(!isMenu);
  if (engine::GameObject* list = rebornCurrentInnatePanel.get()) list->setActive(!isMenu);
  // Both are emptied before the early return, so a first life carries nothing over from an earlier
  // rebirth, and bought traits passed along with isMenu are ignored.
  cacheRebornData = RebornData();
  bougth.clear();
  setUpPanel();
  if (isMenu) return;
  if (rData) cacheRebornData = *rData;
  if (bought) bougth = std::move(*bought);
  fillBoughtPanel();
}

void newCharManager::fillBoughtPanel() {
  engine::GameObject* content = rebornCurrentInnateContent.get();
  if (!content) return;
  // Going from the last child to the first keeps the remaining positions valid if a child leaves
  // the list as it is destroyed.
  for (int n = content->childCount() - 1; n >= 0; --n) {
    engine::GameObject* old = content->child(n);
    old->setActive(false);
    engine::GameObject::destroy(old);
  }
  for (size_t n = 0; n < bougth.size(); ++n) {
    InnateUI* shown = InnateUI::build(*content, "bought" + std::to_string(n), {200.0f, 40.0f});
    shown->setInnateUIGamePlay(bougth[n], nullptr);
  }
}

void newCharManager::setUpPanel() {
  currentGender = 0;
  currentEyes = currentHair = currentAsse = 0;
  if (charForShow* preview = newChar.get()) {
    preview->disPlayChar(bodyTraits());
    preview->setOnSelected();
  }
  // The gender branch ignores the last two arguments and flips the 0 set above, so the panel opens
  // on gender 1. The same call loads the part lists and shows entry 0 of each.
  nextAppearanceEntry(-1, 0, 1);
  wireAppearanceRows();
  // The listeners hold a handle instead of the bare pointer and look the panel up at click time,
  // so a click after it is gone does nothing.
  const engine::Handle<newCharManager> self(this);
  addButton("enterplay", 0, [self] {
    if (newCharManager* m = self.get()) m->evaluateNewGame();
  }, 0);
  resetNewCharStats();
  addButton("resets", 1, [self] {
    if (newCharManager* m = self.get()) m->resetNewCharStats();
  }, 0);
  focus_ = 0;
}

void newCharManager::wireAppearanceRows() {
  engine::GameObject* rows = apparentParent.get();
  if (!rows) return;
  const engine::Handle<newCharManager> self(this);
  for (int row = 0; row < rows->childCount() && row < 4; ++row) {
    engine::GameObject* holder = rows->child(row)->child(1);
    if (!holder) continue;
    // Row 0 becomes -1, the gender, and rows 1 to 3 become parts 0 to 2. For the gender both side
    // buttons do the same, since it only flips.
    const int t = row - 1;
    for (int side = 0; side < 2 && side < holder->childCount(); ++side) {
      auto* button = holder->child(side)->get<engine::ui::Button>();
      if (!button) continue;
      button->addClickSound();
      const int of2 = side == 0 ? -1 : 1;
      button->onClick.setListener(*this, [self, t, of2] {
        if (newCharManager* m = self.get()) m->nextAppearanceEntry(t, of2, -1);
      });
    }
  }
}

// Null for a number outside 0 to 2 is what makes nextAppearanceEntry stop before it touches a
// list.
std::vector<std::string>* newCharManager::partEntries(int t) {
  switch (t) {
    case 0: return &eyes;
    case 1: return &hair;
    case 2: return &acess;
    default: return nullptr;
  }
}

int* newCharManager::partEntry(int t) {
  switch (t) {
    case 0: return &currentEyes;
    case 1: return &currentHair;
    case 2: return &currentAsse;
    default: return nullptr;
  }
}

engine::ui::Text* newCharManager::partNumber(int t) const {
  switch (t) {
    case 0: return eyesNum.get();
    case 1: return hairNum.get();
    case 2: return AsseNum.get();
    default: return nullptr;
  }
}

// An explicit v is clamped into the list; with v -1 the current entry moves by of2. Adding n
// before the second remainder keeps a step back from going negative: with 5 entries, 0 - 1 gives
// -1, then 4.
void newCharManager::nextAppearanceEntry(int t, int of2, int v) {
  if (t == -1) {
    currentGender = (currentGender + 1) % 2;
    if (engine::ui::Text* shown = genderNum.get()) StaticTool::setLocalOnText("UI", currentGender == 1 ? "male" : "female", shown);
    eyes = faceEntries(currentGender, 0);
    hair = faceEntries(currentGender, 1);
    acess = faceEntries(currentGender, 2);
    // The lists have just been replaced and may be shorter, so each part restarts at entry 0
    // instead of keeping an index from the other gender.
    for (int k = 0; k < 3; ++k) nextAppearanceEntry(k, 0, 0);
    if (charForShow* preview = newChar.get()) {
      preview->changeCloth(currentGender, 0, 0, 0);
      // The head is drawn per gender too.
      preview->Head = everythingDatabase::getHead(currentGender == 1);
    }
    return;
  }
  std::vector<std::string>* entries = partEntries(t);
  int* entry = partEntry(t);
  if (!entries || !entry) return;
  const int n = static_cast<int>(entries->size());
  // An empty list must leave here, as the remainder below would divide by zero. The stored entry
  // stays as it was.
  if (n == 0) {
    engine::Log::error("No face parts under " + std::string(kFaceRoot) + genderFolder(currentGender) + "/Head/" + partFolder(t));
    return;
  }
  *entry = v != -1 ? std::clamp(v, 0, n - 1) : (((*entry + of2) % n) + n) % n;
  // Entries count from 0 inside and from 1 on screen.
  if (engine::ui::Text* number = partNumber(t)) number->setText(std::to_string(*entry + 1));
  const std::string set = kFaceRoot + genderFolder(currentGender) + "/Head/" + partFolder(t) + "/" +
                          (*entries)[static_cast<size_t>(*entry)];
  if (charForShow* preview = newChar.get()) preview->changeAppearance(t, engine::SpriteLibrary::shared().loadAll(set));
}

void newCharManager::resetNewCharStats() {
  selectedInnateChildIndex.clear();
  // The new data must be in place before the attribute display restarts, because the routine reads
  // newCharData when it begins.
  newCharData = std::make_shared<playerInitData>();
  restartAttributeDisplay();
  // The roll may offer fewer traits than there are tiles; the tiles left over are cleared so that
  // none keeps a trait of the previous roll.
  const int offered = static_cast<int>(newCharData->innateRandomFive.size());
  for (int i = 0; i < kOfferedTiles; ++i) {
    InnateUI* shown = tile(i);
    if (!shown) continue;
    if (i < offered)
      shown->setInnateUINewChar(*this, newCharData->innateRandomFive[static_cast<size_t>(i)], i);
    else
      shown->clearTrait();
  }
  float sum = 0.0f;
  for (const attributeCate c : newCharData->attri.categories())
    if (attribute* a = newCharData->attri.getAttributeLit(c)) sum += a->value();
  newCharData->innate = innateRankOfSum(sum);
  const int rank = newCharData->innate;
  const engine::Handle<engine::ui::Text> target = baseRanktxt;
  const engine::Handle<newCharManager> self(this);
  StaticTool::setLocalOnText("stat", "innateBase", this, [target, rank, self](const std::string& base) {
    StaticTool::setLocalOnText("stat", "t" + std::to_string(rank), [target, rank, base, self](const std::string& name) {
      // Both texts may arrive after another roll. A result for a different rank is dropped, while
      // one for the same rank would read the same and may be written.
      if (!self.get() || self->newCharData->innate != rank) return;
      if (engine::ui::Text* t = target.get())
        t->setText(base + "(" + StaticTool::coloring(name, StaticTool::getStringRankColor(rank)) + ")");
    });
  });
}

void newCharManager::restartAttributeDisplay() {
  // The old routine is stopped first, so a display of earlier values cannot finish later and
  // overwrite the new one.
  attributeRoutine_.stop();
  attributesShown_ = false;
  attributeRoutine_ = startRoutine(attributeDisplay(), "attributeDisplay");
}

engine::Routine newCharManager::attributeDisplay() {
  // The routine keeps its own share of the data, which stays alive across the waits even when a
  // reroll replaces newCharData.
  const std::shared_ptr<playerInitData> data = newCharData;
  if (!data) co_return;
  allAttributes::lookupList names = data->attri.print(1);
  std::vector<std::string> lines(names.size());
  // The names are awaited from last to first, but each line is stored at its own index, so the
  // shown order is that of print.
  for (size_t k = names.size(); k-- > 0;) {
    const engine::AsyncOperation<std::string> name = names[k].second;
    auto arrived = engine::until([name] { return name.isDone(); });
    co_await arrived;
    const attributeCate c = names[k].first;
    attribute* a = data->attri.getAttributeLit(c);
    if (!a) continue;
    const float value = a->value();
    const std::string sign = StaticTool::getAttributeSign(c);
    // A failed name lookup falls back on the plain category name, so the value is still shown.
    std::string line = (name.failed() ? std::string(attributeCateName(c)) : name.result()) + " " +
                       StaticTool::printAttribute(c, value) + sign;
    // The part above the base value is shown in brackets: a base of 10 and a value of 12 give an
    // extra of 2, and no difference gives no bracket.
    const float extra = value - a->getBaseValue();
    if (extra != 0.0f)
      line += "(" + StaticTool::coloring("+" + StaticTool::printAttribute(c, extra) + sign, StaticTool::hpcolor) + ")";
    lines[k] = line;
  }
  std::string first;
  std::string second;
  for (size_t k = 0; k < lines.size(); ++k)
    (k < static_cast<size_t>(kAttributeLinesFirst) ? first : second) += lines[k] + "\n";
  if (engine::ui::Text* t = newCharDes.get()) t->setText(first);
  if (engine::ui::Text* t = newCharDes2.get()) t->setText(second);
  attributesShown_ = true;
}

// isSelected is read after gotClick, so it tells the state the click led to. The method calls
// itself to give up another tile, which then takes the deselecting branch and leaves both the list
// and newCharData.
void newCharManager::innateOnclick(int index) {
  InnateUI* clicked = tile(index);
  if (!clicked || !clicked->gotClick() || !newCharData) return;
  if (!clicked->isSelected) {
    std::erase(selectedInnateChildIndex, index);
    newCharData->removeFinal(*clicked->d);
  } else {
    // The offer may hold a trait twice; it is chosen once: the other tile of
    // the same trait gives the choice up.
    const std::vector<int> chosen = selectedInnateChildIndex;
    for (int other : chosen) {
      const InnateUI* twin = tile(other);
      if (other != index && twin && twin->d && twin->d->index == clicked->d->index) innateOnclick(other);
    }
    newCharData->addAFinal(*clicked->d);
    // Counted after a twin has left and before the new tile joins. With 0, 2, 4 chosen, clicking 5
    // makes 0, 2, 4, 5 and drops 0; if 5 repeats the trait of 2, that leaves 0, 4 and nothing more
    // has to go.
    const bool full = selectedInnateChildIndex.size() >= 3;
    selectedInnateChildIndex.push_back(index);
    // At most three stay chosen: the oldest choice goes.
    if (full) innateOnclick(selectedInnateChildIndex.front());
  }
  // Nested clicks restart the display too; this last restart comes after all changes, so the texts
  // show the final choice.
  restartAttributeDisplay();
}

void newCharManager::evaluateLengthName(const std::string& txt) {
  if (characterCount(txt) <= maxlength) return;
  // The text is replaced without notifying, so the cut does not set off another change event.
  if (engine::ui::InputField* field = nameInputField.get()) field->setTextWithoutNotify(cutTo(txt, maxlength));
}

void newCharManager::evaluateLengthTeam(const std::string& txt) {
  if (characterCount(txt) <= maxlength) return;
  if (engine::ui::InputField* field = teamInputField.get()) field->setTextWithoutNotify(cutTo(txt, maxlength));
}

void newCharManager::showFault(const std::string& key) {
  // The key is kept even when there is no canvas to show the note, in which case it is only
  // logged.
  lastFault_ = key;
  everythingDatabase* central = everythingDatabase::i;
  canvasManager* ui = central ? central->canvas.get() : nullptr;
  if (!ui) {
    engine::Log::warning("Character creation: " + key);
    return;
  }
  ui->setNote([key](notification& note) { note.setInform(key); });
}

void newCharManager::evaluateNewGame() {
  // A missing input field counts as empty text and so ends in the matching fault.
  const std::string name = nameInputField ? nameInputField->text() : std::string();
  const std::string team = teamInputField ? teamInputField->text() : std::string();
  const std::string fault = validationFault(name, team, static_cast<int>(selectedInnateChildIndex.size()));
  if (!fault.empty()) {
    showFault(fault);
    return;
  }
  lastFault_.clear();
  // Name and look are written only now, from the panel's fields, so rerolling the stats beforehand
  // does not lose them.
  bodyTraits look;
  look.gender = currentGender;
  look.eyes = currentEyes;
  look.hair = currentHair;
  look.acces = currentAsse;
  newCharData->setBasis(name, team, look);
  newCharData->setrData(cacheRebornData);
  continueIntoGame();
}

void newCharManager::continueIntoGame() {
  everythingDatabase* central = everythingDatabase::i;
  if (NpcManager* population = NpcManager::current()) population->updateInteractRatio();
  if (canvasManager* ui = central ? central->canvas.get() : nullptr) {
    ui->setControllerEnable(true);
    ui->setupTrasition();
    ui->updateTransition("10%", 0.1f);
  }
  const bool rebirth = !isFromMainMenu;
  if (rebirth) {
    newCharData->reborn = true;
    // The bought traits come on top of the three chosen ones and do not count in the validation.
    for (const innateTrait& t : bougth) newCharData->finalInnate.push_back(t);
  }
  // Everything needed after closePanel is copied to locals first, since closing destroys the
  // object this panel belongs to. No member may be used below that call.
  const std::shared_ptr<playerInitData> data = newCharData;
  const std::string slot = currentSaveString;
  const EnterAction enter = enterAction;
  closePanel();
  if (enter)
    enter(slot, data, rebirth);
  else if (central)
    central->enterScene(slot, data, rebirth);
}

void newCharManager::closePanel() {
  // A first life: the title menu that holds the panel; a rebirth: the
  // panel's own container. Without either, the panel itself.
  engine::GameObject* doomed = &gameObject();
  if (isFromMainMenu) {
    // The search climbs from the parent and takes the nearest title canvas, so the whole menu goes
    // with the panel. If none is found, only the panel is destroyed.
    for (engine::GameObject* up = gameObject().parent(); up; up = up->parent())
      if (auto* standAlone = up->get<canvasNonDependency>(); standAlone && standAlone->nonDependencyType == canvasManager::kTitle) {
        doomed = up;
        break;
      }
  } else if (engine::GameObject* container = gameObject().parent();
             container && !container->get<engine::ui::Canvas>() && container->name != "nonDependenceParent") {
    doomed = container;
  }
  // Deactivating first hides the panel and lets onDisable give the keyboard back before the game
  // is entered, whenever the destruction itself takes place.
  doomed->setActive(false);
  engine::GameObject::destroy(doomed);
}

void newCharManager::onDestroy() { TooltipScreenSpaceUI::HideTooltip_Static(); }

// Child 0 is the enter button and child 1 the reset button in either container; the keyboard's
// choose and placeSelector rely on the same positions.
engine::ui::Button* newCharManager::contextButton(int child) const {
  engine::GameObject* row = finalButtonParent.get();
  engine::GameObject* object = row && child >= 0 ? row->child(child) : nullptr;
  return object ? object->get<engine::ui::Button>() : nullptr;
}

void newCharManager::addButton(const std::string& s, int index, std::function<void()> a, int offset) {
  engine::ui::Button* button = contextButton(index + offset);
  if (!button) return;
  // Setting the listener again on a later setNewChar replaces the action, so one press does not
  // run it twice.
  button->onClick.setListener(*this, std::move(a));
  button->addClickSound();
  button->gameObject().setActive(true);
  if (engine::GameObject* label = button->gameObject().child(0))
    if (auto* text = label->get<engine::ui::Text>()) StaticTool::setLocalOnText("UI", s, text);
}
