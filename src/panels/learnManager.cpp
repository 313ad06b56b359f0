/*
 * Shows a teacher's skills on the shared canvas and turns a request for one into the NPC's answer.
 * openDependency() finds the teacher through the dialog's owner, points the canvas at this panel's
 * widgets and fills the list. The learn button, or Enter by pressing that button, passes the
 * canvas's onSpotSkill to evaluateLearn(), which starts a routine. The routine lets decide()
 * choose the answer, looks up a realm name if the answer needs one, closes the panel and then
 * starts the talk.
 */
#include "panels/learnManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/CharacterControllerv1.h"
#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "npc/NpcControllerv4.h"
#include "npc/NpcInteraction.h"
#include "npc/NpcManager.h"
#include "panels/giveStealRules.h"
#include "panels/keyedChoices.h"
#include "panels/dimmedBox.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolTables.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"
#include "ui/menuPage.h"
#include "world/DialogManagerv2.h"

namespace {

// These are also child positions in the button row: update() finds the learn button by kLearn.
constexpr int kBack = 0, kLearn = 1;
// Every skill, whatever its kind.
constexpr int kAllSkills = 3;
// The panel's own buttons come first, then three for the detail view.
constexpr int kRowButtons = canvasManager::kDetailOffset + 3;
constexpr engine::Vec2 kBoxSize{1100.0f, 520.0f};
constexpr engine::Vec2 kListSize{620.0f, 420.0f};
constexpr engine::Vec2 kCell{296.0f, 78.0f};
constexpr engine::Vec2 kButtonSize{130.0f, 44.0f};

}  // namespace

void learnManager::openDependency(const std::vector<shopItem>& /*shop*/) {
  canvasManager* ui = canvas.get();
  DialogManagerv2* talk = DialogManagerv2::ins;
  // An owner of another type, or no dialog manager, leaves the handle empty, and the list is then
  // empty too.
  npc = engine::Handle<CharacterControllerv1>(talk ? dynamic_cast<CharacterControllerv1*>(talk->owner.get()) : nullptr);
  if (!ui) return;
  // The list's entries are the character menu's own.
  if (!ui->skillPre) ui->buildCharMenu();
  // The canvas is shared, so it must point at this panel's row, text and list before skills and
  // buttons are put in.
  ui->setButtonParent(buttonParent.get());
  ui->setInfoTxt(infoTxt.get());
  ui->setContainer(container.get());
  ui->disablePanelButtons(0);
  std::vector<std::shared_ptr<atk>> skills;
  if (CharacterControllerv1* n = npc.get())
    if (CharacterStats* s = n->getAttachedStats())
      for (const auto& k : *s->skillinv.sortedList()) skills.push_back(k);
  ui->setSkillInv(skills);
  ui->setDefaultInfo();
  setSkillCate(kAllSkills);
  // The button callbacks hold a handle, so a press after the panel is destroyed does nothing.
  const engine::Handle<learnManager> self(this);
  ui->enablePanelButton(kBack, "back", [self] {
    if (learnManager* panel = self.get()) panel->closeDependency();
  }, 0);
  ui->enablePanelButton(kLearn, "learn", [self] {
    learnManager* panel = self.get();
    canvasManager* c = panel ? panel->canvas.get() : nullptr;
    // The skill is read at the moment of the press, so the request is for whichever one is on the
    // detail view then.
    if (c && c->onSpotSkill) panel->evaluateLearn(panel->npc.get(), c->onSpotSkill);
  }, 0);
}

void learnManager::setSkillCate(int category) {
  if (canvasManager* ui = canvas.get()) ui->setSkillCate(category);
}

void learnManager::evaluateLearn(CharacterControllerv1* n, std::shared_ptr<atk> skill) {
  if (!skill) return;
  npc = engine::Handle<CharacterControllerv1>(n);
  // A new request drops an earlier one that is still waiting for its realm name, so two answers
  // cannot both start.
  stopAllRoutines();
  startRoutine(evaluateLearnI(npc, std::move(skill)), "evaluateLearn");
}

