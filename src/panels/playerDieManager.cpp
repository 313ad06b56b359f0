/*
 * Puts up the death screen and carries out its four ways to revive. open builds the note, fixes
 * the gold price, binds the buttons and keys, and fills the text once two lookups are in. The paid
 * ways check the balance, take the price and go on to freeRevive, which the advert way also uses
 * while the screen stands; normalRevive calls pelnatyRecover instead. A refusal is told in a
 * separate note and leaves this screen open.
 */
#include "panels/playerDieManager.h"

#include <cmath>

#include "characters/PlayerControllerv4.h"
#include "characters/PlayerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/everythingDatabase.h"
#include "game/rewardAdTracking.h"
#include "panels/keyedChoices.h"
#include "panels/notification.h"
#include "panels/plainNote.h"
#include "toolbox/StaticToolConstants.h"
#include "toolbox/StaticToolFormat.h"
#include "toolbox/StaticToolFormulas.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

// The currency signs on the two paid ways' labels.
constexpr int kSignSize = 15;

PlayerControllerv4* thePlayer() { return everythingDatabase::i ? everythingDatabase::i->getPlayer() : nullptr; }

canvasManager* theHud() { return everythingDatabase::i ? everythingDatabase::i->canvas.get() : nullptr; }

std::string sign(const char* currency) {
  return "<size=" + std::to_string(kSignSize) + ">" + StaticTool::getTextSprite(currency) + "</size>";
}

// A trait counts its rank once, and once more for each step of accumulate: innate 10 with one
// trait of rank 2 and accumulate 3 gives 10 + 2 * 4 = 18. Empty entries are skipped.
int innateValueOf(PlayerStats& stats) {
  int value = stats.innate;
  for (const auto& trait : stats.innateTraits.elements())
    if (trait) value += trait->rank * (trait->accumulate + 1);
  return value;
}

// Does nothing when the button, its first child or the text on it is missing, so callers need not
// check.
void labelButton(engine::ui::Button* button, const std::string& text) {
  engine::GameObject* caption = button ? button->gameObject().child(0) : nullptr;
  if (auto* t = caption ? caption->get<engine::ui::Text>() : nullptr) t->setText(text);
}

}  // namespace

std::int64_t playerDieManager::revivePrice(int level, int innateValue) { return StaticTool::getReviveGold(level, innateValue); }

std::string playerDieManager::diamondLabel() const {
  return std::to_string(StaticTool::rebornGold1) + " " + sign("gold1");
}

// The conversion to float serves the label alone; goldRevive compares and takes the exact
// goldPrice.
std::string playerDieManager::goldLabel() const {
  return StaticTool::numBeautify(static_cast<float>(goldPrice), 4) + " " + sign("gold");
}

// Opening twice under one canvas gives back the screen already there, with the price it was opened
// with. A new screen needs a player with stats, otherwise the result is null.
playerDieManager* playerDieManager::open(engine::GameObject& canvas, PlayerControllerv4* player) {
  if (engine::GameObject* already = canvas.findChild(kName)) return already->get<playerDieManager>();
  if (!player || !player->stats) return nullptr;
  // The actions stay empty because the manager they would call does not exist until the note is
  // built. The last two labels hold prices, so they are set by labelButton below and not from the
  // table.
  const plainNote::built note = plainNote::make(
      canvas, kName, {{"dienormalrevive", {}}, {"dieadsrevive", {}}, {"", {}}, {"", {}}}, plainNote::layout::column);
  auto* manager = note.root->add<playerDieManager>();
  manager->nonDependencyType = canvasManager::kDeathScreen;
  PlayerStats& stats = *player->stats;
  // Fixed once at opening, so the price on the label and the price taken are the same even if the
  // player's stats change meanwhile.
  manager->goldPrice = revivePrice(stats.lv, innateValueOf(stats));
  const engine::Handle<playerDieManager> handle(manager);
  using way = void (playerDieManager::*)();
  // The order here, in slots and in the choices above must agree, since button n gets way n and is
  // stored in slot n. Changing one list alone would put an action under the wrong label.
  const way ways[4] = {&playerDieManager::normalRevive, &playerDieManager::adsRevive, &playerDieManager::diamonRevive,
                       &playerDieManager::goldRevive};
  engine::Handle<engine::ui::Button>* slots[4] = {&manager->normalReviveButton, &manager->adsReviveButton,
                                                  &manager->diamonReviveButton, &manager->goldReviveButton};
  for (size_t n = 0; n < note.buttons.size() && n < 4; ++n) {
    *slots[n] = engine::Handle<engine::ui::Button>(note.buttons[n]);
    const way w = ways[n];
    note.buttons[n]->onClick.setListener(*manager, [handle, w] {
      if (playerDieManager* m = handle.get()) (m->*w)();
    });
  }
  labelButton(manager->diamonReviveButton.get(), manager->diamondLabel());
  labelButton(manager->goldReviveButton.get(), manager->goldLabel());
  auto* keys = note.root->add<keyedChoices>();
  keys->vertical = true;
  keys->setButtons(note.buttons);
  // Escape does not dismiss the screen: it takes the advert way, just as that button does.
  keys->onEscape = [handle] {
    if (playerDieManager* m = handle.get()) m->adsRevive();
  };
  if (engine::GameObject* box = note.root->findChild("box")) keyedChoices::addKeyLine(*box, "diekeys");
  const std::int64_t years = StaticTool::getDieAgePelnaty(stats.lv);
  const std::int64_t exp = StaticTool::getDieExpPelnaty(stats.exp);
  const StaticTool::TextArguments costs{{"age", std::to_string(years)},
                                        {"exp", StaticTool::numBeautify(static_cast<float>(exp), 4)}};
  const engine::Handle<engine::ui::Text> text(note.text);
  // The second lookup starts inside the first one's callback, so both parts are there when the
  // text is set in one go, parted by an empty line. Until then the note's text stays empty. The
  // costs go to the first part, and both callbacks check that the manager still stands.
  StaticTool::setLocalOnText(
      "timeline", "playerdied0", manager,
      [handle, text](const std::string& first) {
        playerDieManager* m = handle.get();
        if (!m) return;
        StaticTool::setLocalOnText("timeline", "playerdied1", m, [handle, text, first](const std::string& second) {
          playerDieManager* m2 = handle.get();
          if (!m2) return;
          m2->shown_ = first + "\n\n" + second;
          if (engine::ui::Text* t = text.get()) t->setText(m2->shown_);
        });
      },
      costs);
  return manager;
}

