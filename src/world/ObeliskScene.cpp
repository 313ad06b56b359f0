/*
 * Turns a map object of type "obelisk" into a working rune-stone, and finds faults both in the map
 * file and in the finished stone. dressObelisk hides the formation's wards, builds the stone's
 * children in a fixed order, then adds the animator, stats and controller and hands the controller
 * its bar, skill, points and talks. It logs whatever checkDressed finds and carries on, so a
 * faulty map still loads. check needs no scene: it reads the parsed map for the same names and
 * properties that the dressing looks up later.
 */
#include "world/ObeliskScene.h"

#include <string>

#include "characters/EnemyTemplate.h"
#include "characters/obeliskController.h"
#include "characters/obeliskStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/ChildObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TileMap.h"
#include "engine/physics/TileMapScene.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/everythingDatabase.h"
#include "npc/speechBubble.h"
#include "skills/atk.h"
#include "skills/oneSkill.h"
#include "world/TaskAssets.h"
#include "world/taskv2.h"

namespace {

// Sprite names are appended directly, so the closing slash must stay.
constexpr const char* kFolder = "MAINSPRITESHEET/Official/Background/";
// The stone's reach for clicks and target searches, standing on its point.
constexpr engine::Vec2 kBodySize{2.4f, 5.4f};
// The stone stands behind the people and the attackers, in front of the props.
constexpr int kPictureOrder = -85;
// These orders stack the pieces: bar frame 396, its fill 397 (kBarOrder + 1), number 398, then
// name label and bubble at 400 and the bubble's words at 405. Keep a free order between frame and
// number, or the fill collides with one of them.
constexpr int kLabelOrder = 400;
constexpr int kBubbleOrder = 400;
constexpr int kBubbleTextOrder = 405;
constexpr int kBarOrder = 396;
constexpr int kNumberOrder = 398;
constexpr float kLabelSize = 3.6f;
constexpr float kNumberSize = 3.0f;
constexpr float kBubbleTextSize = 4.6f;
constexpr float kBubbleTextWidth = 7.0f;
constexpr float kLabelHeight = 6.6f;
// The health bar (its frame 52 pixels of 16 to a unit) over the stone's tip.
constexpr float kBarHeight = 5.75f;
// 52 / 16 gives a frame 3.25 units wide; the fill starts 2 / 16 = 0.125 units inside its left
// edge.
constexpr float kBarWidth = 52.0f / 16.0f;
constexpr float kFillInset = 2.0f / 16.0f;
// The stone's attack: the heavenly wrath of the skill list, first level.
constexpr int kStoneSkill = 40;
// The formation's ward pillars stand behind the people.
constexpr int kWardOrder = -80;
// The stone's looks: calm, firing, struck and fallen.
constexpr float kFireSeconds = 0.8f;
constexpr float kStruckSeconds = 0.3f;

// A clip of one still picture, so `length` alone tells how long the look lasts; it is set after
// the frame is added so that the given value stands. The track name "picture" is also the name of
// the child that dressObelisk draws the stone on, so rename both together.
engine::AnimationClipPtr stoneClip(const std::string& state, const std::string& picture, float length, bool loop) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = state;
  clip->loop = loop;
  clip->addFrames("picture", {engine::SpriteLibrary::shared().sprite(std::string(kFolder) + picture)});
  clip->length = length;
  return clip;
}

// Each state plays the clip of its own name, so the names in `states` and those given to stoneClip
// must agree. Only idle loops. No transitions are declared here.
engine::AnimatorControllerPtr stoneController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "runestone";
  engine::AnimatorLayer base;
  base.name = "Base";
  base.states = {{"idle", "idle"}, {"atk", "atk"}, {"hit", "hit"}, {"die", "die"}};
  base.defaultState = "idle";
  controller->layers.push_back(base);
  controller->addClip(stoneClip("idle", "runestone", 1.0f, true));
  controller->addClip(stoneClip("atk", "runestonefiring", kFireSeconds, false));
  controller->addClip(stoneClip("hit", "runestonestruck", kStruckSeconds, false));
  controller->addClip(stoneClip("die", "runestonefallen", 1.0f, false));
  return controller;
}

