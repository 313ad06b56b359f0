// Monsters drawn by code: beasts on four legs, a slime, a bat and a ghost,
// each with idle, move, attack, hit and death frames and a controller.

#include <cmath>
#include <map>

#include "engine/render/Animation.h"
#include "engine/render/PixelCanvas.h"
#include "art/ProceduralArt.h"
#include "engine/render/SpriteLibrary.h"

namespace art::ProceduralArt {
using namespace engine;
namespace {

enum class Body { beast, slime, bat, ghost };

struct Creature {
  const char* name;
  Body body;
  Color fur, belly, eye;
  float size;  // body length in pixels
  bool tusks = false;
};

Color rgb(int r, int g, int b) { return Color::fromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)); }

const std::vector<Creature>& creatures() {
  static const std::vector<Creature> list = {
      {"wolf", Body::beast, rgb(120, 120, 135), rgb(200, 200, 210), rgb(250, 220, 80), 24},
      {"boar", Body::beast, rgb(120, 80, 55), rgb(170, 130, 100), rgb(230, 60, 40), 26, true},
      {"fox", Body::beast, rgb(230, 130, 50), rgb(250, 235, 215), rgb(90, 200, 255), 20},
      {"slime", Body::slime, rgb(90, 200, 120), rgb(170, 240, 180), rgb(20, 40, 30), 22},
      {"bat", Body::bat, rgb(80, 60, 100), rgb(140, 110, 160), rgb(255, 80, 80), 12},
      {"ghost", Body::ghost, rgb(200, 220, 255), rgb(240, 245, 255), rgb(40, 40, 90), 18},
  };
  return list;
}

struct Frame {
  const char* state;
  float phase;   // 0..1 through the state
  float lunge;   // forward reach of an attack
  bool hurt;
  float fallen;  // 0 standing .. 1 on its side
};

std::vector<Frame> frameList(std::map<std::string, std::pair<int, int>>& ranges) {
  std::vector<Frame> out;
  auto add = [&](const char* state, int count, float lunge, bool hurt, float fallen) {
    ranges[state] = {static_cast<int>(out.size()), count};
    for (int n = 0; n < count; ++n)
      out.push_back({state, count > 1 ? n / static_cast<float>(count) : 0.0f, lunge * std::sin(3.14159f * (n + 1) / (count + 1)), hurt, fallen * (n + 1) / count});
  };
  add("idle", 2, 0, false, 0);
  add("move", 4, 0, false, 0);
  add("atk", 3, 6, false, 0);
  add("hit", 1, -2, true, 0);
  add("die", 2, 0, true, 1);
  return out;
}

void beast(PixelCanvas& c, const Creature& k, const Frame& f) {
  const float len = k.size;
  const float bob = std::string(f.state) == "move" ? std::sin(f.phase * 6.2832f * 2) * 1.2f : std::sin(f.phase * 6.2832f) * 0.5f;
  const Vec2 hip{32 - len * 0.4f + f.lunge * 0.3f, 42 + bob};
  const Vec2 chest{32 + len * 0.35f + f.lunge, 41 + bob - (k.tusks ? 0 : 1)};
  const Paint fur = Paint::of(k.fur, 0.25f), furBack = Paint::of(scaled(k.fur, 0.75f), 0.25f);
  const float gait = std::string(f.state) == "move" ? std::sin(f.phase * 6.2832f) * 30 : 0;
  auto leg = [&](Vec2 top, float angle, const Paint& p) {
    const Vec2 knee = top + limbDirection(angle) * 6;
    c.fillTaper(top, knee, 2.6f, 2.0f, p);
    c.fillTaper(knee, knee + limbDirection(angle * 0.3f) * 6, 2.0f, 1.6f, p);
  };
  leg(hip + Vec2{-1, 2}, -gait, furBack);
  leg(chest + Vec2{-1, 2}, gait, furBack);
  c.fillTaper(hip + Vec2{-3, -2}, hip + Vec2{-10, -8 + (k.tusks ? 6 : 0) + bob}, 2.5f, 1.2f, fur);  // tail
  c.fillTaper(hip, chest, k.size * 0.30f, k.size * 0.34f, fur);
  c.fillEllipse((hip + chest) * 0.5f + Vec2{0, 4}, {len * 0.45f, 2.5f}, Paint::of(k.belly, 0.15f));
  leg(hip + Vec2{1, 3}, gait, fur);
  leg(chest + Vec2{1, 3}, -gait, fur);
  const Vec2 head = chest + Vec2{6, -5 + (f.hurt ? -2.0f : 0.0f)};
  c.fillCircle(head, k.size * 0.26f, fur);
  c.fillTaper(head, head + Vec2{8 + f.lunge * 0.3f, 2}, 3.5f, 2.2f, fur);  // snout
  c.fillPolygon({head + Vec2{-4, -4}, head + Vec2{-1, -5}, head + Vec2{-3, -11}}, fur);  // ear
  if (k.tusks) c.fillTaper(head + Vec2{7, 3}, head + Vec2{9, -1}, 1.0f, 0.5f, Paint::of(rgb(245, 240, 220)));
  const Vec2 eye = head + Vec2{2, -1.5f};
  if (f.hurt)
    c.line(eye + Vec2{-1, -1}, eye + Vec2{1, 1}, rgb(20, 20, 20));
  else
    c.fillCircle(eye, 1.2f, Paint::of(k.eye, 0.1f));
  if (std::string(f.state) == "atk" && f.lunge > 3) c.fillPolygon({head + Vec2{9, 3}, head + Vec2{13, 4}, head + Vec2{9, 6}}, Paint::of(rgb(240, 240, 240)));
}