void playerDieManager::normalRevive() {
  PlayerControllerv4* player = thePlayer();
  // close() destroys this screen's object, so the player is fetched beforehand and no member is
  // used afterwards. freeRevive keeps to the same order.
  close();
  if (player) player->pelnatyRecover(true);
}

void playerDieManager::freeRevive() {
  PlayerControllerv4* player = thePlayer();
  close();
  if (player) player->adsRecover();
}

void playerDieManager::adsRevive() {
  everythingDatabase* db = everythingDatabase::i;
  rewardAdTracking* relay = db ? db->rewardAdTrack.get() : nullptr;
  if (!relay) {
    engine::Log::error("The death screen has no advert relay: the advert way is refused");
    tell("needinternet");
    return;
  }
  // The reward may arrive after the screen has gone (another way taken,
  // the screen closed): it then revives a player still dead, and nothing else.
  const engine::Handle<playerDieManager> self(this);
  // While the screen stands the reward goes through freeRevive, which closes it as well. The
  // isDied test in the other case keeps a late reward from recovering a player who has revived by
  // another way.
  const std::string answer = relay->setRewardAd([self] {
    if (playerDieManager* m = self.get()) {
      m->freeRevive();
      return;
    }
    PlayerControllerv4* player = thePlayer();
    if (player && player->isDied) player->adsRecover();
  });
  // The answer decides what follows. kNoAds revives the player at once and explains it in a note
  // whose text is written literally, "none" needs no message, and anything else is used as a text
  // key while the screen stays open.
  if (answer == kNoAds) {
    lastNote_ = kNoAdsNote;
    if (canvasManager* ui = theHud()) ui->setNote([](notification& n) { n.setInformError(kNoAdsNote); });
    freeRevive();
    return;
  }
  if (answer != "none") tell(answer);
}

void playerDieManager::diamonRevive() {
  PlayerControllerv4* player = thePlayer();
  if (!player || !player->stats) return;
  // A balance equal to the price is enough, since just a smaller one is refused. The price is
  // taken before freeRevive closes the screen.
  if (player->stats->gold1 < StaticTool::rebornGold1) {
    tell("notenoughgold1");
    return;
  }
  player->takeGold(-StaticTool::rebornGold1, false, 1);
  freeRevive();
}

void playerDieManager::goldRevive() {
  PlayerControllerv4* player = thePlayer();
  if (!player || !player->stats) return;
  if (player->stats->gold < goldPrice) {
    tell("moneynotenough");
    return;
  }
  // The amount is negative because it is taken away. The last argument goes with the balance
  // checked above: 0 here for gold, 1 in diamonRevive for gold1.
  player->takeGold(-goldPrice, false, 0);
  freeRevive();
}

void playerDieManager::tell(const std::string& key) {
  // Recorded even when there is no HUD to show the note on.
  lastNote_ = key;
  if (canvasManager* ui = theHud()) ui->setNote([key](notification& n) { n.setInform(key); });
}

void playerDieManager::close() {
  // Hidden before it is destroyed, so the screen is out of sight whenever the destruction takes
  // effect. The HUD is then reached through the database, not through this object.
  gameObject().setActive(false);
  engine::GameObject::destroy(&gameObject());
  if (canvasManager* ui = theHud()) ui->setUIBOOL(false);
}
