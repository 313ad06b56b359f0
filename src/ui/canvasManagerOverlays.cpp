// The HUD's overlays that the map loader, the calendar, the map events, a
// team and the player drive: the map-loading screen, the weather beside the
// date, the fight countdown, the kill-event box (the event overlay's counter
// and surrender button stand in it), the team box, the buff row and
// the skill bar.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "actors/Controller2D.h"
#include "characters/PlayerControllerv4.h"
#include "engine/core/Completion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widgets.h"
#include "game/everythingDatabase.h"
#include "model/CharacterStats.h"
#include "model/CharacterStatsObject.h"
#include "model/StatsObject.h"
#include "model/buffv2.h"
#include "npc/Team.h"
#include "panels/GameEventUI.h"
#include "panels/buff.h"
#include "panels/equipedUIBar.h"
#include "panels/mapOpenHeader.h"
#include "skills/atk.h"
#include "toolbox/StaticToolText.h"
#include "ui/canvasManager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Over the world, the HUD and every panel.
constexpr int kTransitionOrder = 5000;
constexpr int kProgressFontSize = 22;
constexpr float kSlideWidth = 760.0f;
constexpr float kSlideHeight = 14.0f;
// Counted up from the screen's bottom edge to the middle of the track. The progress text is placed
// 34 above that, at 174.
constexpr float kSlideY = 140.0f;

constexpr int kMemberFontSize = 14;
constexpr float kMemberWidth = 220.0f;
constexpr float kMemberHeight = 34.0f;
constexpr float kBuffSize = 40.0f;
constexpr int kBuffFontSize = 11;

// The countdown stands this far over the camera.
constexpr float kCountDownRise = 5.0f;
constexpr float kFightSeconds = 0.5f;

// The position in this list is the weather code: 0 is weathersun and 4 is weatherrandom.
// changeWeather uses the code as an index, so a name put in the middle would shift the codes after
// it.
const char* const kWeatherSprites[] = {"weathersun", "weatherrain", "weathernight", "weathercloud", "weatherrandom"};

// The position runs from the anchor to the pivot. With both at {1, 1}, a position of {-24, -16}
// puts the object's top right corner 24 left of and 16 below the parent's top right corner.
engine::ui::RectTransform& placed(GameObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  engine::ui::RectTransform& rect = engine::ui::placeAt(object, anchor, position, size);
  rect.pivot = pivot;
  return rect;
}

// The team box's height for that many rows (6 of padding above and below).
float boxHeight(int rows) { return static_cast<float>(rows) * (kMemberHeight + 4.0f) - 4.0f + 12.0f; }

// Null when there is no controller or when its stats aren't held by a CharacterStatsObject;
// updateTeamMem then gives that member no row. The shared pointer lets the team box keep the stats
// alive while it shows them.
std::shared_ptr<CharacterStats> sharedStatsOf(Controller2D* c) {
  auto* held = c ? dynamic_cast<CharacterStatsObject*>(c->getStats()) : nullptr;
  return held ? held->stats : nullptr;
}

// The type alone doesn't decide it: a PlayerControllerv4 with isPlayer off counts as an ordinary
// member and gets a row.
bool isThePlayer(const Controller2D* c) {
  const auto* p = dynamic_cast<const PlayerControllerv4*>(c);
  return p && p->isPlayer;
}

// For example "Ann(12)" for a character of level 12.
std::string memberLine(CharacterStats& s) { return s.characterName + "(" + std::to_string(s.lv) + ")"; }

// One member row: child 0 the name, child 1 the bar's frame with the bar as its child 0.
GameObject* memberRow(GameObject* parent) {
  GameObject* row = GameObject::create("member", parent);
  engine::ui::rectOf(*row).sizeDelta = {kMemberWidth, kMemberHeight};
  engine::ui::Text* name =
      engine::ui::createText(row, "name", "", kMemberFontSize, engine::ui::TextAnchor::upperLeft);
  engine::ui::RectTransform& nameRect = engine::ui::rectOf(name->gameObject());
  // The name takes the upper 55 percent of the row and the bar's frame the lower 38, so the two
  // don't touch. Of a height of 34 that is about 18.7 for the name and 12.9 for the frame, less
  // the 2 kept free at its bottom.
  nameRect.setAnchors({0.0f, 0.45f}, {1.0f, 1.0f});
  nameRect.setOffsetMin({0.0f, 0.0f});
  nameRect.setOffsetMax({0.0f, 0.0f});
  name->color = Color(0.96f, 0.95f, 0.9f);
  name->wrap = false;
  GameObject* frame = GameObject::create("frame", row);
  engine::ui::RectTransform& frameRect = engine::ui::rectOf(*frame);
  frameRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.38f});
  frameRect.setOffsetMin({0.0f, 2.0f});
  frameRect.setOffsetMax({0.0f, 0.0f});
  frame->add<engine::ui::Image>()->color = Color(0.08f, 0.08f, 0.12f, 0.75f);
  GameObject* fill = GameObject::create("bar", frame);
  engine::ui::RectTransform& fillRect = engine::ui::rectOf(*fill);
  fillRect.stretchToParent();
  // With the pivot on the left edge, scaling x empties the bar from the right. A health ratio of
  // 0.25 leaves the left quarter filled.
  fillRect.pivot = {0.0f, 0.5f};
  fill->add<engine::ui::Image>()->color = Color(0.35f, 0.78f, 0.36f);
  return row;
}

