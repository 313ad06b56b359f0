#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "art/ArtPreview.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "skills/oneSkill.h"
#include "skills/skillShowcase.h"
#include "support/Screenshots.h"
#include "support/TestSupport.h"

namespace {

// The skills scene in a window under the dummy driver: every definition is
// listed with its texts; set CULTIVATION_ART_DIR to keep a screenshot.
TEST(SkillShowcaseTest, ListsEverySkillWithItsTextsAndDrawsThem) {
  testing_support::TempFolder folder;
  engine::EngineOptions options = testing_support::softwareWindowOptions(folder.path(), 800, 600);
  engine::Engine engine(options);
  engine::LogCapture log;
  skillShowcase::registerScene(engine.scene());
  ASSERT_TRUE(engine.scene().loadNow(skillShowcase::kSceneName));
  std::vector<std::uint32_t> pixels;
  engine.addDrawPass(5000, [&](engine::Renderer& r) { pixels = r.readPixels(); });
  for (int n = 0; n < 5; ++n) engine.step(1.0f / 60.0f);

  const auto* catalogue = engine.scene().findObjectOfType<skillShowcase::skillCatalogue>();
  ASSERT_NE(catalogue, nullptr);
  ASSERT_GE(catalogue->entries().size(), 62u);
  for (const auto& e : catalogue->entries()) {
    SCOPED_TRACE(e.definition->skillName);
    EXPECT_NE(e.name, e.definition->skillName) << "the name is the text, not the key";
    EXPECT_FALSE(e.kind.empty());
    EXPECT_NE(e.need.find(std::to_string(e.definition->lvReq)), std::string::npos);
    ASSERT_EQ(e.levels.size(), e.definition->skillOnLevel.size());
    for (size_t n = 0; n < e.levels.size(); ++n) {
      EXPECT_FALSE(e.levels[n].description.empty()) << "level " << n;
      if (n + 1 < e.levels.size()) {
        EXPECT_EQ(e.levels[n].rowNames.size(), e.levels[n].rows.size()) << "level " << n;
      }
    }
  }
  EXPECT_FALSE(log.contains("Missing text"));
  EXPECT_GT(catalogue->contentHeight(), 600.0f * 4) << "a list longer than several screens";

  ASSERT_EQ(pixels.size(), 800u * 600u);
  std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_GT(colours.size(), 40u) << "icons and text, not a flat fill";
  if (const char* keep = std::getenv("CULTIVATION_ART_DIR"); keep && *keep) {
    art::Image shot(800, 600);
    shot.rgba = pixels;
    art::ArtPreview::savePng(shot, std::filesystem::path(keep) / "skills.png");
  }
}

}  // namespace