// The order of the checks decides the answer: too advanced comes first, then too few points, then
// already known. A learner short of points is therefore told so even when the skill is known.
// Level 25 needs 40 points, so 39 gives "learnnotenough" and 40 passes.
learnManager::decision learnManager::decide(const CharacterStats& teacher, const CharacterStats& learner,
                                            const oneSkill& definition) {
  decision d;
  d.answer.after = interactionType::normaltalk;
  // A definition without a first level is refused like an unteachable one. The test for an empty
  // list must come before front(), which needs an element.
  if (definition.lvReq == giveStealRules::kUnteachableLevel || definition.skillOnLevel.empty() ||
      !definition.skillOnLevel.front()) {
    d.answer.key = "tooadvanced";
    return d;
  }
  const std::shared_ptr<atk>& teach = definition.skillOnLevel.front();
  const int needed = giveStealRules::learnPointsNeeded(definition.lvReq);
  if (teacher.getRelationshipPointOf(learner) >= needed) {
    const auto& known = learner.skillinv.elements();
    // Only the index is compared, so the skill counts as known whatever level the learner has it
    // at.
    const bool has = std::any_of(known.begin(), known.end(),
                                 [&](const std::shared_ptr<atk>& s) { return s && s->index == definition.index; });
    if (has) {
      d.answer.key = "youhavelearned";
      d.inform = true;
      return d;
    }
    d.answer.key = "oklearn";
    d.answer.after = interactionType::reward;
    const NpcManager* npcs = NpcManager::current();
    // Without an NPC manager the reward is built with a null character.
    reward payout(npcs ? npcs->getChar(teacher.index) : nullptr);
    payout.skillReward = teach;
    d.answer.payout = std::move(payout);
    return d;
  }
  d.answer.key = "learnnotenough";
  d.answer.dict["pts"] = StaticTool::coloring(std::to_string(needed), StaticTool::dmgColor);
  return d;
}

engine::Routine learnManager::evaluateLearnI(engine::Handle<CharacterControllerv1> n, std::shared_ptr<atk> skill) {
  everythingDatabase* db = everythingDatabase::i;
  CharacterControllerv1* teacher = n.get();
  PlayerControllerv4* p = player.get();
  // The shared pointer keeps the definition alive across the wait below, where its level is used
  // again.
  const std::shared_ptr<oneSkill> definition = db && skill ? db->getOneSkill(*skill) : nullptr;
  CharacterStats* teacherStats = teacher ? teacher->getAttachedStats() : nullptr;
  if (!definition || !teacherStats || !p || !p->stats) {
    engine::Log::error("A skill could not be asked for: its teacher, the player or its definition is missing");
    closeDependency();
    co_return;
  }
  decision d = decide(*teacherStats, *p->stats, *definition);
  // This is the one answer that needs a looked-up name; the others go on without waiting.
  if (d.answer.key == "learnnotenough") {
    const int lvReq = definition->lvReq;
    std::string realm;
    try {
      realm = co_await StaticTool::getLocalizationAsync("stat", StaticTool::getLvString(lvReq));
    } catch (const std::exception& e) {
      engine::Log::error(std::string("A realm name is missing: ") + e.what());
      // When the lookup fails, the unlocalized level string fills the gap, so the answer is still
      // given.
      realm = StaticTool::getLvString(lvReq);
    }
    d.answer.dict["lvreq"] = StaticTool::coloring(realm, StaticTool::getStringLvColor(lvReq));
  }
  // The teacher may have gone while the name was looked up.
  teacher = n.get();
  p = player.get();
  // The panel closes before the checks, so it does not stay open when the teacher or the player
  // has gone. Both were read into locals first, and the talk starts after the close.
  closeDependency();
  if (!teacher || !p) co_return;
  if (d.inform) {
    // The bubble needs an NpcControllerv4 with an interaction; for another kind of teacher the
    // panel closes without a word.
    auto* control = dynamic_cast<NpcControllerv4*>(teacher);
    if (NpcInteraction* talk = control ? control->GetInteraction() : nullptr)
      talk->npcStartDialogInform(*p, d.answer.key, {});
    co_return;
  }
  startNpcAnswer(*teacher, *p, d.answer);
}

// ---- The template and the keys -------------------------------------------------------