// One buff icon: the picture with its time left under it.
GameObject* buffIcon(GameObject* parent) {
  GameObject* icon = GameObject::create("buff", parent);
  engine::ui::rectOf(*icon).sizeDelta = {kBuffSize, kBuffSize};
  auto* shown = icon->add<buff>();
  engine::ui::Image* picture = engine::ui::createPanel(icon, "sprite", Color::white());
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  engine::ui::Text* timer = engine::ui::createText(icon, "timer", "", kBuffFontSize, engine::ui::TextAnchor::lowerCenter);
  engine::ui::RectTransform& timerRect = engine::ui::rectOf(timer->gameObject());
  timerRect.setOffsetMin({-6.0f, -14.0f});
  timerRect.setOffsetMax({6.0f, 0.0f});
  timer->color = Color(1.0f, 1.0f, 0.92f);
  timer->wrap = false;
  // The component has to know its picture and timer before the icon is returned, because
  // displayPlayerBuffSingle calls init on it right away.
  shown->sprite = picture;
  shown->timerTxt = timer;
  return icon;
}

// Writes the same text to the header's direct children that carry a WorldText. Other children are
// passed over, and labels nested deeper aren't reached.
void setAllTexts(GameObject& header, const std::string& text) {
  for (int n = 0; n < header.childCount(); ++n)
    if (auto* label = header.child(n)->get<engine::WorldText>()) label->setText(text);
}

// The banner's labels start clear for their fade; the countdown shows them at once.
void showLabels(GameObject& header) {
  for (int n = 0; n < header.childCount(); ++n)
    if (auto* label = header.child(n)->get<engine::WorldText>()) {
      // Only the alpha changes and the label keeps its own colour. Child 0 becomes fully opaque,
      // the others 0.7.
      Color c = label->color();
      c.a = n == 0 ? 1.0f : 0.7f;
      label->setColor(c);
    }
}

}  // namespace

// ---- The map-loading screen -----------------------------------------------------------

void canvasManager::buildTransition() {
  // An existing screen is kept, so setupTrasition can call this each time. The screen is built
  // again only when the handle no longer leads to one.
  if (transitionImg) return;
  GameObject* screen = GameObject::create("transitionImg", &gameObject());
  engine::ui::rectOf(*screen).stretchToParent();
  auto* layer = screen->add<engine::ui::Canvas>();
  // Its own sorting order, and not its place among the HUD's children, lifts the screen over
  // canvases of a lower order.
  layer->overrideSorting = true;
  layer->sortingOrder = kTransitionOrder;
  screen->add<engine::ui::GraphicRaycaster>();
  screen->add<engine::ui::Image>()->color = Color(0.04f, 0.05f, 0.08f);

  GameObject* track = GameObject::create("transitionTrack", screen);
  placed(*track, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, kSlideY}, {kSlideWidth, kSlideHeight});
  track->add<engine::ui::Image>()->color = Color(0.18f, 0.2f, 0.26f, 0.9f);
  GameObject* slide = GameObject::create("transitionSlide", track);
  engine::ui::RectTransform& slideRect = engine::ui::rectOf(*slide);
  slideRect.stretchToParent();
  slideRect.pivot = {0.0f, 0.5f};
  slide->add<engine::ui::Image>()->color = Color(0.95f, 0.8f, 0.35f);
  // The slide starts at no width and, with its pivot on the left, grows to the right. A scale of
  // 0.5 covers 380 of the track's 760.
  slide->transform().setLocalScale({0.0f, 1.0f, 1.0f});

  engine::ui::Text* progress =
      engine::ui::createText(screen, "transitionProgress", "", kProgressFontSize, engine::ui::TextAnchor::middleCenter);
  placed(progress->gameObject(), {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, kSlideY + 34.0f}, {400.0f, 40.0f});
  progress->color = Color(0.9f, 0.9f, 0.95f);

  transitionImg = screen;
  transitionSlide = slide;
  transitionProgress = progress;
  // Building leaves the screen hidden; setupTrasition shows it once the text and the slide have
  // been reset.
  screen->setActive(false);
}

