#pragma once
// The UI of one engine: lays out and draws every canvas after the world (in
// sorting order), and routes the pointer (mouse, or the first touch): the
// top-most graphic under it that takes hits gets the press, which is then
// claimed (with its hold and drag) so the game's input does not see it; so are
// touches that begin over the UI, and every key while a text field has focus. Also the sprite lookup for
// inline text sprites, the click sound, sorting layers and the panel loader.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RichText.h"
#include "engine/ui/LayoutInputs.h"

namespace engine {
class Engine;
class Input;
class Renderer;
class GameObject;
class Component;
}  // namespace engine

namespace engine::ui {

class Canvas;
class InputField;
class PanelLoader;
class PointerHandler;

class UiSystem {
 public:
  // Hooks into the engine: pointer routing after input is polled, drawing at `drawOrder`.
  explicit UiSystem(Engine& engine, int drawOrder = 1000);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* current();

  void setSpriteLookup(SpriteLookup lookup) { sprites_ = std::move(lookup); }
  const SpriteLookup& spriteLookup() const { return sprites_; }
  void setClickSound(std::function<void()> play) { clickSound_ = std::move(play); }
  void playClickSound() const;
  void setSortingLayerOrder(const std::string& name, int order) { layers_[name] = order; }
  int sortingLayerOrder(const std::string& name) const;
  PanelLoader& panels() { return *panels_; }

  // Canvases that draw on their own, bottom first.
  std::vector<Canvas*> sortedCanvases() const;
  // Lays out the trees of the root canvases whose layout inputs changed since
  // they were last laid out (and settled).
  void layoutAll();
  // Moves whenever a tree's laid-out state, or the set of root canvases, changes.
  std::uint64_t layoutRevision() const { return layoutRevision_; }
  void draw(Renderer& renderer);
  // The top-most graphic's object under a screen point, or null.
  GameObject* raycast(Vec2 screen) const;
  // One frame of pointer routing (the input hook calls it).
  void routePointer(Input& input);

  // Whether the pointer was over a graphic that takes hits at the last routing.
  bool isPointerOverUi() const { return overUi_; }
  InputField* focusedField() const;
  void setFocusedField(InputField* field);
  // A modal panel takes the keyboard: while any holder lives, every key of
  // the frame is claimed, so the game's reads see none and the panel reads
  // the raw keys. The latest holder still alive is the one that reads.
  void holdKeys(Component& holder);
  void releaseKeys(const Component& holder);
  Component* keyHolder() const;

  // Pixels the pointer must move before a press becomes a drag.
  float dragThreshold = 5.0f;

 private:
  struct Target {
    Handle<Component> component;
    PointerHandler* handler = nullptr;
    PointerHandler* get() const { return component ? handler : nullptr; }
    bool operator==(const Target& o) const { return component.get() == o.component.get(); }
  };
  enum class Want { press, drag, scroll };
  static Target handlerAbove(GameObject* object, Want want);
  // The hit under the pointer: tested again only when the pointer moved or the UI changed.
  GameObject* pointerHit(Vec2 position);

  // What a root canvas's tree was left as by its last layout pass, and
  // whether that pass changed nothing (then the same inputs need no pass).
  struct TreeRecord {
    Handle<Component> canvas;
    LayoutInputs settled;
    bool atRest = false;
  };
  TreeRecord& recordOf(Canvas& canvas);

  Engine& engine_;
  int inputHook_ = 0;
  int drawPass_ = 0;
  SpriteLookup sprites_;
  std::function<void()> clickSound_;
  std::map<std::string, int> layers_;
  std::unique_ptr<PanelLoader> panels_;
  Handle<Component> focused_;
  mutable std::vector<Handle<Component>> keyHolders_;

  std::vector<TreeRecord> trees_;
  std::vector<Canvas*> roots_;
  std::vector<Canvas*> lastRoots_;
  LayoutInputs before_;
  LayoutInputs after_;
  std::uint64_t layoutRevision_ = 0;
  struct PointerHit {
    bool known = false;
    Vec2 position;
    std::uint64_t revision = 0;
    GameObject* object = nullptr;
  };
  PointerHit pointerHit_;

  bool overUi_ = false;
  bool pressing_ = false;
  bool dragging_ = false;
  bool clickEligible_ = false;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  Target pressTarget_;
  Target dragTarget_;
};

}  // namespace engine::ui