engine::GameObject* learnManager::buildTemplate(engine::GameObject* parent) {
  if (!parent) return nullptr;
  const dimmedBox frame = makeDimmedBox(*parent, "learnPanel", kBoxSize);
  engine::GameObject* root = frame.root;
  engine::GameObject& box = *frame.box;
  engine::ui::Text* heading = menuPage::caption(box, "title", "learn", {0.0f, 10.0f}, {kBoxSize.x, 36.0f}, 24);
  heading->alignment = engine::ui::TextAnchor::middleCenter;
  heading->color = menuPage::kGold;
  engine::GameObject* list = menuPage::scrollList(box, "skills", {20.0f, 56.0f}, kListSize, kCell, 2);
  // The detail column starts at 20 + 620 + 20 = 660 and is 1100 - 660 - 20 = 420 wide.
  const float detailLeft = 20.0f + kListSize.x + 20.0f;
  const engine::Vec2 detailSize{kBoxSize.x - detailLeft - 20.0f, 300.0f};
  engine::ui::Text* info = menuPage::textBox(box, "detail", {detailLeft, 56.0f}, detailSize, 17);
  engine::GameObject* row = engine::GameObject::create("buttons", &box);
  engine::ui::rectOf(*row).stretchToParent();
  for (int k = 0; k < kRowButtons; ++k) {
    const bool own = k < canvasManager::kDetailOffset;
    const int column = own ? k : k - canvasManager::kDetailOffset;
    // Own buttons sit near the bottom at 520 - 64 = 456, the detail view's at 56 + 300 + 10 = 366.
    // Columns are 138 apart, so the three detail buttons start at 660, 798 and 936.
    const engine::Vec2 at{detailLeft + column * (kButtonSize.x + 8.0f),
                          own ? kBoxSize.y - 64.0f : 56.0f + detailSize.y + 10.0f};
    engine::ui::Button* button = engine::ui::createButton(row, "button" + std::to_string(k), "", kButtonSize,
                                                          engine::Color::fromBytes(70, 96, 140));
    menuPage::topLeft(button->gameObject(), at, kButtonSize);
    if (engine::GameObject* caption = button->gameObject().child(0))
      if (auto* text = caption->get<engine::ui::Text>()) text->fontSize = 16;
    // Buttons start hidden, and update() does not press the learn button while it is inactive.
    button->gameObject().setActive(false);
  }
  keyedChoices::addKeyLine(box, "learnkeys");
  // The component gets its widgets here but no canvas; update() does nothing until one is set.
  auto* panel = root->add<learnManager>();
  panel->container = list;
  panel->infoTxt = info;
  panel->buttonParent = row;
  canvasManager::setFontChildrent(*root);
  return root;
}

void learnManager::moveCursor(int step) {
  canvasManager* ui = canvas.get();
  engine::GameObject* list = container.get();
  const int shown = ui ? static_cast<int>(ui->skillInv.size()) : 0;
  if (!list || shown == 0) return;
  // The cursor stops at both ends: with five skills and entries, a step of 2 from index 3 stops at
  // 4. Pressing the entry makes the keys act just as a click on it would.
  cursor_ = std::clamp(cursor_ + step, 0, std::min(shown, list->childCount()) - 1);
  if (auto* b = list->child(cursor_)->get<engine::ui::Button>()) b->press();
}

void learnManager::update() {
  if (!canvas) return;
  const engine::Input* input = keysWhileOpen();
  if (!input) return;
  if (input->rawKeyDown(engine::Key::left)) moveCursor(-1);
  if (input->rawKeyDown(engine::Key::right)) moveCursor(1);
  // A step of 2 moves one row, which relies on the list being two cells wide: 2 x 296 = 592 fits
  // in 620.
  if (input->rawKeyDown(engine::Key::up)) moveCursor(-2);
  if (input->rawKeyDown(engine::Key::down)) moveCursor(2);
  if (input->rawKeyDown(engine::Key::enter) || input->rawKeyDown(engine::Key::space)) {
    engine::GameObject* row = buttonParent.get();
    engine::GameObject* act = row && row->childCount() > kLearn ? row->child(kLearn) : nullptr;
    // Enter goes through the button rather than calling evaluateLearn(), so keys and mouse share
    // one path.
    if (auto* b = act && act->activeSelf() ? act->get<engine::ui::Button>() : nullptr) b->press();
  }
}

void learnManager::onDisable() {
  releaseKeys();
}