void canvasManager::setupTrasition() {
  // Release has to come first. It drops the former background, and with CurrentBack still set the
  // load below would return without doing anything.
  releaseTransition();
  buildTransition();
  updateTransition("", 0.0f);
  transitionImg->setActive(true);
  transitionImg->setSiblingIndex(gameObject().childCount() - 1);
  // The background comes by address, like any loaded asset: at the next frame.
  engine::CompletionQueue* queue = engine::CompletionQueue::current();
  // The load may run in a later frame, when this manager could be gone, so it holds a handle and
  // not a bare pointer.
  const engine::Handle<canvasManager> self(this);
  const auto load = [self] {
    canvasManager* ui = self.get();
    // A screen released before the load runs stays released. If setup is called twice before the
    // queue runs, the second load finds CurrentBack already set and stops here.
    if (!ui || !ui->transitionImg || !ui->transitionImg->activeSelf() || ui->CurrentBack) return;
    engine::SpritePtr back = engine::SpriteLibrary::shared().sprite(kTransitionBack);
    // Without the picture the screen stays up in its plain dark colour.
    if (!back) return;
    ui->CurrentBack = back;
    if (auto* image = ui->transitionImg->get<engine::ui::Image>()) {
      image->setSprite(back);
      // The image's colour tints its sprite, so the dark colour has to give way to white for the
      // picture to show as drawn. releaseTransition puts the dark one back.
      image->color = Color::white();
    }
    ui->transitionImg->setActive(true);
  };
  // With no completion queue to post to, the background is loaded at once, within this call.
  if (queue)
    queue->post(load);
  else
    load();
}

void canvasManager::updateTransition(const std::string& text, float scale) {
  // Kept apart from the slide, so transitionScale can answer even when no screen has been built.
  // The scale is used as given: 0 is an empty track, 1 a full one.
  transitionScale_ = scale;
  if (engine::ui::Text* progress = transitionProgress.get()) progress->setText(text);
  if (GameObject* slide = transitionSlide.get()) slide->transform().setLocalScale({scale, 1.0f, 1.0f});
}

void canvasManager::releaseTransition() {
  GameObject* screen = transitionImg.get();
  // Sprite and colour are put back only if a background was set, since nothing else here changes
  // them. The image lets go of the sprite before CurrentBack does.
  if (CurrentBack && screen)
    if (auto* image = screen->get<engine::ui::Image>()) {
      image->setSprite(nullptr);
      image->color = Color(0.04f, 0.05f, 0.08f);
    }
  CurrentBack = nullptr;
  if (screen) screen->setActive(false);
}

bool canvasManager::transitionShown() const { return transitionImg && transitionImg->activeSelf(); }

std::string canvasManager::transitionText() const {
  const engine::ui::Text* progress = transitionProgress.get();
  // Gives an empty string while there is no progress text to read.
  return progress ? progress->text() : std::string();
}

float canvasManager::transitionScale() const { return transitionScale_; }

// ---- The HUD's overlays -------------------------------------------------------------------

