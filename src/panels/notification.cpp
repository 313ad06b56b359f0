// The note's own operations: its buttons, its sections, its keys, closing.
// The kinds are in notificationKinds.cpp, the amount section in
// notificationAmount.cpp, the template in notificationTemplate.cpp.

#include "panels/notification.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "toolbox/SoundManager.h"
#include "toolbox/StaticToolText.h"

namespace {

// Runs a note from the moment its buttons are set up until it is destroyed. Setting up a button
// stores its label key in keys_, and the keyboard finds buttons again through those keys, so a key
// does just what a click on the visible button does. Each frame, update refreshes the key line,
// checks that this note holds the keyboard, and then handles Enter, Escape and the step keys.
// Callbacks reach the note through handles, because an answer can close it. The paths that close
// the note end in close, which can be called repeatedly.
void clickOnly(engine::ui::Button& button, notification::Action a) {
  button.onClick.setListener(std::move(a));
  if (SoundManager* sound = SoundManager::i) sound->addButtonClickSound(button);
}

engine::ui::Text* labelOf(engine::GameObject& button) {
  engine::GameObject* first = button.child(0);
  return first ? first->get<engine::ui::Text>() : nullptr;
}

}  // namespace

// Remembers the frame of creation so that update can ignore keys during it.
void notification::awake() { openedFrame_ = engine::Time::frameCount(); }

void notification::onEnable() {
  if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) ui->holdKeys(*this);
}

// Clearing pressed ends the repeat loop of waitForAmount at its next check, so a hidden note does
// not go on counting.
void notification::onDisable() {
  pressed = false;
  if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) ui->releaseKeys(*this);
}

// ---- Buttons -------------------------------------------------------------------------

engine::ui::Button* notification::button(int child) const {
  engine::GameObject* row = allButtonParent.get();
  // A negative index gives null instead of reaching child(). update relies on this when it passes
  // heldByKey_, which is -1 while no key is held.
  engine::GameObject* object = row && child >= 0 ? row->child(child) : nullptr;
  return object ? object->get<engine::ui::Button>() : nullptr;
}

std::string notification::buttonKey(int child) const {
  engine::ui::Button* b = button(child);
  // keys_ keeps its entry when a button is hidden, so the active state decides whether the key
  // counts. Without this test, Enter could press a button the player cannot see.
  if (!b || !b->gameObject().activeSelf() || child < 0 || child > 2) return {};
  return keys_[child];
}

void notification::disablePanelButtons() {
  engine::GameObject* row = allButtonParent.get();
  if (!row) return;
  for (int n = 0; n < row->childCount(); ++n) row->child(n)->setActive(false);
}

void notification::enablePanelButton(int child, const std::string& subKey, Action a, Action down, Action up) {
  engine::ui::Button* b = button(child);
  if (!b) return;
  // keys_ has three entries, while the row itself might hold more children.
  if (child <= 2) keys_[child] = subKey;
  if (engine::ui::Text* label = labelOf(b->gameObject())) StaticTool::setLocalOnText("UI", subKey, label);
  b->gameObject().setActive(true);
  // The click listener is replaced, not added, so a button that is set up again runs just its
  // latest action.
  clickOnly(*b, std::move(a));
  // Old press and release listeners go before the early return below. A button that was a stepper
  // and becomes a plain one would otherwise still start the repeat.
  b->onPointerDownListeners.removeAllListeners();
  b->onPointerUpListeners.removeAllListeners();
  if (!down || !up) return;
  b->onPointerDownListeners.addListener(std::move(down));
  b->onPointerUpListeners.addListener(std::move(up));
}

void notification::startInform(Action a, Action b) {
  // Without a message text this passes null, which hides all the sections.
  showSection(informTab ? &informTab->gameObject() : nullptr);
  disablePanelButtons();
  const engine::Handle<notification> self(this);
  if (engine::ui::Button* background = parentbutton.get()) {
    if (b)
      background->onClick.setListener(std::move(b));
    else
      background->onClick.setListener([self] {
        if (notification* n = self.get()) n->close();
      });
  }
  // The action runs first and the note closes after it. The handle is looked up only then, because
  // the action may have closed the note itself.
  enablePanelButton(1, "confirm", [self, a = std::move(a)] {
    if (a) a();
    if (notification* n = self.get()) n->close();
  });
  gameObject().setActive(true);
}

void notification::askQuestion(Action yes, Action no) {
  showSection(informTab ? &informTab->gameObject() : nullptr);
  disablePanelButtons();
  const engine::Handle<notification> self(this);
  enablePanelButton(2, "confirm", [self, yes = std::move(yes)] {
    if (yes) yes();
    if (notification* n = self.get()) n->close();
  });
  // A given no replaces the closing entirely: the note stays open unless that action closes it.
  if (no)
    enablePanelButton(0, "cancel", std::move(no));
  else
    enablePanelButton(0, "cancel", [self] {
      if (notification* n = self.get()) n->close();
    });
  gameObject().setActive(true);
}

// ---- Sections and texts ------------------------------------------------------------------

void notification::showSection(engine::GameObject* section) {
  for (engine::GameObject* each : {informTab ? &informTab->gameObject() : nullptr, shopTab.get(), inputTab.get()})
    if (each) each->setActive(each == section);
}