void slime(PixelCanvas& c, const Creature& k, const Frame& f) {
  const float squash = std::string(f.state) == "move" ? std::sin(f.phase * 6.2832f) : std::sin(f.phase * 6.2832f) * 0.3f;
  const float w = k.size * 0.5f * (1 + 0.15f * squash) + f.lunge * 0.4f;
  const float h = k.size * 0.42f * (1 - 0.15f * squash) - (f.hurt ? 2 : 0);
  const Vec2 at{32 + f.lunge, 56 - h};
  c.fillEllipse(at, {w, h}, Paint::of(Color(k.fur.r, k.fur.g, k.fur.b, 0.92f), 0.35f));
  c.fillEllipse(at + Vec2{-w * 0.35f, -h * 0.4f}, {w * 0.2f, h * 0.18f}, Paint::of(Color(1, 1, 1, 0.6f), 0.1f));
  for (const float x : {3.0f, 8.0f}) {
    if (f.hurt) {
      c.line(at + Vec2{x - 1, -2}, at + Vec2{x + 1, 0}, k.eye);
    } else {
      c.fillRect(at.x + x - 1, at.y - 3, 2, 3, k.eye);
    }
  }
}

void bat(PixelCanvas& c, const Creature& k, const Frame& f) {
  const float flap = std::sin(f.phase * 6.2832f * (std::string(f.state) == "idle" ? 1 : 2));
  const Vec2 body{32 + f.lunge, 30 + flap * 2};
  const Paint wing = Paint::of(k.belly, 0.2f);
  for (const float side : {-1.0f, 1.0f})
    c.fillPolygon({body, body + Vec2{side * 16, -8 - flap * 8}, body + Vec2{side * 12, 2 - flap * 3}, body + Vec2{side * 6, 4}}, wing);
  c.fillEllipse(body, {5, 6}, Paint::of(k.fur, 0.25f));
  c.fillPolygon({body + Vec2{-3, -4}, body + Vec2{-1, -5}, body + Vec2{-3, -9}}, Paint::of(k.fur));
  c.fillPolygon({body + Vec2{3, -4}, body + Vec2{1, -5}, body + Vec2{3, -9}}, Paint::of(k.fur));
  c.set(static_cast<int>(body.x + 2), static_cast<int>(body.y - 2), k.eye);
  c.set(static_cast<int>(body.x - 2), static_cast<int>(body.y - 2), k.eye);
}

void ghost(PixelCanvas& c, const Creature& k, const Frame& f) {
  const float sway = std::sin(f.phase * 6.2832f) * 2;
  const Vec2 head{32 + f.lunge, 24 + sway};
  const Color body{k.fur.r, k.fur.g, k.fur.b, 0.8f};
  c.fillPolygon({head + Vec2{-9, 0}, head + Vec2{9, 0}, head + Vec2{6 - sway, 22}, head + Vec2{0, 17}, head + Vec2{-5 - sway, 24}}, Paint::of(body, 0.2f));
  c.fillCircle(head, 9, Paint::of(body, 0.25f));
  c.fillEllipse(head + Vec2{2, -1}, {1.5f, 2.5f}, Paint::of(k.eye, 0.05f));
  c.fillEllipse(head + Vec2{6, -1}, {1.2f, 2.2f}, Paint::of(k.eye, 0.05f));
  if (std::string(f.state) == "atk") c.fillEllipse(head + Vec2{5, 5}, {2, 1.5f + f.lunge * 0.3f}, Paint::of(k.eye, 0.05f));
}