void canvasManager::buildOverlays() {
  // Each part has its own test, so a repeated call makes only what is missing. onKillEvent and
  // updateTeamMem rely on this and call it before they use their boxes.
  GameObject& canvas = gameObject();
  if (!weather) {
    GameObject* icon = GameObject::create("weather", &canvas);
    placed(*icon, {1.0f, 1.0f}, {1.0f, 1.0f}, {-140.0f, -18.0f}, {44.0f, 44.0f});
    auto* image = icon->add<engine::ui::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    weather = image;
    // A rebuilt icon must not add to the former list. With ten entries, codes 5 to 9 would count
    // as known weather.
    weatherImgList.clear();
    for (const char* name : kWeatherSprites)
      weatherImgList.push_back(engine::SpriteLibrary::shared().sprite(std::string("MAINSPRITESHEET/Official/UI/") + name));
  }
  if (!teamViewerHolder) {
    GameObject* box = GameObject::create("teamBox", &canvas);
    // Under the character button, as tall as its rows.
    placed(*box, {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -148.0f}, {kMemberWidth + 12.0f, boxHeight(3)});
    box->add<engine::ui::Image>()->color = Color(0.05f, 0.05f, 0.08f, 0.4f);
    GameObject* holder = GameObject::create("teamViewerHolder", box);
    engine::ui::RectTransform& rect = engine::ui::rectOf(*holder);
    rect.stretchToParent();
    // Spacing and padding have to agree with boxHeight. Three rows take 3 x 34, two gaps of 4 and
    // 6 above and below: 122 in all.
    auto* rows = holder->add<engine::ui::VerticalLayoutGroup>();
    rows->spacing = 4.0f;
    rows->padding = {6.0f, 6.0f, 6.0f, 6.0f};
    // The field holds the inner holder and not the box. updateTeamMem reaches the box as the
    // holder's parent, so this nesting has to stay.
    teamViewerHolder = holder;
    box->setActive(false);
  }
  // A builder set beforehand is kept. Whatever stands here has to give rows laid out as memberRow
  // does, because updateTeamMem finds the name and the bar by child number.
  if (!memPre) memPre = memberRow;
  if (!buffParent) {
    GameObject* row = GameObject::create("buffParent", &canvas);
    placed(*row, {0.0f, 1.0f}, {0.0f, 1.0f}, {360.0f, -18.0f}, {520.0f, kBuffSize});
    auto* layout = row->add<engine::ui::HorizontalLayoutGroup>();
    layout->spacing = 6.0f;
    buffParent = row;
  }
  if (!buffPre) buffPre = buffIcon;
  if (!killEventBox) {
    GameObject* box = GameObject::create("killEventBox", &canvas);
    placed(*box, {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -16.0f}, {220.0f, 90.0f});
    // The date's place on its plate: the event overlay's counter and
    // surrender button stand in it, on the plate's shade for the weather.
    auto* clear = box->add<engine::ui::Image>();
    clear->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    clear->raycastTarget = false;
    killEventBox = box;
    box->setActive(false);
  }
  if (!skillBar) {
    skillBar = equipedUIBar::build(canvas);
    // The player may still be null at this point; resetSkillBar has the bar look for one later if
    // it has none.
    skillBar->init(player.get(), this);
  }
  if (!itemSelectedSprite) itemSelectedSprite = engine::SpriteLibrary::shared().sprite(equipedUIBar::kLitFrameSprite);
}

// ---- Weather ------------------------------------------------------------------------------

void canvasManager::changeWeather(int weatherCode) {
  weather_ = weatherCode;
  if (engine::ui::Image* image = weather.get()) {
    // With the five sprites loaded, codes 0 to 4 are known. A code such as -1 or 5 clears the
    // sprite and hides the icon, though weather_ still records it.
    const bool known = weatherCode >= 0 && weatherCode < static_cast<int>(weatherImgList.size());
    image->setSprite(known ? weatherImgList[static_cast<size_t>(weatherCode)] : nullptr);
    image->gameObject().setActive(known);
  }
  colourDate();
}

// ---- The fight countdown --------------------------------------------------------------------

void canvasManager::countDownStart(std::function<void()> a) { startRoutine(countDown(std::move(a)), "countDown"); }