// The returned renderer belongs to the new child, not to the caller.
engine::SpriteRenderer* picturePiece(engine::GameObject& parent, const char* name, const char* picture, int order) {
  auto* drawn = engine::createChild(parent, name)->add<engine::SpriteRenderer>();
  drawn->sprite = engine::SpriteLibrary::shared().sprite(std::string(kFolder) + picture);
  drawn->sortingOrder = order;
  return drawn;
}

// The health bar holder (hidden until a round starts) and the number over it.
void dressBar(engine::GameObject& stone, obeliskController& controller) {
  // Half of 3.25 to the left puts the holder's origin at x = -1.625, so a frame drawn rightward
  // from there is centred on the stone. The number's +1.625 inside the holder brings it back to
  // the stone's middle.
  engine::GameObject* holder = engine::createChild(stone, "bar", {-kBarWidth * 0.5f, kBarHeight, 0.0f});
  picturePiece(*holder, "frame", "runestonebar", kBarOrder);
  // The fill is an empty object with the picture beneath it. hpBar gets this outer object, whose
  // origin is the inner left edge, so scaling it in x keeps that edge in place. Its parent is the
  // holder, which checkDressed relies on when it asks for the bar's parent.
  engine::GameObject* fill = engine::createChild(*holder, "fill", {kFillInset, 0.0f, 0.0f});
  picturePiece(*fill, "picture", "runestonebarfill", kBarOrder + 1);
  controller.hpBar = fill;
  // The number sits on the bar and hides with it.
  engine::GameObject* number = engine::createChild(*holder, "number", {kBarWidth * 0.5f, 0.3f, 0.0f});
  auto* text = number->add<engine::WorldText>();
  text->setFontSize(kNumberSize);
  text->anchor = {0.5f, 0.0f};
  text->sortingOrder = kNumberOrder;
  text->setColor(engine::Color(1.0f, 0.95f, 0.85f, 1.0f));
  controller.hptxt = text;
  // Frame, fill and number are all under the holder, so this one switch hides them together.
  holder->setActive(false);
}

// Searches the whole tree below the grid for an exact name; null when nothing matches.
engine::GameObject* namedInGrid(engine::GameObject& grid, const std::string& name) {
  return grid.findInTree([&name](engine::GameObject& o) { return o.name == name; });
}

// Null for an empty name, an unknown task or a database that is not ready, so callers can pass an
// optional property straight in and must expect null.
std::shared_ptr<taskv2> talkNamed(const std::string& name) {
  const everythingDatabase* db = everythingDatabase::i;
  if (!db || !db->tasks || name.empty()) return nullptr;
  return db->tasks->get(name);
}

}  // namespace

// Also runs for maps without a stone, since dressObelisk calls it before looking for one. A grid
// without the layer is left alone.
void dressFormation(engine::GameObject& grid) {
  engine::GameObject* formation = grid.findChild("formation");
  if (!formation) return;
  for (int n = 0; n < formation->childCount(); ++n) {
    engine::GameObject* ward = formation->child(n);
    // A ward that already has a renderer keeps it, so calling this again adds no second one; the
    // layer is hidden again all the same.
    if (ward->get<engine::SpriteRenderer>()) continue;
    auto* drawn = ward->add<engine::SpriteRenderer>();
    drawn->sprite = engine::SpriteLibrary::shared().sprite(std::string(kFolder) + "runeward");
    drawn->sortingOrder = kWardOrder;
  }
  formation->setActive(false);
}

