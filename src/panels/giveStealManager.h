#pragma once
// The give and steal panels. One template holds both components; the
// interface binds the one of the code it opens (11 give, 12 steal). Each
// lists a bag in its sorted order (the player's to give, the NPC's to steal
// from), "back" closes, "give" or "steal" asks how many of the item on the
// detail view, and the NPC's answer is its talk, after which the panel closes.
//
// The template (`buildTemplate`): a dim, a box with the title, the gold text
// (hidden), the grid of slots, the detail text and the row of buttons: 0 back,
// 1 the act, 2 and 3 spare, from 4 on the detail view's own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "panels/canvasDependance.h"
#include "panels/npcAnswer.h"

class CharacterControllerv1;
class Things;
namespace engine::ui {
class Text;
}

// The part the two panels share: the NPC, the chosen item, the gold text.
class giveStealBase : public canvasDependance {
 public:
  engine::Handle<CharacterControllerv1> npc;
  std::shared_ptr<Things> target;
  engine::Handle<engine::ui::Text> goldTxt;
  engine::Handle<engine::ui::Text> title;

  void openDependency(const std::vector<shopItem>& shop) override;
  // The amount chosen in the note: the answer starts on the next frame.
  bool evaluateFromNote(std::int64_t amount);
  // The answer's talk starts with the NPC and the panel closes.
  void finish(const npcAnswer& answer);

  // The template at the steal address, with both components.
  static engine::GameObject* buildTemplate(engine::GameObject* parent);

  // The keys while the panel is bound: the arrows walk the filled slots,
  // Enter acts on the item shown, Escape (or Backspace) goes back.
  void update() override;
  void onDisable() override;
  // The slot the keys stand on.
  int cursor() const { return cursor_; }
  void moveCursor(int step);

 protected:
  virtual bool giving() const = 0;
  // Asks how many (or refuses) for the item on the detail view.
  virtual void evaluate(CharacterControllerv1* n, std::shared_ptr<Things> item) = 0;
  // The chosen amount acted on (on the frame after the note), then the NPC's answer.
  engine::Routine evaluateI(engine::Handle<CharacterControllerv1> n, std::shared_ptr<Things> item,
                            std::int64_t amount);
  // What the panel does with the amount: the gift or the theft, and the NPC's answer.
  virtual npcAnswer act(CharacterControllerv1& n, PlayerControllerv4& p, const std::shared_ptr<Things>& item,
                        std::int64_t amount) = 0;
  void askAmount(const std::string& line);

 private:
  int filledSlots() const;
  int cursor_ = 0;
};

class giveManager : public giveStealBase {
 public:
  // An equipped item is refused ("gottaunequip"); otherwise the amount note.
  void evaluateGive(CharacterControllerv1* n, std::shared_ptr<Things> item);
  // The gift changes hands (unless the NPC took one this year) and the
  // NPC's answer is returned.
  static npcAnswer give(CharacterControllerv1& n, PlayerControllerv4& p, const std::shared_ptr<Things>& item,
                        std::int64_t amount);

 protected:
  bool giving() const override { return true; }
  void evaluate(CharacterControllerv1* n, std::shared_ptr<Things> item) override { evaluateGive(n, std::move(item)); }
  npcAnswer act(CharacterControllerv1& n, PlayerControllerv4& p, const std::shared_ptr<Things>& item,
                std::int64_t amount) override {
    return give(n, p, item, amount);
  }
};

class stealManager : public giveStealBase {
 public:
  void evaluateSteal(CharacterControllerv1* n, std::shared_ptr<Things> item);
  // A success takes the amount from the NPC at once; the answer carries the
  // copy for after the talk.
  static npcAnswer steal(CharacterControllerv1& n, PlayerControllerv4& p, const std::shared_ptr<Things>& item,
                         std::int64_t amount);

 protected:
  bool giving() const override { return false; }
  void evaluate(CharacterControllerv1* n, std::shared_ptr<Things> item) override { evaluateSteal(n, std::move(item)); }
  npcAnswer act(CharacterControllerv1& n, PlayerControllerv4& p, const std::shared_ptr<Things>& item,
                std::int64_t amount) override {
    return steal(n, p, item, amount);
  }
};