void notification::writeMessage(const std::string& text) {
  // The text is kept even when there is no widget to show it, so shownText still answers.
  message_ = text;
  if (engine::ui::Text* t = informTab.get()) t->setText(text);
}

const std::string& notification::shownText() const { return message_; }

void notification::refreshKeyHint() {
  engine::ui::Text* hint = keyHint.get();
  if (!hint) return;
  std::string key = "notekeysinform";
  // The input section is tested first; after it, the left button tells the kinds apart: "minus"
  // means an amount, "cancel" a question, anything else a plain message.
  if (inputTab && inputTab->activeSelf())
    key = "notekeysinput";
  else if (buttonKey(0) == "minus")
    key = "notekeysamount";
  else if (buttonKey(0) == "cancel")
    key = "notekeysquestion";
  // This runs every frame, so a new lookup starts only when the key changes.
  if (key == hintKey_) return;
  hintKey_ = key;
  StaticTool::setLocalOnText("UI", key, hint);
}

// ---- Closing ---------------------------------------------------------------------------

void notification::close() {
  // A second call in the same closing does nothing. That matters because an action may close the
  // note just before its button's wrapper does.
  if (gameObject().isDestroying()) return;
  pressed = false;
  engine::GameObject::destroy(&gameObject());
}

void notification::noDefault() { close(); }
void notification::noDefault(int) { close(); }
void notification::noDefault(const std::string&) { close(); }
void notification::endBuySell() { close(); }

void notification::yesPressed() {
  // With no callback the note simply closes. Otherwise the callback gets the chosen amount and its
  // answer decides: false keeps the note open for another try.
  if (!yes || yes(amount)) close();
}

void notification::foodYes() {
  if (yes) yes(1);
}

void notification::noPressed() {
  // The callback may already close the note, as those of the amount kinds do; the close that
  // follows is then harmless.
  if (no) no(0);
  close();
}

// ---- Keys ------------------------------------------------------------------------------

bool notification::pressKey(const std::string& key) {
  // Searches from left to right and returns straight after the press, since the press may have
  // closed the note. "confirm" is found at 2 in a question and at 1 in an amount note.
  for (int child = 0; child <= 2; ++child)
    if (buttonKey(child) == key) {
      button(child)->press();
      return true;
    }
  return false;
}

void notification::holdKeyOn(int child, bool down) {
  engine::ui::Button* b = button(child);
  // Updated before the button is checked, so the held state is cleared even if the button is no
  // longer there.
  heldByKey_ = down ? child : -1;
  if (!b) return;
  if (down) {
    b->onPointerDownListeners.invoke();
    return;
  }
  // Letting go of the key is letting go of the button over it: the release, then the click.
  b->onPointerUpListeners.invoke();
  // The click adds the single step of a short tap: at amount 5, a quick press of Right ends before
  // the repeat starts, and this click makes it 6.
  b->press();
}

void notification::update() {
  refreshKeyHint();
  if (gameObject().isDestroying()) return;
  const engine::ui::UiSystem* ui = engine::ui::UiSystem::current();
  // Without a UI system there is nobody to share the keyboard with, so the note counts as its
  // holder.
  const bool ours = !ui || ui->keyHolder() == this;
  if (!ours) {
    // A later note took the keyboard: a held step stops without its click.
    if (engine::ui::Button* b = button(heldByKey_)) b->onPointerUpListeners.invoke();
    heldByKey_ = -1;
    return;
  }
  // Focus is given back on every frame in which the field has lost it, so typing works without a
  // click first.
  if (inputTab && inputTab->activeSelf())
    if (engine::ui::InputField* field = inputField.get(); field && !field->isFocused()) field->activate();
  // The key that opened the note is not its answer.
  if (engine::Time::frameCount() == openedFrame_) return;
  const engine::Input* input = engine::Input::current();
  if (!input) return;
  if (input->rawKeyDown(engine::Key::enter)) {
    pressKey("confirm");
    return;
  }
  if (input->rawKeyDown(engine::Key::escape)) {
    // pressKey reports whether a "cancel" was visible; only if not does Escape fall back to the
    // close button.
    if (!pressKey("cancel"))
      if (engine::ui::Button* closeButton = exitBut.get()) closeButton->press();
    return;
  }
  struct stepKeys {
    int child;
    const char* label;
    engine::Key arrow, letter;
  };
  for (const stepKeys& k : {stepKeys{0, "minus", engine::Key::left, engine::Key::a},
                            stepKeys{2, "plus", engine::Key::right, engine::Key::d}}) {
    const bool shown = buttonKey(k.child) == k.label;
    // A held step ends when its button no longer shows this label or when both of its keys are up.
    // Going from Left to A without a gap therefore keeps it running. Another step can start only
    // while none is held, so Right is ignored during a hold on Left.
    if (heldByKey_ == k.child && (!shown || !(input->rawKey(k.arrow) || input->rawKey(k.letter))))
      holdKeyOn(k.child, false);
    else if (heldByKey_ == -1 && shown && (input->rawKeyDown(k.arrow) || input->rawKeyDown(k.letter)))
      holdKeyOn(k.child, true);
  }
}