// Dresses the first object of type "obelisk" in the grid and no other, which is why check reports
// a second one. Without a stone, only the formation is touched.
void dressObelisk(engine::GameObject& grid) {
  dressFormation(grid);
  engine::GameObject* stone = grid.findInTree([](engine::GameObject& o) {
    const auto* record = o.get<engine::TileMapObject>();
    return record && record->object.type == "obelisk";
  });
  if (!stone) return;
  const engine::TiledProperties& props = stone->get<engine::TileMapObject>()->object.properties;
  const std::string taskName = props.getString("task");
  // From here on the stone goes by the scene name, so faults from checkDressed show that name and
  // not the one in the map file.
  stone->name = obeliskController::kSceneName;
  stone->tag = "obelisk";
  const int layer = engine::LayerMask::nameToLayer("obelisk");
  // A negative index means the project has no such layer; the stone then keeps the layer it had.
  if (layer >= 0) stone->layer = layer;
  auto* body = stone->add<engine::BoxCollider2D>();
  body->setSize(kBodySize);
  // The offset of 2.7, half of 5.4, makes the box span 0 to 5.4 above the stone's point instead of
  // being centred on it.
  body->setOffset({0.0f, kBodySize.y * 0.5f});
  body->setTrigger(true);

  // Creation order fixes the child indexes: feet 0, hurtbox 1, picture 2, talk 3, name 4, and
  // later bar 5. checkDressed tests 0, 1 and 4 by index, so a new child belongs after these.
  engine::createChild(*stone, "feet");
  engine::GameObject* hurt = engine::createChild(*stone, "hurtbox", {0.0f, kBodySize.y * 0.5f, 0.0f});
  hurt->layer = engine::LayerMask::nameToLayerOrDefault("AHurtBox");
  auto* hurtBox = hurt->add<engine::BoxCollider2D>();
  hurtBox->setSize(kBodySize);
  hurtBox->setTrigger(true);
  picturePiece(*stone, "picture", "runestone", kPictureOrder);

  // The bubble is created before the name label to take index 3, but its speechBubble is added
  // only afterwards, because standOver needs the label to exist.
  engine::GameObject* bubble = engine::createChild(*stone, "talk", {0.0f, kLabelHeight + 0.6f, 0.0f});
  engine::GameObject* nameObject = engine::createChild(*stone, "name", {0.0f, kLabelHeight, 0.0f});
  auto* name = nameObject->add<engine::WorldText>();
  name->setFontSize(kLabelSize);
  name->anchor = {0.5f, 0.0f};
  name->sortingOrder = kLabelOrder;
  auto* frame = bubble->add<speechBubble>();
  frame->sortingOrder = kBubbleOrder;
  frame->standOver = nameObject;
  auto* words = engine::createChild(*bubble, "text")->add<engine::WorldText>();
  words->setFontSize(kBubbleTextSize);
  words->setMaxWidth(kBubbleTextWidth);
  words->anchor = {0.5f, 0.0f};
  words->setColor(engine::Color(0.16f, 0.11f, 0.07f, 1.0f));
  words->sortingOrder = kBubbleTextOrder;
  bubble->setActive(false);

  stone->add<engine::Animator>()->setController(stoneController());
  auto* stats = stone->add<obeliskStatsObject>();
  // The controller's fields are filled one by one below, so its links are complete only near the
  // end of this function.
  auto* controller = stone->add<obeliskController>();
  controller->stats = stats;
  dressBar(*stone, *controller);
  controller->dialogBox = words;
  // An empty "walk" or "fly" leaves the controller's own default class in place.
  if (const std::string walk = props.getString("walk"); !walk.empty()) controller->walkPre = walk;
  if (const std::string fly = props.getString("fly"); !fly.empty()) controller->flyPre = fly;
  // The spawn point is copied as a position, so moving the object later has no effect, while
  // cameraPreview stays linked to its object. Without a "spawnPosition" the controller keeps the
  // value it had.
  if (engine::GameObject* spawn = namedInGrid(grid, "spawnPosition")) controller->spawnPosition = spawn->transform().position();
  controller->cameraPreview = namedInGrid(grid, "cameraPreview");
  const everythingDatabase* db = everythingDatabase::i;
  if (db) {
    // Levels count from 0 here, so getAtkByLv(0) is the first. The stone gets a clone, which keeps
    // its skill apart from the entry in the skill list. If the clone is no obeliskSkill the cast
    // gives null, and checkDressed reports the missing skill.
    if (std::shared_ptr<oneSkill> known = db->getOneSkill(kStoneSkill))
      if (std::shared_ptr<atk> level = known->getAtkByLv(0))
        controller->skill = std::dynamic_pointer_cast<obeliskSkill>(level->clone());
  }
  controller->obeliskMission = talkNamed(taskName);
  controller->lost = talkNamed(props.getString("lost"));
  // A "win" task of another type casts to null and is then reported like a missing one.
  controller->win = std::dynamic_pointer_cast<TaskNpcStart>(talkNamed(props.getString("win")));
  // checkDressed does not look at obeliskMission, so its absence is logged here, with the task
  // name.
  if (!controller->obeliskMission) engine::Log::error("The rune-stone of this map has no talk \"" + taskName + "\"");
  for (const std::string& fault : obeliskScene::checkDressed(*stone)) engine::Log::error(fault);
  controller->updateName();
}