// Once both words are there, the count shows 3, 2, 1 and 0 for a second each and the fight word
// for half a second, so about 4.5 seconds pass before `a` is called. setUIBOOL stays on from the
// first frame after the start until just before that call.
engine::Routine canvasManager::countDown(std::function<void()> a) {
  co_await engine::nextFrame();
  setUIBOOL(true);
  // The template has to be in the registry before it is instantiated by name below.
  mapOpenHeader::registerTemplate();
  const engine::Camera* eye = engine::Camera::main();
  // Without a main camera the origin is used, which puts the header at {0, 5, 1}. A camera at x 12
  // and y 3 puts it at {12, 8, 1}.
  const engine::Vec3 camera = eye ? eye->transform().position() : engine::Vec3{};
  const engine::Vec3 at{camera.x, camera.y + kCountDownRise, 1.0f};
  GameObject* made = engine::TemplateRegistry::shared().instantiate(mapOpenHeader::kTemplate, nullptr, at);
  // The header may fail to appear or may go during a wait, so it is asked for again at each use.
  // The count and the callback go on without it.
  const engine::Handle<mapOpenHeader> header(made ? made->get<mapOpenHeader>() : nullptr);
  if (mapOpenHeader* h = header.get()) {
    h->setPos(at);
    showLabels(h->gameObject());
  }
  // The lookups may outlive this routine: they write into shared words.
  struct Words {
    std::string startAfter, fight;
    bool haveStart = false, haveFight = false;
  };
  const auto words = std::make_shared<Words>();
  StaticTool::setLocalOnText("UI", "startafter", this, [words](const std::string& t) {
    words->startAfter = t;
    words->haveStart = true;
  });
  StaticTool::setLocalOnText("UI", "fight", this, [words](const std::string& t) {
    words->fight = t;
    words->haveFight = true;
  });
  // A bare pointer is enough for the condition: words lives in this routine's own frame, which
  // lasts as long as the wait does.
  const Words* arrived = words.get();
  co_await engine::until([arrived] { return arrived->haveStart && arrived->haveFight; });
  for (int n = 3; n >= 0; --n) {
    if (mapOpenHeader* h = header.get()) setAllTexts(h->gameObject(), words->startAfter + ": " + std::to_string(n));
    co_await engine::seconds(1.0f);
  }
  if (mapOpenHeader* h = header.get()) h->appear(words->fight, at);
  co_await engine::seconds(kFightSeconds);
  // Turned off before the callback, so what the callback starts doesn't run with it still on. An
  // empty callback is allowed.
  setUIBOOL(false);
  if (a) a();
}

// ---- The kill counter ---------------------------------------------------------------------

namespace {

// The date's plate and the weather's icon on it: the kill counter takes
// their corner while a fight of an event runs.
void showDateCorner(canvasManager& ui, bool shown) {
  if (engine::ui::Text* date = ui.timeText.get()) date->gameObject().setActive(shown);
  // The plate is found by its name, so renaming that object would leave it standing behind the
  // kill counter without any error.
  if (GameObject* plate = ui.gameObject().findChild("datePlate")) plate->setActive(shown);
  if (engine::ui::Image* icon = ui.weather.get()) icon->gameObject().setActive(shown);
}

}  // namespace

void canvasManager::onKillEvent() {
  // This makes the box if it is missing, which is why killEventBox is used below without a test.
  buildOverlays();
  showDateCorner(*this, false);
  killEventBox->setActive(true);
  if (GameEventUI* overlay = GameEventUI::i) overlay->showKillEvent(true);
}

void canvasManager::endKillEvent() {
  // Nothing is built on this way out: the box is hidden only if it exists, and the date's corner
  // comes back in either case.
  showDateCorner(*this, true);
  if (GameObject* box = killEventBox.get()) box->setActive(false);
  if (GameEventUI* overlay = GameEventUI::i) overlay->showKillEvent(false);
}

// ---- The team box -------------------------------------------------------------------------

void canvasManager::updateTeamMem(const Team* team) {
  // Counts the calls, including those that end with the box hidden.
  ++teamRedraws_;
  buildOverlays();
  GameObject* holder = teamViewerHolder.get();
  // Runs from the last child to the first, so a removal doesn't shift the ones still to be
  // visited.
  for (int n = holder->childCount() - 1; n >= 0; --n) GameObject::destroy(holder->child(n));
  // The three lists share one index: entry n of each belongs to row n. They are emptied before the
  // team is tested, so after a team ends updateTeamStatus finds no row to write to.
  teamHp.clear();
  teamMemName.clear();
  teamStats.clear();
  GameObject* box = holder->parent();
  if (!team || !team->isTeamValid()) {
    if (box) box->setActive(false);
    return;
  }
  if (box) box->setActive(true);
  std::vector<Controller2D*> members;
  // The leader comes first, then the others in the team's order, and the rows keep that order.
  members.push_back(team->leaderController.get());
  for (const engine::Handle<Controller2D>& m : team->teamMem) members.push_back(m.get());
  for (Controller2D* member : members) {
    if (!member || isThePlayer(member)) continue;
    std::shared_ptr<CharacterStats> s = sharedStatsOf(member);
    // The player is kept out of the box twice over: by controller above, and here by sharing the
    // very stats object of the HUD's player.
    if (!s || s == playerStats) continue;
    GameObject* row = memPre(holder);
    // A missing row or part gives null pointers, which are still stored below, so the three lists
    // stay the same length.
    GameObject* frame = row ? row->child(1) : nullptr;
    GameObject* bar = frame ? frame->child(0) : nullptr;
    GameObject* nameObject = row ? row->child(0) : nullptr;
    engine::ui::Text* name = nameObject ? nameObject->get<engine::ui::Text>() : nullptr;
    if (name) name->setText(memberLine(*s));
    if (bar) bar->transform().setLocalScale({std::clamp(s->gethpratio(), 0.0f, 1.0f), 1.0f, 1.0f});
    // The index counts the rows shown, not the team's places. With the player as leader and two
    // members, the members get 0 and 1. It has to be written before the next line but one, which
    // moves s away.
    s->teamIndex = static_cast<std::int32_t>(teamStats.size());
    teamStats.push_back(std::move(s));
    teamHp.emplace_back(bar);
    teamMemName.emplace_back(name);
  }
  // Even without a row the box keeps the height of one, 34 + 12 = 46; two rows make it 84. The
  // width isn't touched.
  if (box) engine::ui::rectOf(*box).sizeDelta.y = boxHeight(std::max(1, static_cast<int>(teamStats.size())));
}

