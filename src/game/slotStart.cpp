/*
 * Takes the game from the title into a save slot without input. install adds an update hook that
 * polls until the title is up and then calls enterNow, which loads a filled slot or hands an empty
 * one the character built by firstChoices. The hook then waits for the player to stand in the
 * world. Its stages only move forward, so the slot is entered once.
 */
#include "game/slotStart.h"

#include "model/playerInitData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/MenuManager.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "npc/NpcManager.h"
#include "panels/newCharManager.h"
#include "panels/notification.h"
#include "ui/canvasManager.h"

namespace slotStart {
namespace {

bool titleUp(everythingDatabase& central) {
  canvasManager* ui = central.canvas.get();
  if (!central.startupDone || !ui) return false;
  bool found = false;
  ui->gameObject().findInTree([&found](engine::GameObject& o) {
    // A menu that is already being destroyed does not count as the title.
    found = !o.isDestroying() && o.get<MenuManager>() != nullptr;
    return found;
  });
  return found;
}

}  // namespace

std::shared_ptr<playerInitData> firstChoices(std::optional<std::uint64_t> seed) {
  engine::Random& random = engine::Random::shared();
  // The whole generator state is copied before the reseeding and put back right after the creation
  // data is built. The seed therefore fixes the rolls made in that constructor, and later draws
  // elsewhere go on as if none had been made here.
  const std::mt19937_64 kept = random.generator();
  if (seed) random.seed(*seed);
  auto data = std::make_shared<playerInitData>();
  if (seed) random.generator() = kept;
  // An offer of fewer than three traits is taken whole instead of being read past its end.
  for (size_t t = 0; t < 3 && t < data->innateRandomFive.size(); ++t) data->addAFinal(data->innateRandomFive[t]);
  // The innate rank follows from the sum of the attribute values; a category without an attribute
  // adds nothing.
  float sum = 0.0f;
  for (const attributeCate c : data->attri.categories())
    if (attribute* a = data->attri.getAttributeLit(c)) sum += a->value();
  data->innate = newCharManager::innateRankOfSum(sum);
  data->setBasis(kName, kTeam, bodyTraits{});
  return data;
}

bool enterNow(int slot, std::optional<std::uint64_t> rollSeed) {
  everythingDatabase* central = everythingDatabase::i;
  if (!central) return false;
  const std::string folder = "save" + std::to_string(slot);
  const SaveFile::SlotState state = SaveFile::slotState(folder);
  if (state == SaveFile::SlotState::damaged) {
    // Its files stay as they are; the title shows the slot as damaged.
    engine::Log::error("Slot " + folder + " cannot be read: the title stays, and the slot's files are kept");
    if (canvasManager* shown = central->canvas.get())
      shown->setNote([](notification& note) { note.setInform("loadfailed"); });
    // True although no slot was entered: it ends the hook's waiting stage, so the error and the
    // note are not repeated on every update.
    return true;
  }
  if (NpcManager* population = central->npcManager.get()) population->updateInteractRatio();
  if (canvasManager* shown = central->canvas.get()) {
    shown->setControllerEnable(true);
    shown->setupTrasition();
    shown->updateTransition("10%", 0.1f);
  }
  if (state == SaveFile::SlotState::filled) {
    engine::Log::info("Continuing slot " + folder);
    central->enterScene(folder, nullptr, false);
  } else {
    engine::Log::info("Slot " + folder + " is empty: a new character enters it");
    central->enterScene(folder, firstChoices(rollSeed), false);
  }
  // The title goes by itself once the player stands.
  return true;
}

int install(engine::Engine& engine, int slot) {
  // The run's own seed already fixes the roll; without one the roll is fixed here.
  const std::optional<std::uint64_t> rollSeed =
      engine.options().seed ? std::nullopt : std::optional<std::uint64_t>(kRollSeed);
  enum class stage { waiting, entering, inWorld };
  // The stage is shared because the lambda is not mutable and could not assign to a plain captured
  // copy; copies of the hook also see the same stage this way.
  auto at = std::make_shared<stage>(stage::waiting);
  return engine.addUpdateHook(0, [slot, rollSeed, at] {
    everythingDatabase* central = everythingDatabase::i;
    if (!central) return;
    switch (*at) {
      case stage::waiting:
        if (titleUp(*central) && enterNow(slot, rollSeed)) *at = stage::entering;
        return;
      case stage::entering:
        // For whoever drives the run from outside: the world stands and saves.
        if (const SaveLoadSystem* saves = central->saveLoad.get();
            saves && saves->isInWorld() && central->mapLoaded && central->getPlayer()) {
          engine::Log::info("In the world: slot save" + std::to_string(slot));
          *at = stage::inWorld;
        }
        return;
      case stage::inWorld: return;
    }
  });
}

}  // namespace slotStart
