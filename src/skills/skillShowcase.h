#pragma once
// A scene that lists every skill of the skill database: its icon, name, kind
// and the level it needs, and for each level its description and the rows of
// its upgrade view; above the list a training ground where a caster fires
// projectiles at training dummies. `cultivation --showcase skills` opens it; the arrow keys,
// W/S and the mouse wheel scroll it. Beside the ground monsters fire their
// skills, and Tab switches the list for the page of monsters.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RichText.h"

class atk;
class oneSkill;
namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace skillShowcase {

inline constexpr const char* kSceneName = "SkillShowcase";
void build(engine::Scene& scene);
// Registers the scene under kSceneName.
void registerScene(engine::Scene& scene);

// The catalogue: reads the skill list, asks for every text and draws the list
// each frame from the scroll position.
class skillCatalogue : public engine::Component {
 public:
  // The shown texts of one level, filled as the lookups complete.
  struct levelTexts {
    std::string description;
    std::vector<std::string> rowNames;
    std::vector<std::pair<std::string, std::string>> rows;
  };
  struct entry {
    std::shared_ptr<oneSkill> definition;
    std::string name, kind, need;
    std::vector<levelTexts> levels;
  };

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  const std::vector<entry>& entries() const { return entries_; }
  float contentHeight() const { return contentHeight_; }
  // A looked-up text arrived: the shown blocks are made again before the next draw.
  void markChanged() { textsChanged_ = true; }

 private:
  // One text block of the list, in drawing order.
  struct block {
    enum class kind { title, header, line } role;
    std::string markup;
    int size;
    engine::Color colour;
    size_t entry;  // for a header: whose icon it shows
  };

  void ask(entry& e);
  void rebuildBlocks();
  float drawText(engine::Renderer& r, size_t index, engine::Vec2 at, float width);
  void draw(engine::Renderer& r);
  static float listTop(const engine::Renderer& r);

  std::vector<entry> entries_;
  std::vector<std::shared_ptr<atk>> levels_;  // the copies whose texts are shown
  std::string title_;
  float scroll_ = 0.0f;
  float contentHeight_ = 0.0f;
  int pass_ = 0;
  // The markup is made when a text arrives, and each block keeps its layout
  // until its text or width changes: a still frame shapes nothing.
  std::vector<block> blocks_;
  bool textsChanged_ = true;
  engine::RichTextBlocks laidOut_;
};

}  // namespace skillShowcase