void drawCreature(PixelCanvas& c, const Creature& k, const Frame& f) {
  switch (k.body) {
    case Body::beast: beast(c, k, f); break;
    case Body::slime: slime(c, k, f); break;
    case Body::bat: bat(c, k, f); break;
    case Body::ghost: ghost(c, k, f); break;
  }
  c.outline(Color{0.08f, 0.06f, 0.1f, 1.0f});
}

struct Table {
  std::map<std::string, std::pair<int, int>> ranges;
  std::vector<Frame> frames;
  Table() { frames = frameList(ranges); }
};
const Table& table() {
  static const Table t;
  return t;
}

std::string monsterSheetPath(const std::string& name) { return "MAINSPRITESHEET/Official/Monster/" + name; }

SpriteSheet creatureSheet(const Creature& k) {
  constexpr int kSize = 64;
  const auto& frames = table().frames;
  const int count = static_cast<int>(frames.size());
  const int atlasWidth = kSize * count;
  std::vector<std::uint32_t> atlas(static_cast<size_t>(atlasWidth * kSize));
  PixelCanvas canvas(kSize, kSize);
  for (int n = 0; n < count; ++n) {
    canvas.clear();
    const Frame& f = frames[static_cast<size_t>(n)];
    drawCreature(canvas, k, f);
    if (f.fallen > 0.0f) {  // tip over onto its side by turning the frame's pixels
      PixelCanvas turned(kSize, kSize);
      const float angle = -80.0f * f.fallen;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          const Vec2 from = rotateAbout({x + 0.5f, y + 0.5f}, {32, 56}, -angle);
          turned.set(x, y, canvas.get(static_cast<int>(from.x), static_cast<int>(from.y)));
        }
      canvas = turned;
    }
    canvas.copyInto(atlas, atlasWidth, n * kSize, 0);
  }
  auto texture = std::make_shared<Texture>(atlasWidth, kSize, std::move(atlas));
  SpriteSheet sheet;
  for (int n = 0; n < count; ++n) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::to_string(n);
    sprite->texture = texture;
    sprite->rect = {n * kSize, 0, kSize, kSize};
    sprite->pixelsPerUnit = 32.0f;
    sprite->pivot = {0.5f, 0.3f};
    sheet.push_back(sprite);
  }
  return sheet;
}

}  // namespace

const std::vector<std::string>& monsterNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Creature& k : creatures()) n.push_back(k.name);
    return n;
  }();
  return names;
}

std::string monsterControllerPath(const std::string& monster) { return "MAINANIMATION/OfficialANIM/Animator/Monster/" + monster; }

void registerCreatures(SpriteLibrary& sprites, AnimationLibrary& animations) {
  for (const Creature& k : creatures()) {
    sprites.addGenerator(monsterSheetPath(k.name), [k] { return creatureSheet(k); });
    animations.addControllerGenerator(monsterControllerPath(k.name), [name = std::string(k.name)] {
      const SpriteSheet sheet = SpriteLibrary::shared().loadAll(monsterSheetPath(name));
      auto controller = std::make_shared<AnimatorController>();
      controller->name = name;
      AnimatorLayer layer;
      layer.name = "Base";
      layer.defaultState = "idle";
      struct State {
        const char* state;
        const char* frames;
        float rate;
        bool loop;
      };
      for (const State& s : {State{"idle", "idle", 3, true}, State{"move", "move", 8, true}, State{"atk", "atk", 8, false},
                             State{"hit", "hit", 4, false}, State{"die", "die", 4, false}, State{"died", "die", 4, false}}) {
        const auto [first, count] = table().ranges.at(s.frames);
        auto clip = std::make_shared<AnimationClip>();
        clip->name = s.state;
        clip->frameRate = s.rate;
        clip->loop = s.loop;
        clip->addFrames("", SpriteSheet(sheet.begin() + first, sheet.begin() + first + count));
        if (std::string(s.state) == "atk") clip->addEventAtFrame(1, "triggerOnAtk");
        controller->addClip(clip);
        layer.states.push_back({s.state, s.state});
      }
      controller->layers = {layer};
      return AnimatorControllerPtr(controller);
    });
  }
}

}  // namespace art::ProceduralArt