namespace obeliskScene {

namespace {

// What a map with a rune-stone carries besides the stone.
const char* const kNamedPoints[] = {"spawnPosition", "cameraPreview", "gatherPoint", obeliskController::kSampleParent};

// A layer's own name counts as well as an object's, so "gatherPoint" may be either one.
bool hasNamed(const engine::TileMap& tiles, const std::string& name) {
  for (const engine::ObjectLayer& layer : tiles.objectLayers) {
    if (layer.name == name) return true;
    for (const engine::TiledObject& o : layer.objects)
      if (o.name == name) return true;
  }
  return false;
}

// Expects a stone whose "task" is not empty; check skips the others before calling this.
void checkTalks(const engine::TiledObject& o, const std::string& where, const TaskAssets& tasks,
                std::vector<std::string>& faults) {
  const std::string task = o.properties.getString("task");
  // The second choice is linkedTasks[1], so the size is tested first: a talk with one choice is
  // reported and not read past its end.
  const std::shared_ptr<const taskv2> talk = tasks.stored(task);
  if (!talk)
    faults.push_back(where + ": no task \"" + task + "\" in data/tasks");
  else if (talk->linkedTasks.size() < 2 || !dynamic_cast<const obeliskTask*>(talk->linkedTasks[1].get()))
    faults.push_back(where + ": the second choice of \"" + task + "\" is no obeliskTask");
  // An empty "lost" or "win" passes silently here because check has already reported it.
  const std::string lost = o.properties.getString("lost");
  if (!lost.empty() && !tasks.stored(lost)) faults.push_back(where + ": no task \"" + lost + "\" in data/tasks (\"lost\")");
  const std::string win = o.properties.getString("win");
  if (win.empty()) return;
  // Casting a null talk gives null too, so `won` is tested before `paying` to tell a missing task
  // from one of the wrong kind.
  const std::shared_ptr<const taskv2> won = tasks.stored(win);
  const auto* paying = dynamic_cast<const TaskNpcStart*>(won.get());
  if (!won)
    faults.push_back(where + ": no task \"" + win + "\" in data/tasks (\"win\")");
  else if (!paying || paying->interactiontype != interactionType::reward)
    faults.push_back(where + ": \"" + win + "\" (\"win\") is no TaskNpcStart that ends in its reward");
}

}  // namespace

// Collects all faults instead of stopping at the first. The map-wide points and layers are tested
// inside the loop over stones, so a map without a stone needs none of them. A null `tasks` skips
// just the talk checks.
std::vector<std::string> check(const engine::TileMap& tiles, const std::string& file, const TaskAssets* tasks) {
  std::vector<std::string> faults;
  int stones = 0;
  for (const engine::ObjectLayer& layer : tiles.objectLayers)
    for (const engine::TiledObject& o : layer.objects) {
      if (o.type != "obelisk") continue;
      const std::string where = file + ": rune-stone \"" + o.name + "\"";
      // Comparing with exactly 2 reports the surplus once: a third stone adds no further line.
      if (++stones == 2) faults.push_back(where + ": a map holds one rune-stone at most");
      if (o.properties.getString("task").empty()) {
        faults.push_back(where + ": no \"task\" names its talk");
        // A stone without a task gets this one fault; its remaining checks are skipped.
        continue;
      }
      for (const char* key : {"lost", "win"})
        if (o.properties.getString(key).empty()) faults.push_back(where + ": no \"" + std::string(key) + "\" names its talk");
      const std::pair<const char*, bool> kinds[] = {{"walk", false}, {"fly", true}};
      for (const auto& [key, flies] : kinds) {
        const std::string cls = o.properties.getString(key);
        if (cls.empty()) continue;
        // The class must begin with "Flying" for "fly", and with "Walking" or be exactly
        // "bosswalkEnemy" for "walk". A "Flying" class under "walk" is thus a fault even if
        // enemyTemplate knows it.
        const bool fits = flies ? cls.rfind("Flying", 0) == 0 : (cls.find("Walking") == 0 || cls == "bosswalkEnemy");
        if (!enemyTemplate::knownClass(cls) || !fits)
          faults.push_back(where + ": \"" + cls + "\" is no " + (flies ? "flying" : "walking") + " kind of monster (\"" +
                           key + "\")");
      }
      for (const char* point : kNamedPoints)
        if (!hasNamed(tiles, point)) faults.push_back(where + ": the map has no \"" + std::string(point) + "\"");
      // These two must be object layers; an object of that name is not enough. dressFormation, for
      // one, looks for "formation" directly under the grid.
      if (!tiles.objectLayer("formation")) faults.push_back(where + ": the map has no object layer \"formation\"");
      if (!tiles.objectLayer("ENEMY")) faults.push_back(where + ": the map has no object layer \"ENEMY\"");
      if (tasks) checkTalks(o, where, *tasks, faults);
    }
  return faults;
}

std::vector<std::string> checkDressed(const engine::GameObject& stone) {
  std::vector<std::string> faults;
  const std::string where = "The rune-stone \"" + stone.name + "\"";
  const auto* controller = stone.get<obeliskController>();
  // The tests below read through the controller, so without one this is the only fault returned.
  if (!controller) return {where + " has no controller"};
  // The count is compared before child(index) is read, so a stone with too few children yields
  // faults and no bad access.
  const std::pair<int, const char*> children[] = {{0, "feet"}, {1, "hurtbox"}, {4, "name"}};
  for (const auto& [index, name] : children)
    if (stone.childCount() <= index || stone.child(index)->name != name)
      faults.push_back(where + ": child " + std::to_string(index) + " is not its " + name);
  if (stone.childCount() > 4 && !stone.child(4)->get<engine::WorldText>()) faults.push_back(where + ": its name label has no text");
  if (!controller->hpBar.get() || !controller->hpBar.get()->parent()) faults.push_back(where + ": no health bar");
  if (!controller->hptxt.get()) faults.push_back(where + ": no health number");
  if (!controller->stats.get()) faults.push_back(where + ": no stats");
  if (!controller->skill) faults.push_back(where + ": no skill of its own (skill list entry 40, an obeliskSkill)");
  if (!controller->cameraPreview.get()) faults.push_back(where + ": no \"cameraPreview\"");
  if (!controller->lost) faults.push_back(where + ": no talk after a lost round");
  if (!controller->win) faults.push_back(where + ": no talk after a won round");
  return faults;
}

}  // namespace obeliskScene
