/*
 * Connects the title menu with the save system, the notes on the canvas and the browser, so that
 * the menu itself needs to know little of them. The questions go through the central object's
 * canvas, and their answer arrives later through the callback. The last part fills the menu's slot
 * previews and damage flags, a routine that the menu waits for before it draws its cards.
 */
#include "game/MenuLinks.h"

#include <nlohmann/json.hpp>

#include "engine/core/Browser.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/MenuManager.h"
#include "game/SaveFile.h"
#include "game/SaveLoadSystem.h"
#include "game/everythingDatabase.h"
#include "panels/notification.h"
#include "toolbox/StaticToolFiles.h"
#include "ui/canvasManager.h"

namespace menuLinks {

void askSureDelete(const std::string& content, const std::string& who, std::function<void()> yes) {
  everythingDatabase* central = everythingDatabase::i;
  // With no central object or no canvas there is nowhere to ask: the function returns and `yes` is
  // not run.
  canvasManager* shown = central ? central->canvas.get() : nullptr;
  if (!shown) return;
  // The lambda holds its own copies of the texts and of `yes`, so it does not depend on this
  // call's arguments staying alive.
  shown->setNote([content, who, yes](notification& note) { note.setSureDelete(content, who, yes); });
}

void askYesNo(const std::string& content, std::function<void()> yes) {
  everythingDatabase* central = everythingDatabase::i;
  canvasManager* shown = central ? central->canvas.get() : nullptr;
  if (!shown) return;
  shown->setNote([content, yes](notification& note) { note.SetLocalYesNo(content, yes); });
}

void deleteSlot(const std::string& folder) { StaticTool::deleteFolderContent(folder); }

void setCurrentSave(SaveLoadSystem& saves, const std::string& folder) { saves.currentSave = folder; }

std::string socialPageAddress() {
  const auto path = engine::ContentFolder::path() / linksFile;
  // Exceptions are switched off: text that is no valid JSON comes back as a discarded value, which
  // is no object, and so ends in the error line below.
  const nlohmann::json links = nlohmann::json::parse(engine::files::readAll(path).value_or(""), nullptr, false);
  const std::string address = links.is_object() ? links.value("socialPage", "") : "";
  if (!engine::browser::isWebAddress(address)) {
    engine::Log::error(std::string(linksFile) + ": \"socialPage\" is missing or not an http or https address");
    return {};
  }
  return address;
}

void openSocialPage() {
  const std::string address = socialPageAddress();
  if (!address.empty()) engine::browser::open(address);
}

}  // namespace menuLinks

// The save system reads the slots one a frame, each its player's record
// alone; without one (a menu on its own) the menu reads them itself.
engine::Routine MenuManager::loadSlotPreviews(std::vector<std::optional<PlayerStatsData>>& shown) {
  // Both lists are filled from the start on each call, so that index k stays the slot k in each of
  // them.
  shown.clear();
  slotDamaged.clear();
  everythingDatabase* central = everythingDatabase::i;
  if (SaveLoadSystem* saves = central ? central->saveLoad.get() : nullptr) {
    co_await saves->LoadSaveDisplay();
    // Copied only after the wait, when the save system has finished its own lists.
    shown = saves->saveDisplay;
    slotDamaged = saves->saveDamaged;
    co_return;
  }
  for (int k = 0; k < kSlotCount; ++k) {
    const std::string folder = "save" + std::to_string(k);
    const SaveFile::SlotState state = SaveFile::slotState(folder);
    shown.push_back(state == SaveFile::SlotState::filled ? SaveFile::LoadMini(folder) : std::nullopt);
    // Damaged means that something is there but gave no preview, which includes a slot that looked
    // filled and then failed to load.
    slotDamaged.push_back(state != SaveFile::SlotState::empty && !shown.back());
    // Gives the frame back after each slot, so the loading note can be drawn between the reads.
    co_await engine::nextFrame();
  }
}