void canvasManager::updateTeamStatus(int index) {
  // An index left over from a larger team is ignored. Testing against teamStats covers the other
  // two lists, which have the same length.
  if (index < 0 || index >= static_cast<int>(teamStats.size())) return;
  const size_t n = static_cast<size_t>(index);
  CharacterStats* s = teamStats[n].get();
  if (!s) return;
  if (GameObject* bar = teamHp[n].get())
    bar->transform().setLocalScale({std::clamp(s->gethpratio(), 0.0f, 1.0f), 1.0f, 1.0f});
  // The line is written again along with the bar, because it carries the level, which may have
  // changed.
  if (engine::ui::Text* name = teamMemName[n].get()) name->setText(memberLine(*s));
}

// ---- The buff row -------------------------------------------------------------------------

void canvasManager::resetPlayerBuffUI() {
  PlayerControllerv4* p = player.get();
  // Before the HUD has its player, the one known to the database is used. With neither, the null
  // list passed on below just empties the row.
  if (!p) {
    const everythingDatabase* central = everythingDatabase::i;
    p = central ? central->getPlayer() : nullptr;
  }
  resetPlayerBuffUI(p ? p->getBuffL() : nullptr);
}

void canvasManager::resetPlayerBuffUI(const std::vector<std::shared_ptr<buffv2>>* list) {
  GameObject* row = buffParent.get();
  if (!row) return;
  // The row is emptied before the list is tested, so a null list clears it, and a full one is
  // drawn without leftovers.
  for (int n = row->childCount() - 1; n >= 0; --n) GameObject::destroy(row->child(n));
  if (!list) return;
  for (const std::shared_ptr<buffv2>& b : *list) displayPlayerBuffSingle(b);
}

// There is no search for an icon of the same buff, so showing one twice gives two icons. Without a
// row or a builder nothing is drawn; this method doesn't build the overlays itself.
void canvasManager::displayPlayerBuffSingle(const std::shared_ptr<buffv2>& b) {
  GameObject* row = buffParent.get();
  if (!row || !b || !buffPre) return;
  GameObject* icon = buffPre(row);
  if (buff* shown = icon ? icon->get<buff>() : nullptr) shown->init(b);
}

void canvasManager::removePlayerBuffSingle(const std::shared_ptr<buffv2>& b) {
  GameObject* row = buffParent.get();
  if (!row) return;
  for (int n = row->childCount() - 1; n >= 0; --n) {
    GameObject* icon = row->child(n);
    const buff* shown = icon->get<buff>();
    // The match is by the same buff object and not by equal contents. The loop doesn't stop at the
    // first match, so every icon of that buff goes.
    if (shown && shown->info == b) GameObject::destroy(icon);
  }
}

// ---- The skill bar ------------------------------------------------------------------------

void canvasManager::resetSkillBar(Stats* s) {
  // Counts requests, even those that return below because there is no bar or the stats aren't a
  // character's.
  ++skillBarRedraws_;
  equipedUIBar* bar = skillBar.get();
  const auto* character = dynamic_cast<const CharacterStats*>(s);
  if (!bar || !character) return;
  // Covers a bar that was built before there was a player.
  if (!bar->player) bar->updatePlayer();
  // The copies keep the order and the empty slots, so a null skill in slot 2 reaches the bar as a
  // null at index 2 and the skills after it keep their places.
  const std::vector<std::shared_ptr<atk>> skills(character->equipedactiveskill.begin(),
                                                 character->equipedactiveskill.end());
  const std::vector<std::shared_ptr<Item>> items(character->equipedItem.begin(), character->equipedItem.end());
  bar->resetUIBar(skills, items);
}
