/*
 * Draws a layered humanoid in code and builds the animation data that plays it. A table of poses,
 * made once, fixes the frame numbers that the sheets and clips here share. For one part and
 * variant, drawSheet turns each pose into joint positions, paints that part alone and packs the
 * frames into one atlas. Clips then cut runs of frames out of those sheets by pose name, and
 * makeController joins them into layers. registerAll has to put the generators in place before
 * buildRig asks the shared library for a controller. Clips hold variant 0 sprites, and applySheets
 * swaps in the chosen look by frame number.
 */
#include "art/HumanoidArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace art::HumanoidArt {
using namespace engine;
namespace {

constexpr int kAtlasColumns = 8;
// Shared by the sprites of every part, so body, head, hair and sword line up when their objects
// sit at the same position, with no offset per part.
const Vec2 kPivot{0.5f, 0.43f};
// In canvas pixels, two above the standing hip at (32, 40), so a tumbling figure turns about its
// middle and not about its feet.
const Vec2 kSpinCentre{32.0f, 38.0f};
const Color kOutline{0.09f, 0.06f, 0.1f, 1.0f};

// With none, the sword sheet's frame stays blank; hand draws the blade from the front hand, and
// mount lays it flat at a fixed place on the canvas.
enum class Hold { none, hand, mount };

// One frame of the figure. Limb angles are in degrees as limbDirection takes them: 0 hangs down,
// 90 points forward to +x and 180 points up, so negative angles reach behind. The defaults
// describe a relaxed stand, and a pose sets just what differs.
struct Pose {
  // An offset from the standing hip in pixels, with y growing downward, so a positive y lowers the
  // figure. The whole skeleton hangs from the hip, so the feet move with it.
  Vec2 hip{0, 0};
  float lean = 0;
  float head = 0;
  // Upper segment first, lower segment second, for arms and legs alike. Both are absolute, not
  // relative to each other: {40, 60} puts the forearm at 60 degrees, not at 100.
  float armF[2] = {8, 16};
  float armB[2] = {-8, -2};
  float legF[2] = {4, 0};
  float legB[2] = {-4, 0};
  // Turns the finished skeleton about kSpinCentre, after hip, lean and limbs have been applied.
  float spin = 0;
  Hold sword = Hold::none;
  float swordAngle = 180;
  bool eyesClosed = false;
  bool empty = false;  // nothing of the figure (the mount frame)
};

// --- Poses, in frame order ---------------------------------------------

std::vector<Pose> buildPoses(std::map<std::string, FrameRange>& ranges) {
  // The order of the blocks below decides the frame numbers, and adding a frame shifts those after
  // it. That is harmless as long as sheets and clips both come from this table, since clips look
  // poses up by name.
  std::vector<Pose> out;
  // Records where the pose starts and sets its count to zero. It must run before the first add of
  // that name, and a second call for the same name would drop the earlier range.
  auto begin = [&](const std::string& name) { ranges[name] = {static_cast<int>(out.size()), 0}; };
  // Appends a frame and lengthens the named range. A range is just a start and a count, so the
  // frames of one pose have to be added in one unbroken run.
  auto add = [&](const std::string& name, const Pose& pose) {
    out.push_back(pose);
    ++ranges[name].count;
  };
  begin("idle");
  for (int n = 0; n < 4; ++n) {
    Pose p;
    // Frames 2 and 3 sink by one pixel and swing the forearm from 16 to 20 degrees, which gives a
    // slow breathing movement over the four frames.
    p.hip.y = n >= 2 ? 1.0f : 0.0f;
    p.armF[1] = 16 + (n >= 2 ? 4 : 0);
    add("idle", p);
  }
  begin("move");
  for (int n = 0; n < 6; ++n) {
    // Six even steps of one full turn. Frame 6 would equal frame 0, so it is left out and the loop
    // closes without a doubled frame.
    const float phase = n / 6.0f * 6.2831853f;
    Pose p;
    p.lean = 10;
    // Lifts the hip by up to 1.5 pixels as the legs spread and brings it back down as they pass
    // each other, twice in one cycle.
    p.hip.y = -std::fabs(std::sin(phase)) * 1.5f;
    const float f = std::sin(phase), b = std::sin(phase + 3.14159f);
    p.legF[0] = 40 * f;
    // The shin trails the thigh by 5 degrees, or by up to 50 in the half cycle where the cosine is
    // negative. The back leg uses the opposite half. At n = 0 both thighs hang at about 0, with
    // the front shin at -5 and the back shin at -50.
    p.legF[1] = p.legF[0] - (std::cos(phase) < 0 ? 50 * -std::cos(phase) : 5);
    p.legB[0] = 40 * b;
    p.legB[1] = p.legB[0] - (std::cos(phase) > 0 ? 50 * std::cos(phase) : 5);
    // Each arm swings against the leg on its own side, by 35 degrees at most, and the forearm
    // stays 55 degrees ahead of the upper arm so the elbow keeps its bend.
    p.armF[0] = -35 * f;
    p.armF[1] = p.armF[0] + 55;
    p.armB[0] = -35 * b;
    p.armB[1] = p.armB[0] + 55;
    add("move", p);
  }
  begin("jump");
  {
    Pose p;
    p.hip.y = 2;
    p.lean = 5;
    p.armF[0] = 150, p.armF[1] = 165, p.armB[0] = 140, p.armB[1] = 160;
    p.legF[0] = 10, p.legF[1] = -10, p.legB[0] = -10, p.legB[1] = -25;
    add("jump", p);
    // The same Pose object goes on into the second frame, so lean and raised arms carry over from
    // the first and just the hip and legs change.
    p.hip.y = 0;
    p.legF[0] = 65, p.legF[1] = 0, p.legB[0] = -5, p.legB[1] = -30;
    add("jump", p);
  }
  begin("jump2");
  for (int n = 0; n < 4; ++n) {
    Pose p;
    // Quarter turns at 0, 90, 180 and 270 degrees. The tucked limbs are the same in all four
    // frames, so the somersault comes from the spin alone.
    p.spin = n * 90.0f;
    p.hip.y = 3;
    p.lean = 30;
    p.armF[0] = 70, p.armF[1] = 110, p.armB[0] = 60, p.armB[1] = 100;
    p.legF[0] = 85, p.legF[1] = -15, p.legB[0] = 75, p.legB[1] = -25;
    add("jump2", p);
  }
  begin("fall");
  for (int n = 0; n < 2; ++n) {
    Pose p;
    p.armF[0] = 125 + n * 10, p.armF[1] = 150, p.armB[0] = 115 - n * 10, p.armB[1] = 135;
    p.legF[0] = 18, p.legF[1] = -2, p.legB[0] = -15, p.legB[1] = -28;
    add("fall", p);
  }
  begin("crouch");
  {
    Pose p;
    p.hip.y = 7;
    p.lean = 25;
    p.legF[0] = 75, p.legF[1] = -15, p.legB[0] = 60, p.legB[1] = -25;
    p.armF[0] = 40, p.armF[1] = 60, p.armB[0] = 20, p.armB[1] = 40;
    add("crouch", p);
  }
  begin("land");
  for (int n = 0; n < 2; ++n) {
    Pose p;
    p.hip.y = n == 0 ? 5.0f : 2.0f;
    p.lean = n == 0 ? 20.0f : 8.0f;
    p.legF[0] = n == 0 ? 55.0f : 25.0f, p.legF[1] = -10, p.legB[0] = n == 0 ? 40.0f : 10.0f, p.legB[1] = -20;
    p.armF[0] = 60, p.armF[1] = 80, p.armB[0] = -40, p.armB[1] = -20;
    add("land", p);
  }
  begin("hit");
  for (int n = 0; n < 2; ++n) {
    Pose p;
    // The second frame is pushed further back than the first: the hip goes from -1 to -2 and the
    // lean from -18 to -24. With the head's own -12, the head tilts by -30 and then -36 degrees.
    p.hip.x = -1.0f - n;
    p.lean = -18.0f - n * 6;
    p.head = -12;
    p.armF[0] = 55, p.armF[1] = 95, p.armB[0] = 35, p.armB[1] = 75;
    p.legF[0] = 20, p.legF[1] = 5, p.legB[0] = -20, p.legB[1] = -10;
    p.eyesClosed = n == 1;
    add("hit", p);
  }
  begin("cultivate");
  for (int n = 0; n < 2; ++n) {
    Pose p;
    p.hip.y = 12.0f - n;
    // Thighs point almost level forward and shins almost level back, so the feet end up under the
    // hip again. That folds the legs into a seat, with the hip lowered by 11 or 12 pixels.
    p.legF[0] = 84, p.legF[1] = -84, p.legB[0] = 78, p.legB[1] = -78;
    p.armF[0] = 25, p.armF[1] = 80, p.armB[0] = 15, p.armB[1] = 70;
    p.eyesClosed = true;
    add("cultivate", p);
  }
  begin("fly");
  for (int n = 0; n < 2; ++n) {
    Pose p;
    p.hip.y = static_cast<float>(n);
    p.lean = 14;
    p.armF[0] = -45, p.armF[1] = -35, p.armB[0] = -55, p.armB[1] = -45;
    p.legF[0] = 8, p.legF[1] = 2, p.legB[0] = -12, p.legB[1] = -4;
    add("fly", p);
  }
  begin("scroll");
  for (int n = 0; n < 4; ++n) {
    Pose p;
    p.spin = n * 90.0f;
    p.hip.y = 6;
    p.lean = 45;
    p.head = 20;
    p.armF[0] = 80, p.armF[1] = 130, p.armB[0] = 70, p.armB[1] = 120;
    p.legF[0] = 100, p.legF[1] = -30, p.legB[0] = 95, p.legB[1] = -35;
    add("scroll", p);
  }
  // Attacks: the front hand holds the sword at `swordAngle`.
  struct Swing {
    // Filled by position in the attack lists below: upper arm, forearm, blade angle, lean, then
    // hip offset. Changing the order of these fields would silently change the meaning of those
    // numbers.
    float upper, lower, sword, lean;
    Vec2 hip;
  };
  // Builds a whole attack pose, one frame per Swing. The back arm and both legs are the same in
  // every frame; the separate leg track can replace these legs while the attack plays.
  auto attack = [&](const std::string& name, std::initializer_list<Swing> swings) {
    begin(name);
    for (const Swing& s : swings) {
      Pose p;
      p.armF[0] = s.upper, p.armF[1] = s.lower;
      p.armB[0] = -20, p.armB[1] = 10;
      p.lean = s.lean;
      p.hip = s.hip;
      p.legF[0] = 30, p.legF[1] = 0, p.legB[0] = -30, p.legB[1] = -10;
      p.sword = Hold::hand;
      p.swordAngle = s.sword;
      add(name, p);
    }
  };
  // The blade goes from 210 (up and behind) through 95 (about level in front) to 40 (low in front)
  // and recovers to 140. The hip moves up to 2 pixels forward with the cut and back to 1.
  attack("atk0", {{-60, -100, 210, -5, {0, 0}}, {80, 90, 95, 15, {1, 0}}, {125, 140, 40, 20, {2, 0}}, {60, 80, 140, 5, {1, 0}}});
  attack("atk1", {{170, 180, 195, -8, {0, -1}}, {120, 110, 130, 10, {1, 0}}, {70, 60, 55, 25, {2, 1}}, {40, 50, 30, 15, {2, 1}}});
  attack("atk2", {{-40, 60, 92, 0, {-1, 0}}, {80, 90, 90, 20, {3, 1}}, {90, 90, 90, 25, {5, 1}}, {40, 70, 110, 10, {2, 0}}});
  attack("atk3", {{20, 20, 10, 10, {0, 1}}, {90, 100, 120, 5, {1, 0}}, {160, 170, 175, -10, {1, -3}}, {120, 130, 150, 0, {1, -1}}});
  attack("atk4", {{100, 100, 90, -10, {0, 0}}, {-100, -100, -90, 10, {0, 0}}, {100, 100, 80, 15, {2, 0}}, {60, 80, 125, 5, {1, 0}}});
  begin("atk10");
  for (int n = 0; n < 3; ++n) {
    Pose p;
    // Frame 0 draws the arm back to -30; frames 1 and 2 thrust it forward at 92 and 89 degrees.
    // The pose leaves the sword at none, so its frames in the sword sheet are blank.
    p.armF[0] = n == 0 ? -30.0f : 95.0f - n * 3, p.armF[1] = n == 0 ? 20.0f : 95.0f;
    p.armB[0] = n == 0 ? 20.0f : 60.0f, p.armB[1] = n == 0 ? 40.0f : 85.0f;
    p.lean = n == 0 ? -5.0f : 12.0f;
    p.legF[0] = 25, p.legF[1] = 0, p.legB[0] = -25, p.legB[1] = -8;
    add("atk10", p);
  }
  begin("die");
  {
    Pose p;
    p.lean = -40, p.hip.y = 5, p.head = -15;
    p.armF[0] = 100, p.armF[1] = 140, p.armB[0] = 80, p.armB[1] = 120;
    p.legF[0] = 30, p.legF[1] = 10, p.legB[0] = 10, p.legB[1] = -10;
    p.eyesClosed = true;
    add("die", p);
    Pose lying;
    // The hip offset is applied before the spin. The hip starts at (26, 54), and a turn of -90
    // degrees about (32, 38) takes it to (48, 44), with the head pointing toward -x. A change to
    // the offset therefore moves the body along the other axis on screen.
    lying.spin = -90, lying.hip = {-6, 14};
    lying.armF[0] = 150, lying.armF[1] = 170, lying.armB[0] = 30, lying.armB[1] = 10;
    lying.eyesClosed = true;
    add("die", lying);
  }
  begin("legatk");
  for (int n = 0; n < 2; ++n) {
    Pose p;
    // Arms and torso keep the Pose defaults here, because the clips made from this pose feed just
    // the leg track.
    p.legF[0] = 40.0f + n * 5, p.legF[1] = 0, p.legB[0] = -35.0f - n * 5, p.legB[1] = -12;
    add("legatk", p);
  }
  begin("legatkfly");
  for (int n = 0; n < 2; ++n) {
    Pose p;
    p.legF[0] = 70.0f - n * 10, p.legF[1] = 0, p.legB[0] = 25, p.legB[1] = -35.0f + n * 5;
    add("legatkfly", p);
  }
  begin("mount");
  {
    Pose p;
    // Blank in the figure's sheets and a flat blade in the sword sheet. The blank frames still
    // take their place, so a frame number means the same pose in every sheet.
    p.empty = true;
    p.sword = Hold::mount;
    add("mount", p);
  }
  begin("show");
  for (int n = 0; n < 2; ++n) {
    Pose p;
    p.hip.y = static_cast<float>(n);
    p.armF[0] = 45, p.armF[1] = 100, p.armB[0] = 35, p.armB[1] = 95;
    p.legF[0] = 8, p.legF[1] = 2, p.legB[0] = -8, p.legB[1] = -2;
    add("show", p);
  }
  // A combo finisher's wind-up (the sword drawn back over the shoulder) and
  // its recovery; neither strikes.
  attack("atkready", {{150, 170, 200, -12, {0, 1}}, {165, 185, 215, -15, {-1, 2}}});
  attack("atkrest", {{70, 90, 120, 5, {1, 0}}, {45, 70, 100, 2, {0, 0}}});
  return out;
}

// Keeps the ranges and the frames they index together, filled by one buildPoses run so that they
// cannot disagree.
struct PoseTable {
  std::map<std::string, FrameRange> ranges;
  std::vector<Pose> poses;
  PoseTable() { poses = buildPoses(ranges); }
};

// Built on first use and kept until the program ends, so the references that poses() hands out
// stay valid. Nothing here changes it after that.
const PoseTable& table() {
  static const PoseTable t;
  return t;
}

// --- Skeleton -----------------------------------------------------------

struct Skeleton {
  // Joint positions in canvas pixels, F for the front limb and B for the back one. The part
  // drawers read them instead of redoing the pose's angles, which keeps separately painted sheets
  // in register.
  Vec2 hip, neck, shoulder, head;
  float headAngle = 0;  // screen degrees, clockwise
  Vec2 elbowF, handF, elbowB, handB, kneeF, footF, kneeB, footB;
  Vec2 forward{1, 0};  // the figure's forward after the spin
  Vec2 down{0, 1};
  float spin = 0;
};

// Walks outward from the hip, adding one segment at a time. For an upright male with no offset the
// hip is (32, 40), the neck (32, 29), the shoulder (32, 31.5) and the head centre (32, 21.5).
Skeleton skeletonOf(const Pose& p, bool male) {
  Skeleton s;
  // The female torso is half a pixel shorter, so neck, head and arms sit that much lower while the
  // legs stay the same.
  const float torso = male ? 11.0f : 10.5f;
  const float upperArm = 6.5f, lowerArm = 6.5f, thigh = 8.0f, shin = 8.0f;
  s.hip = Vec2{32.0f, 40.0f} + p.hip;
  const Vec2 up = limbDirection(180.0f - p.lean);  // lean forward tips the neck to +x
  s.neck = s.hip + up * torso;
  s.shoulder = s.neck - up * 2.5f;
  s.head = s.neck + limbDirection(180.0f - p.lean - p.head) * 7.5f;
  s.headAngle = p.lean + p.head;
  s.elbowF = s.shoulder + limbDirection(p.armF[0]) * upperArm;
  s.handF = s.elbowF + limbDirection(p.armF[1]) * lowerArm;
  // The back arm starts one pixel behind the shoulder, and the legs start one pixel to either side
  // of the hip. drawArm and drawLeg repeat these offsets along `forward`, so a change here needs
  // the same change there.
  s.elbowB = s.shoulder + Vec2{-1, 0} + limbDirection(p.armB[0]) * upperArm;
  s.handB = s.elbowB + limbDirection(p.armB[1]) * lowerArm;
  s.kneeF = s.hip + Vec2{1, 0} + limbDirection(p.legF[0]) * thigh;
  s.footF = s.kneeF + limbDirection(p.legF[1]) * shin;
  s.kneeB = s.hip + Vec2{-1, 0} + limbDirection(p.legB[0]) * thigh;
  s.footB = s.kneeB + limbDirection(p.legB[1]) * shin;
  if (p.spin != 0.0f) {
    // Lists all twelve joints of the Skeleton. A joint added to the struct must be added here too,
    // or it would stay behind when the figure tumbles.
    for (Vec2* v : {&s.hip, &s.neck, &s.shoulder, &s.head, &s.elbowF, &s.handF, &s.elbowB, &s.handB, &s.kneeF,
                    &s.footF, &s.kneeB, &s.footB})
      *v = rotateAbout(*v, kSpinCentre, p.spin);
    s.headAngle += p.spin;
    // Directions are turned about the origin, not about kSpinCentre, so that they stay unit
    // vectors. They follow the spin but not the lean, so boots keep pointing level when the torso
    // tips.
    s.forward = rotateAbout({1, 0}, {0, 0}, p.spin);
    s.down = rotateAbout({0, 1}, {0, 0}, p.spin);
    s.spin = p.spin;
  }
  return s;
}

// Head-local point (x forward, y down) to the canvas.
Vec2 onHead(const Skeleton& s, float x, float y) { return rotateAbout(s.head + Vec2{x, y}, s.head, s.headAngle); }

// --- Palettes -----------------------------------------------------------

const Color kSkin = Color::fromBytes(242, 200, 160);
const Color kSkinShade = Color::fromBytes(214, 160, 122);

struct Outfit {
  Color robe, trim, sash, pants, boots;
};

Outfit outfitOf(int tier, bool male) {
  static const Outfit male_[kClothTiers] = {
      {Color::fromBytes(150, 120, 88), Color::fromBytes(110, 86, 62), Color::fromBytes(96, 70, 50), Color::fromBytes(96, 88, 80), Color::fromBytes(70, 52, 40)},
      {Color::fromBytes(70, 110, 170), Color::fromBytes(230, 230, 235), Color::fromBytes(40, 60, 110), Color::fromBytes(55, 65, 90), Color::fromBytes(40, 40, 55)},
      {Color::fromBytes(60, 140, 96), Color::fromBytes(225, 210, 150), Color::fromBytes(140, 50, 40), Color::fromBytes(50, 80, 64), Color::fromBytes(50, 42, 38)},
      {Color::fromBytes(238, 238, 242), Color::fromBytes(210, 170, 60), Color::fromBytes(70, 120, 190), Color::fromBytes(200, 205, 215), Color::fromBytes(90, 90, 110)},
      {Color::fromBytes(120, 40, 140), Color::fromBytes(240, 200, 70), Color::fromBytes(190, 40, 50), Color::fromBytes(60, 30, 70), Color::fromBytes(40, 25, 45)}};
  static const Outfit female_[kClothTiers] = {
      {Color::fromBytes(190, 160, 130), Color::fromBytes(140, 100, 80), Color::fromBytes(150, 80, 70), Color::fromBytes(150, 120, 100), Color::fromBytes(100, 70, 55)},
      {Color::fromBytes(120, 170, 220), Color::fromBytes(245, 245, 250), Color::fromBytes(60, 90, 150), Color::fromBytes(90, 130, 190), Color::fromBytes(60, 60, 80)},
      {Color::fromBytes(230, 140, 170), Color::fromBytes(250, 230, 200), Color::fromBytes(120, 60, 120), Color::fromBytes(200, 110, 150), Color::fromBytes(90, 60, 70)},
      {Color::fromBytes(245, 245, 248), Color::fromBytes(120, 200, 220), Color::fromBytes(210, 170, 60), Color::fromBytes(220, 230, 240), Color::fromBytes(120, 130, 150)},
      {Color::fromBytes(200, 40, 60), Color::fromBytes(250, 210, 80), Color::fromBytes(60, 20, 40), Color::fromBytes(150, 30, 50), Color::fromBytes(50, 20, 30)}};
  // Tiers outside the table fall back to the nearest end: -1 gives the first outfit and a large
  // number the last. Raising kClothTiers needs a new row in both tables, as rows left out would
  // get default colours.
  const int t = std::clamp(tier, 0, kClothTiers - 1);
  return male ? male_[t] : female_[t];
}

Color hairColorOf(int style, bool male) {
  static const Color male_[kFaceVariants] = {Color::fromBytes(30, 26, 32), Color::fromBytes(70, 46, 32), Color::fromBytes(40, 36, 60),
                                             Color::fromBytes(210, 210, 220), Color::fromBytes(120, 60, 40)};
  static const Color female_[kFaceVariants] = {Color::fromBytes(34, 28, 36), Color::fromBytes(110, 66, 40), Color::fromBytes(60, 40, 70),
                                               Color::fromBytes(225, 225, 235), Color::fromBytes(150, 50, 60)};
  // Clamped like the outfit tier, so hair drawn by the fallback branch in drawHair still gets a
  // colour from the table.
  const int s = std::clamp(style, 0, kFaceVariants - 1);
  return male ? male_[s] : female_[s];
}

// --- Parts --------------------------------------------------------------

void drawLeg(PixelCanvas& c, const Skeleton& s, const Pose& pose, const Outfit& o, bool male, bool front) {
  const Vec2 knee = front ? s.kneeF : s.kneeB;
  const Vec2 foot = front ? s.footF : s.footB;
  // Matches the one-pixel offset that skeletonOf gave the thigh. Going along `forward` keeps the
  // top of the leg joined to it when the figure is spun.
  const Vec2 top = s.hip + s.forward * (front ? 1.0f : -1.0f);
  // The far leg is painted at 80 percent brightness, so the two legs can be told apart where they
  // cross.
  const float k = front ? 1.0f : 0.8f;
  c.fillTaper(top, knee, 3.0f, 2.4f, Paint::of(scaled(o.pants, k)));
  c.fillTaper(knee, foot, 2.3f, 2.0f, Paint::of(scaled(o.pants, k)));
  // The boot points along the figure's forward.
  c.fillEllipse(foot + s.forward * 1.2f + s.down * 0.6f, {3.0f, 1.8f}, Paint::of(scaled(o.boots, k)));
  (void)pose;
  (void)male;
}

// Back leg first, then the front one over it, and the skirt last so that it hides the tops of both
// thighs.
void drawLegs(PixelCanvas& c, const Skeleton& s, const Pose& pose, const Outfit& o, bool male) {
  drawLeg(c, s, pose, o, male, false);
  drawLeg(c, s, pose, o, male, true);
  if (!male) {
    // A skirt over the thighs, spreading with the knees.
    const Vec2 side = s.forward * 5.0f;
    // The lower corners come from the two knees, so the cloth widens with the stride. It ends two
    // pixels past the knees and leaves the shins showing.
    c.fillPolygon({s.hip - side - s.down * 1.5f, s.hip + side - s.down * 1.5f, s.kneeF + s.forward * 3.0f + s.down * 2.0f,
                   s.kneeB - s.forward * 3.0f + s.down * 2.0f},
                  Paint::of(o.pants));
  }
}

void drawArm(PixelCanvas& c, const Skeleton& s, const Outfit& o, bool front) {
  // The back arm hangs one pixel behind the front one, as in skeletonOf, and the shift follows the
  // spin.
  const Vec2 shoulder = front ? s.shoulder : s.shoulder - s.forward;
  const Vec2 elbow = front ? s.elbowF : s.elbowB;
  const Vec2 hand = front ? s.handF : s.handB;
  const float k = front ? 1.0f : 0.78f;
  c.fillTaper(shoulder, elbow, 2.6f, 2.3f, Paint::of(scaled(o.robe, k)));
  c.fillTaper(elbow, hand, 2.3f, 2.8f, Paint::of(scaled(o.robe, k)));  // wide sleeve
  // The hand sits just beyond the end of the sleeve, along the forearm. It is drawn last so that
  // the wide cuff does not cover it.
  c.fillCircle(hand + (hand - elbow).normalized() * 0.8f, 1.7f, Paint::of(scaled(kSkin, k)));
}

void drawBody(PixelCanvas& c, const Skeleton& s, const Outfit& o, bool male) {
  // The far arm goes down before the torso and the near arm after it. Both belong to the body
  // sheet, so this order alone sets which one passes in front.
  drawArm(c, s, o, false);
  // Taken from the joints and not from the pose, so the tunic, sash and collar follow both lean
  // and spin without further sums.
  const Vec2 up = (s.neck - s.hip).normalized();
  const Vec2 across{-up.y, up.x};  // points backward when upright, facing right
  // The tunic below the belt.
  const float flare = male ? 5.5f : 4.5f;
  c.fillPolygon({s.hip + across * 4.5f, s.hip - across * 4.5f, s.hip - up * 5.0f - across * flare,
                 s.hip - up * 5.0f + across * flare},
                Paint::of(o.robe));
  c.fillTaper(s.hip, s.neck - up * 3.5f, male ? 4.8f : 4.0f, male ? 4.8f : 4.3f, Paint::of(o.robe));
  if (!male) c.fillCircle(s.hip + up * 6.5f - across * 2.0f, 2.2f, Paint::of(o.robe));  // bust line
  // Sash and the crossed collar.
  c.fillTaper(s.hip + up * 1.0f + across * 4.6f, s.hip + up * 1.0f - across * 4.6f, 1.3f, 1.3f, Paint::of(o.sash));
  c.line(s.neck - up * 3.0f - across * 2.5f, s.hip + up * 4.5f - across * 0.5f, o.trim);
  c.line(s.neck - up * 3.0f - across * 1.5f, s.hip + up * 4.5f - across * 0.0f, o.trim);
  drawArm(c, s, o, true);
}

void drawHead(PixelCanvas& c, const Skeleton& s) {
  // The neck comes first, in the darker skin tone, and the skull is painted over its upper end,
  // which leaves a shaded stub under the chin.
  c.fillCapsule(s.neck, s.head, 2.0f, Paint::of(kSkinShade));
  c.fillEllipse(s.head, {7.0f, 7.2f}, Paint::of(kSkin, 0.15f));
  c.fillCircle(onHead(s, -2.5f, 0.5f), 1.5f, Paint::of(kSkinShade));  // ear
  c.set(static_cast<int>(onHead(s, 6.4f, 1.8f).x), static_cast<int>(onHead(s, 6.4f, 1.8f).y), kSkinShade);  // nose
}

// Works in single pixels placed in head-local coordinates, so the face tilts with the head. The
// mouth belongs to this sheet as well and is drawn whether the eyes are open or closed.
void drawEyes(PixelCanvas& c, const Skeleton& s, const Pose& pose, int style, bool male) {
  const Color dark = Color::fromBytes(30, 24, 36);
  const Color iris = style == 2 ? Color::fromBytes(60, 110, 190) : style == 4 ? Color::fromBytes(150, 60, 40) : dark;
  auto px = [&](float x, float y, Color col) {
    // Rounds down and does not truncate, so a point just left of or above the canvas stays outside
    // it and does not land on pixel 0.
    const Vec2 p = onHead(s, x, y);
    c.set(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), col);
  };
  const float eyes[2] = {1.5f, 4.8f};  // near and far eye, head-local x
  for (const float x : eyes) {
    // Closed eyes and style 3 share the same flat slit. Style 3 while open adds dark pixels on the
    // row above, so a blink still shows. The `continue` also skips the lashes for both cases.
    if (pose.eyesClosed || style == 3) {
      px(x - 0.5f, 0.5f, dark), px(x + 0.5f, 0.5f, dark), px(x + 1.2f, 0.0f, style == 3 && !pose.eyesClosed ? dark : Color::clear());
      if (style == 3 && !pose.eyesClosed) px(x, 0.0f, dark);
      continue;
    }
    switch (style) {
      case 0:  // plain dots
        px(x, 0.0f, dark), px(x, 1.0f, dark);
        break;
      case 1:  // narrow, stern, with brows
        px(x - 0.5f, 0.5f, dark), px(x + 0.5f, 0.5f, dark);
        px(x - 1.0f, -1.5f, dark), px(x + 0.0f, -1.8f, dark), px(x + 1.0f, -1.4f, dark);
        break;
      case 2:  // big and bright
      case 4:
        px(x, -0.6f, dark), px(x + 1.0f, -0.6f, dark);
        px(x, 0.4f, iris), px(x + 1.0f, 0.4f, iris), px(x, 1.4f, iris), px(x + 1.0f, 1.4f, dark);
        // Must come after the iris: it overwrites the iris pixel just set at the same spot with a
        // highlight.
        px(x + 1.0f, 0.4f, Color::white());
        break;
      default: break;
    }
    // Reached just for open eyes in styles other than 3, and drawn once for the near eye and once
    // for the far one.
    if (!male) px(x + 1.4f, -0.9f, dark);  // lashes
  }
  // Mouth, and a blush for the bright styles.
  px(4.2f, 4.0f, Color::fromBytes(170, 80, 80));
  px(5.0f, 4.0f, Color::fromBytes(170, 80, 80));
  if (style == 2 || style == 4) px(0.5f, 2.5f, Color::fromBytes(240, 150, 150));
}

// Hair that covers the crown and the back of the head, from the fringe round.
std::vector<Vec2> hairCap(const Skeleton& s, float fringe, float nape, float r) {
  // Angles start at the face's forward direction and go up over the crown: 0 is the front, 90 the
  // top and 180 the back of the head. With fringe 25, nape 215 and radius 7.6 the arc runs from
  // about (6.9, -3.2) to (-6.2, 4.4).
  std::vector<Vec2> points;
  for (int n = 0; n <= 12; ++n) {
    const float angle = (fringe + (nape - fringe) * n / 12.0f) * kDegToRad;
    points.push_back(onHead(s, std::cos(angle) * r, -std::sin(angle) * r));
  }
  // Two points inside the head close the shape. They pull the edge in behind the face, so the hair
  // frames it and does not cover it.
  points.push_back(onHead(s, -2.0f, 1.0f));
  points.push_back(onHead(s, 3.0f, -2.8f));
  return points;
}

// Each style is the cap plus its own extras. `back` is the same hair at 85 percent brightness, for
// strands that hang behind. The default branch takes style 4 and also values outside the range.
void drawHair(PixelCanvas& c, const Skeleton& s, int style, bool male) {
  const Paint hair = Paint::of(hairColorOf(style, male), 0.25f);
  const Paint back = Paint::of(scaled(hairColorOf(style, male), 0.85f), 0.25f);
  // The radius of 7.6 is a little more than the skull's 7.0 by 7.2, so no rim of skin shows around
  // the hair.
  auto cap = [&](float fringe, float nape) { c.fillPolygon(hairCap(s, fringe, nape, 7.6f), hair); };
  if (male) {
    switch (style) {
      case 0:  // topknot
        cap(25, 215);
        c.fillCircle(onHead(s, -1.0f, -8.5f), 3.0f, hair);
        break;
      case 1:  // short and spiky
        cap(28, 210);
        for (int n = 0; n < 4; ++n) {
          // Spikes stand at -4.0, -1.2, 1.6 and 4.4. Each base is 3.6 wide, more than the 2.8
          // between them, so they overlap without gaps, and the tips lean 1.5 pixels back.
          const float x = -4.0f + n * 2.8f;
          c.fillPolygon({onHead(s, x - 1.8f, -5.5f), onHead(s, x + 1.8f, -5.5f), onHead(s, x - 1.5f, -10.0f)}, hair);
        }
        break;
      case 2:  // ponytail
        cap(25, 220);
        c.fillTaper(onHead(s, -6.0f, -2.0f), onHead(s, -11.0f, 9.0f), 2.6f, 1.4f, back);
        break;
      case 3:  // long and loose
        // The loose hair goes down first so that the cap, drawn next, covers its upper edge.
        c.fillPolygon({onHead(s, -6.5f, -3.0f), onHead(s, -1.0f, 0.0f), onHead(s, -3.0f, 15.0f), onHead(s, -10.0f, 13.0f)}, back);
        cap(10, 225);
        break;
      default:  // shaved sides and a crest
        cap(30, 190);
        c.fillTaper(onHead(s, 3.0f, -7.0f), onHead(s, -5.0f, -6.0f), 2.0f, 1.2f, hair);
        break;
    }
    return;
  }
  switch (style) {
    case 0:  // long and straight
      c.fillPolygon({onHead(s, -6.8f, -3.0f), onHead(s, 0.0f, 1.0f), onHead(s, -1.0f, 17.0f), onHead(s, -9.0f, 16.0f)}, back);
      cap(5, 230);
      break;
    case 1:  // twin buns
      cap(10, 215);
      c.fillCircle(onHead(s, -5.0f, -6.5f), 3.2f, hair);
      c.fillCircle(onHead(s, 2.5f, -7.8f), 3.0f, hair);
      break;
    case 2:  // high ponytail
      cap(10, 220);
      c.fillCircle(onHead(s, -3.0f, -7.0f), 2.2f, hair);
      c.fillTaper(onHead(s, -4.0f, -7.5f), onHead(s, -11.0f, 10.0f), 2.6f, 1.0f, back);
      break;
    case 3:  // short bob
      c.fillPolygon({onHead(s, -7.2f, -2.0f), onHead(s, 2.0f, 0.0f), onHead(s, 1.0f, 6.5f), onHead(s, -7.0f, 6.0f)}, back);
      cap(0, 230);
      break;
    default:  // long braid
      cap(10, 220);
      c.fillTaper(onHead(s, -5.5f, 2.0f), onHead(s, -7.0f, 17.0f), 2.0f, 1.4f, back);
      for (int n = 0; n < 4; ++n) c.line(onHead(s, -7.0f, 5.0f + n * 3.0f), onHead(s, -5.0f, 6.0f + n * 3.0f), scaled(hairColorOf(style, male), 0.6f));
      break;
  }
}

// Coordinates are head-local, so an accessory tilts and spins with the head. Styles without a case
// of their own, negative ones included, fall to the circlet in the default branch.
void drawAccessory(PixelCanvas& c, const Skeleton& s, int style, bool male) {
  const Paint gold = Paint::of(Color::fromBytes(235, 190, 70));
  switch (style) {
    // Leaves the canvas blank. The sheet still gets its full number of frames, so the slot
    // animates like the others with nothing to see.
    case 0: return;  // none
    case 1:
      if (male) {  // red headband with ties flying back
        c.fillTaper(onHead(s, 6.4f, -3.2f), onHead(s, -6.6f, -3.8f), 0.8f, 0.8f, Paint::of(Color::fromBytes(200, 40, 40)));
        c.fillTaper(onHead(s, -6.5f, -3.5f), onHead(s, -12.0f, -1.0f), 1.0f, 0.6f, Paint::of(Color::fromBytes(180, 30, 30)));
      } else {  // a flower over the ear
        c.fillCircle(onHead(s, -2.0f, -5.0f), 2.2f, Paint::of(Color::fromBytes(245, 120, 160)));
        c.fillCircle(onHead(s, -2.0f, -5.0f), 0.9f, Paint::of(Color::fromBytes(250, 230, 120)));
      }
      return;
    case 2:  // jade hairpin
      c.fillTaper(onHead(s, 2.0f, -9.5f), onHead(s, -5.0f, -6.0f), 0.8f, 0.8f, Paint::of(Color::fromBytes(90, 200, 140)));
      if (!male) {
        c.line(onHead(s, -4.5f, -6.0f), onHead(s, -4.5f, -2.0f), Color::fromBytes(235, 190, 70));
        c.fillCircle(onHead(s, -4.5f, -1.5f), 0.9f, Paint::of(Color::fromBytes(200, 60, 80)));
      }
      return;
    case 3:  // a wide conical hat
      c.fillPolygon({onHead(s, -12.0f, -4.0f), onHead(s, 12.0f, -4.0f), onHead(s, 0.0f, -12.0f)}, Paint::of(Color::fromBytes(210, 180, 110)));
      c.line(onHead(s, -11.0f, -4.0f), onHead(s, 11.0f, -4.0f), Color::fromBytes(150, 120, 70));
      if (!male)
        for (int n = 0; n < 5; ++n) c.line(onHead(s, -10.0f + n * 5.0f, -3.5f), onHead(s, -10.5f + n * 5.0f, 4.0f), Color(1, 1, 1, 0.45f));
      return;
    default:  // gold circlet with a gem
      c.fillTaper(onHead(s, 6.6f, -3.8f), onHead(s, -6.6f, -4.5f), 0.9f, 0.9f, gold);
      c.fillCircle(onHead(s, 6.0f, -4.2f), 1.2f, Paint::of(male ? Color::fromBytes(60, 140, 230) : Color::fromBytes(220, 50, 90)));
      if (!male) c.fillCircle(onHead(s, -2.0f, 3.0f), 0.9f, gold);  // earring
      return;
  }
}

// Length is in canvas pixels before scaling, measured from the guard to the tip.
struct Blade {
  Color steel, guard, grip;
  float length;
  bool tassel;
};

Blade bladeOf(int tier) {
  static const Blade blades[kClothTiers] = {
      {Color::fromBytes(170, 175, 185), Color::fromBytes(100, 80, 60), Color::fromBytes(80, 50, 40), 15, false},
      {Color::fromBytes(205, 150, 90), Color::fromBytes(150, 100, 50), Color::fromBytes(60, 40, 30), 16, false},
      {Color::fromBytes(120, 215, 170), Color::fromBytes(60, 120, 90), Color::fromBytes(40, 60, 50), 17, true},
      {Color::fromBytes(200, 225, 255), Color::fromBytes(120, 150, 220), Color::fromBytes(50, 60, 110), 18, true},
      {Color::fromBytes(255, 220, 110), Color::fromBytes(200, 60, 50), Color::fromBytes(120, 30, 30), 19, true}};
  return blades[std::clamp(tier, 0, kClothTiers - 1)];
}

// Lays the sword out along `dir`, which must have length one, since the offsets are multiplied
// straight onto it. The guard sits 2 pixels beyond the grip point and the handle reaches 3 behind
// it, both times `scale`.
void drawSwordAt(PixelCanvas& c, Vec2 grip, Vec2 dir, const Blade& b, float scale) {
  const Vec2 across{-dir.y, dir.x};
  const Vec2 base = grip + dir * (2.0f * scale);
  // For tier 0 at scale 1 the tip is 15 + 2 = 17 pixels from the hand. For tier 4 at the mount's
  // 1.6 it is 21 * 1.6 = 33.6 pixels, which from x = 17.5 reaches about x = 51.
  const Vec2 tip = grip + dir * ((b.length + 2.0f) * scale);
  c.fillPolygon({base + across * (1.3f * scale), tip - dir * (2.0f * scale) + across * (0.9f * scale), tip,
                 tip - dir * (2.0f * scale) - across * (0.9f * scale), base - across * (1.3f * scale)},
                Paint::of(b.steel, 0.35f));
  c.line(base, tip - dir * 2.0f, scaled(b.steel, 1.2f));
  c.fillTaper(base + across * (3.0f * scale), base - across * (3.0f * scale), 0.9f * scale, 0.9f * scale, Paint::of(b.guard));
  c.fillTaper(grip - dir * (3.0f * scale), base, 1.0f * scale, 1.0f * scale, Paint::of(b.grip));
  if (b.tassel) c.fillTaper(grip - dir * (3.0f * scale), grip - dir * (3.0f * scale) + Vec2{-1.5f, 4.0f} * scale, 0.9f, 0.4f, Paint::of(Color::fromBytes(210, 40, 40)));
}

// The held blade hangs from the front hand of the skeleton, while the mounted one ignores the
// skeleton. In poses that hold nothing this draws nothing, which is what keeps those frames of the
// sword sheet blank.
void drawSword(PixelCanvas& c, const Skeleton& s, const Pose& pose, int tier) {
  const Blade blade = bladeOf(tier);
  if (pose.sword == Hold::hand) {
    // swordAngle is given for an unspun figure, so the spin has to be added here for the blade to
    // turn with the hand.
    const Vec2 dir = rotateAbout(limbDirection(pose.swordAngle), {0, 0}, s.spin);
    drawSwordAt(c, s.handF, dir, blade, 1.0f);
  } else if (pose.sword == Hold::mount) {
    // Laid flat under the feet to ride on, pointing forward.
    drawSwordAt(c, {17.5f, 60.0f}, {1, 0}, blade, 1.6f);
  }
}

// Draws one part of one pose. The skeleton is worked out afresh for each part from the same pose
// and sex, so parts from different sheets still meet at the joints.
void drawPart(PixelCanvas& c, const Pose& pose, bool male, Part part, int variant) {
  // Lets the sword through in the empty frame because that is where the flat blade to ride on is
  // drawn.
  if (pose.empty && part != Part::sword) return;
  const Skeleton s = skeletonOf(pose, male);
  switch (part) {
    case Part::leg: drawLegs(c, s, pose, outfitOf(variant, male), male); break;
    case Part::body: drawBody(c, s, outfitOf(variant, male), male); break;
    case Part::head: drawHead(c, s); break;
    case Part::eyes: drawEyes(c, s, pose, variant, male); return;  // no outline on the face
    case Part::hair: drawHair(c, s, variant, male); break;
    case Part::accessory: drawAccessory(c, s, variant, male); break;
    case Part::sword: drawSword(c, s, pose, variant); break;
  }
  // Runs after the part is complete, so the dark edge follows its final shape. Each part gets its
  // own edge, which also separates the layers once they are stacked.
  c.outline(kOutline);
}

// The last piece of a sheet's path. The face names end in a letter because sheetPath adds the
// variant number straight after it, as in "Hair/h2".
const char* partName(Part part) {
  switch (part) {
    case Part::body: return "body";
    case Part::leg: return "leg";
    case Part::sword: return "sword";
    case Part::head: return "head";
    case Part::eyes: return "Eyes/e";
    case Part::hair: return "Hair/h";
    case Part::accessory: return "Aces/a";
  }
  return "";
}

// --- Clips and controllers ------------------------------------------------

SpriteSheet frames(const SpriteSheet& sheet, const std::string& pose) {
  // An unknown pose name throws std::out_of_range here. The sheet has to hold the full set of
  // frames in table order, as drawSheet makes it, for the numbers to match.
  const FrameRange range = poses().at(pose);
  SpriteSheet out;
  for (int n = 0; n < range.count; ++n) out.push_back(sheet.at(static_cast<size_t>(range.first + n)));
  return out;
}

struct Sheets {
  SpriteSheet body, leg, sword, head, eyes, hair, acess;
};

// Clips are built from variant 0 of every part. They only need the right frame numbers, since
// applySheets exchanges the sprites for the chosen variant.
Sheets defaultSheets(bool male) {
  SpriteLibrary& library = SpriteLibrary::shared();
  return {library.loadAll(sheetPath(male, Part::body, 0)),   library.loadAll(sheetPath(male, Part::leg, 0)),
          library.loadAll(sheetPath(male, Part::sword, 0)),  library.loadAll(sheetPath(male, Part::head, 0)),
          library.loadAll(sheetPath(male, Part::eyes, 0)),   library.loadAll(sheetPath(male, Part::hair, 0)),
          library.loadAll(sheetPath(male, Part::accessory, 0))};
}

// One key at time 0 with no sprite empties the slot for the whole clip. applySheets skips a slot
// without a sprite, so it stays hidden there too.
void hideTrack(AnimationClip& clip, const std::string& path) { clip.spriteTracks.push_back({path, {{0.0f, nullptr}}}); }

// A clip of the figure (not the sword) in a pose.
std::shared_ptr<AnimationClip> figureClip(const Sheets& sh, const std::string& name, const std::string& pose, float rate,
                                          bool loop, bool withLeg, bool hideSword) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->frameRate = rate;
  clip->loop = loop;
  // Five tracks cut from the same pose at the same rate, so the layers change frame together.
  for (const auto& [path, sheet] :
       std::vector<std::pair<std::string, const SpriteSheet*>>{{"body", &sh.body}, {"head", &sh.head}, {"eyes", &sh.eyes},
                                                               {"hair", &sh.hair}, {"acess", &sh.acess}})
    clip->addFrames(path, frames(*sheet, pose));
  // Attack clips pass false for the legs and leave them to another layer or clip, so the legs can
  // move independently of the strike.
  if (withLeg) clip->addFrames("leg", frames(sh.leg, pose));
  if (hideSword) hideTrack(*clip, "sword");
  return clip;
}

// The single-track counterpart of figureClip, for slots animated by themselves. `path` is the
// child object to drive and need not match the sheet: the mount slot plays frames of the sword
// sheet.
std::shared_ptr<AnimationClip> partClip(const SpriteSheet& sheet, const std::string& path, const std::string& name,
                                        const std::string& pose, float rate, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->frameRate = rate;
  clip->loop = loop;
  clip->addFrames(path, frames(sheet, pose));
  return clip;
}

std::string animationFolder() { return "MAINANIMATION/OfficialANIM/Animator/"; }
std::string genderName(bool male) { return male ? "Male" : "Female"; }

struct BodyState {
  const char* state;
  const char* pose;
  float rate;
  bool loop;
};

const std::vector<BodyState>& bodyStates() {
  // State, pose, frames per second and loop. Several states reuse a pose under another name:
  // "died" plays the two "die" frames, and the soul states play "idle" and "move" and are faded in
  // makeController.
  static const std::vector<BodyState> states = {
      {"idle", "idle", 5, true},        {"move", "move", 12, true},       {"jump", "jump", 8, false},
      {"jump2", "jump2", 14, false},    {"fall", "fall", 6, true},        {"crouch", "crouch", 6, true},
      {"land", "land", 10, false},      {"hit", "hit", 8, false},         {"cultivate", "cultivate", 2, true},
      {"fly", "fly", 4, true},          {"scroll", "scroll", 12, false},  {"die", "die", 4, false},
      {"died", "die", 4, false},        {"soulIdle", "idle", 5, true},    {"soulMove", "move", 12, true},
      {"forShowIdle", "show", 2, true}, {"showOnlyUrgent", "show", 2, true}};
  return states;
}

}  // namespace

const std::map<std::string, FrameRange>& poses() { return table().ranges; }
int frameCount() { return static_cast<int>(table().poses.size()); }

// Has to give the same text when a sheet is registered and when it is loaded. Tier 3 of the male
// body is "MAINSPRITESHEET/Official/Male/3cloth/body". The head ignores `variant`, and other parts
// use it unclamped, so a number past the registered ones names a sheet that registerAll did not
// add.
std::string sheetPath(bool male, Part part, int variant) {
  const std::string root = "MAINSPRITESHEET/Official/" + genderName(male) + "/";
  switch (part) {
    case Part::body:
    case Part::leg:
    case Part::sword: return root + std::to_string(variant) + "cloth/" + partName(part);
    case Part::head: return root + "Head/head";
    default: return root + "Head/" + partName(part) + std::to_string(variant);
  }
}

std::string controllerPath(bool male) { return animationFolder() + genderName(male) + "A"; }

// Paints the poses one by one on a single canvas, copies each into its atlas cell and then makes
// one sprite per cell. The sprites come out in pose table order, which the clips and applySheets
// depend on.
SpriteSheet drawSheet(bool male, Part part, int variant) {
  const auto& all = table().poses;
  const int count = static_cast<int>(all.size());
  // Rounds up so that a part-filled last row still gets its space: the 67 poses need (67 + 7) / 8
  // = 9 rows, and the five cells left over stay transparent.
  const int rows = (count + kAtlasColumns - 1) / kAtlasColumns;
  const int atlasWidth = kAtlasColumns * kFrameSize;
  std::vector<std::uint32_t> atlas(static_cast<size_t>(atlasWidth * rows * kFrameSize), 0u);
  PixelCanvas canvas(kFrameSize, kFrameSize);
  for (int n = 0; n < count; ++n) {
    // The canvas is reused, so without this the previous pose would show through.
    canvas.clear();
    drawPart(canvas, all[static_cast<size_t>(n)], male, part, variant);
    // Frame 10 goes to column 2, row 1. The sprite rectangles below use the same sums, and the two
    // must change together.
    canvas.copyInto(atlas, atlasWidth, (n % kAtlasColumns) * kFrameSize, (n / kAtlasColumns) * kFrameSize);
  }
  // The pixels are moved into the texture, so `atlas` must not be read after this line. The
  // sprites share this one texture.
  auto texture = std::make_shared<Texture>(atlasWidth, rows * kFrameSize, std::move(atlas));
  SpriteSheet sheet;
  for (int n = 0; n < count; ++n) {
    auto sprite = std::make_shared<Sprite>();
    // The name is the frame's index in the pose table, the number that ties a sprite to its match
    // in another variant's sheet.
    sprite->name = std::to_string(n);
    sprite->texture = texture;
    sprite->rect = {(n % kAtlasColumns) * kFrameSize, (n / kAtlasColumns) * kFrameSize, kFrameSize, kFrameSize};
    sprite->pivot = kPivot;
    sprite->pixelsPerUnit = kPixelsPerUnit;
    sheet.push_back(sprite);
  }
  return sheet;
}

// Builds a new controller on each call. Body is the leading layer; Sword and Leg follow its states
// and supply what the attack clip leaves out, and Mount runs on states of its own.
AnimatorControllerPtr makeController(bool male) {
  const Sheets sh = defaultSheets(male);
  auto controller = std::make_shared<AnimatorController>();
  controller->name = genderName(male) + "A";
  AnimatorLayer body;
  body.name = "Body";
  body.defaultState = "idle";
  for (const BodyState& s : bodyStates()) {
    auto clip = figureClip(sh, s.state, s.pose, s.rate, s.loop, true, true);
    // True for state names that begin with "soul". Those clips get a track holding the alpha at
    // one half on the body, leg, head, eyes, hair and acess slots.
    if (std::string(s.state).rfind("soul", 0) == 0)
      for (const char* path : {"body", "leg", "head", "eyes", "hair", "acess"})
        clip->floatTracks.push_back({path, AnimatedProperty::alpha, {{0.0f, 0.5f}}, true});
    // Four frames at 12 per second, so the event comes about a third of a second after the roll
    // starts.
    if (std::string(s.state) == "scroll") clip->addEventAtEnd("doneScrolling");
    controller->addClip(clip);
    body.states.push_back({s.state, s.state});
  }
  // The attack state plays "atk0", which combo steps override.
  auto atk0 = figureClip(sh, "atk0", "atk0", 14, false, false, false);
  // registerAll puts the same event in the clips it makes for atk0 to atk4. atk10, atkready and
  // atkrest carry none.
  atk0->addEventAtFrame(1, "triggerOnAtk");
  controller->addClip(atk0);
  body.states.push_back({"atk", "atk0"});
  auto none = std::make_shared<AnimationClip>();
  none->name = "none";
  // The clip has no frames to take a length from, so it is set by hand.
  none->length = 0.1f;
  controller->addClip(none);
  body.states.push_back({"none", "none"});

  AnimatorLayer sword;
  sword.name = "Sword";
  // An index into `controller->layers`, so Body has to stay first in the list at the end of this
  // method. When Body enters "atk", this layer plays "dsword".
  sword.syncedLayer = 0;
  sword.syncedClips = {{"atk", "dsword"}};
  auto dsword = partClip(sh.sword, "sword", "dsword", "atk0", 14, false);
  controller->addClip(dsword);

  AnimatorLayer leg;
  leg.name = "Leg";
  leg.syncedLayer = 0;
  leg.syncedClips = {{"atk", "legatk"}};
  // Two leg frames have to last as long as four attack frames: 14 * 2 / 4 = 7 per second, and 2 /
  // 7 equals 4 / 14, about 0.29 seconds.
  controller->addClip(partClip(sh.leg, "leg", "legatk", "legatk", 14 * 2.0f / 4.0f, false));

  AnimatorLayer mount;
  mount.name = "Mount";
  // The state is spelled with three f's and its clip with two. The default has to match the
  // state's spelling in the list below.
  mount.defaultState = "mountofff";
  auto off = std::make_shared<AnimationClip>();
  off->name = "mountoff";
  off->length = 0.1f;
  hideTrack(*off, "mount");
  controller->addClip(off);
  auto stand = partClip(sh.sword, "mount", "mountstand", "mount", 4, true);
  controller->addClip(stand);
  // Works on a copy, so turning the loop off here leaves "mountstand" looping.
  auto on = std::make_shared<AnimationClip>(*stand);
  on->name = "mounton";
  on->loop = false;
  controller->addClip(on);
  mount.states = {{"mountofff", "mountoff"}, {"mounton", "mounton"}, {"mountstand", "mountstand"}};

  // The order matters, since `syncedLayer` and the "show" controller in registerAll both refer to
  // Body as layer 0.
  controller->layers = {body, sword, leg, mount};
  return controller;
}

// Stores generators under their paths for both sexes; the drawing happens inside the generators.
// They capture loop variables by value, since those are gone by the time a generator runs later.
// Controllers and clips load their sheets from SpriteLibrary::shared(), so the sheets have to be
// registered in that library.
void registerAll(SpriteLibrary& sprites, AnimationLibrary& animations) {
  for (const bool male : {true, false}) {
    for (int tier = 0; tier < kClothTiers; ++tier)
      for (const Part part : {Part::body, Part::leg, Part::sword}) {
        auto generate = [male, part, tier] { return drawSheet(male, part, tier); };
        sprites.addGenerator(sheetPath(male, part, tier), generate);
        // Also reachable with a separator between the grade and "cloth".
        const std::string root = "MAINSPRITESHEET/Official/" + genderName(male) + "/";
        sprites.addGenerator(root + std::to_string(tier) + "/cloth/" + partName(part),
                             [path = sheetPath(male, part, tier)] { return SpriteLibrary::shared().loadAll(path); });
      }
    // There is one head per sex, so it sits outside the loop over face variants.
    sprites.addGenerator(sheetPath(male, Part::head, 0), [male] { return drawSheet(male, Part::head, 0); });
    for (int variant = 0; variant < kFaceVariants; ++variant)
      for (const Part part : {Part::eyes, Part::hair, Part::accessory})
        sprites.addGenerator(sheetPath(male, part, variant), [male, part, variant] { return drawSheet(male, part, variant); });

    const std::string g = animationFolder() + genderName(male);
    animations.addControllerGenerator(controllerPath(male), [male] { return makeController(male); });
    animations.addControllerGenerator(animationFolder() + "forShow/" + genderName(male) + "/show", [male] {
      // Changes a copy of a newly built controller, so the ordinary one keeps "idle" as its
      // starting state.
      auto show = std::make_shared<AnimatorController>(*makeController(male));
      show->name = "show";
      show->layers[0].defaultState = "forShowIdle";
      return AnimatorControllerPtr(show);
    });
    animations.addClipGenerator(g + "/LegClips/legatk", [male] {
      return AnimationClipPtr(partClip(defaultSheets(male).leg, "leg", "legatk", "legatk", 7, false));
    });
    animations.addClipGenerator(g + "/LegClips/legatkfly", [male] {
      return AnimationClipPtr(partClip(defaultSheets(male).leg, "leg", "legatkfly", "legatkfly", 7, false));
    });
    // The pose holds no sword, so the clip empties that slot as well. The legs are left out, as in
    // the other attacks.
    animations.addClipGenerator(g + "/BodyClips/atk/atk10", [male] {
      return AnimationClipPtr(figureClip(defaultSheets(male), "atk10", "atk10", 8, false, false, true));
    });
    animations.addClipGenerator(g + "/BodyClips/atk/sword/sworddisable", [] {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = "sworddisable";
      // Set by hand, because a lone key at time 0 gives no useful length.
      clip->length = 0.25f;
      hideTrack(*clip, "sword");
      return AnimationClipPtr(clip);
    });
    for (const char* pose : {"atkready", "atkrest"}) {
      // No event is added, so these two clips do not trigger a strike. `pose` points at a string
      // literal, which outlives the stored generator.
      animations.addClipGenerator(g + "/BodyClips/atk/" + pose, [male, pose] {
        return AnimationClipPtr(figureClip(defaultSheets(male), pose, pose, 10, false, false, false));
      });
      animations.addClipGenerator(g + "/BodyClips/atk/sword/s" + pose, [male, pose] {
        return AnimationClipPtr(partClip(defaultSheets(male).sword, "sword", std::string("s") + pose, pose, 10, false));
      });
    }
    for (int k = 0; k < 5; ++k) {
      // Body and sword clips are cut from the same pose at the same 14 frames per second, so the
      // blade stays in the hand.
      const std::string pose = "atk" + std::to_string(k);
      animations.addClipGenerator(g + "/BodyClips/atk/" + pose, [male, pose] {
        auto clip = figureClip(defaultSheets(male), pose, pose, 14, false, false, false);
        clip->addEventAtFrame(1, "triggerOnAtk");
        return AnimationClipPtr(clip);
      });
      animations.addClipGenerator(g + "/BodyClips/atk/sword/s" + pose, [male, pose] {
        return AnimationClipPtr(partClip(defaultSheets(male).sword, "sword", "s" + pose, pose, 14, false));
      });
    }
  }
}

// Creates what is missing and reuses children, renderers and the animator it finds, so a second
// call on the same root changes the look without adding duplicates.
void buildRig(GameObject& root, bool male, int clothTier, int eyes, int hair, int accessory) {
  struct Slot {
    const char* name;
    int order;
  };
  // Accessory one above the body; hair and eyes one above the head; the
  // mount one below the head and its trail one below the mount.
  const Slot slots[] = {{"leg", 3}, {"body", 4}, {"acess", 5}, {"head", 2}, {"eyes", 3},
                        {"hair", 3}, {"sword", 6}, {"mount", 1}};
  for (const Slot& slot : slots) {
    GameObject* child = root.findChild(slot.name);
    if (!child) child = GameObject::create(slot.name, &root);
    auto* renderer = child->get<SpriteRenderer>();
    if (!renderer) renderer = child->add<SpriteRenderer>();
    renderer->sortingOrder = slot.order;
  }
  GameObject* mount = root.findChild("mount");
  // Needs the loop above to have run, as that is what guarantees a "mount" child. An existing
  // trail is left as it is, with its own settings.
  if (!mount->findChild("trail")) {
    GameObject* trail = GameObject::create("trail", mount);
    // Behind and below the mount's centre, in local units. Order 0 puts it under the mount, and
    // the line fades from 0.8 alpha to nothing.
    trail->transform().setLocalPosition({-0.6f, -0.5f, 0});
    auto* line = trail->add<TrailRenderer>();
    line->sortingOrder = 0;
    line->startWidth = 0.12f;
    line->startColor = Color(0.7f, 0.9f, 1.0f, 0.8f);
    line->endColor = Color(0.7f, 0.9f, 1.0f, 0.0f);
  }
  auto* animator = root.get<Animator>();
  if (!animator) animator = root.add<Animator>();
  animator->setController(AnimationLibrary::shared().controller(controllerPath(male)));
  // Advancing by zero time shows the starting state's first frame. It has to come before
  // applySheets, which skips renderers that hold no sprite yet.
  animator->advance(0.0f);
  applySheets(root, male, clothTier, eyes, hair, accessory);
}

// Swaps the sprite each slot shows at this moment for the same frame of the chosen variant. The
// animation clips are not touched and keep their variant 0 sprites.
void applySheets(GameObject& root, bool male, int clothTier, int eyes, int hair, int accessory) {
  SpriteLibrary& library = SpriteLibrary::shared();
  // "mount" takes the sword's sheet, because the blade to ride on is a frame of it. Sword and
  // mount therefore share the tier of the clothes.
  const std::pair<const char*, std::string> parts[] = {
      {"body", sheetPath(male, Part::body, clothTier)}, {"leg", sheetPath(male, Part::leg, clothTier)},
      {"sword", sheetPath(male, Part::sword, clothTier)}, {"mount", sheetPath(male, Part::sword, clothTier)},
      {"head", sheetPath(male, Part::head, 0)},         {"eyes", sheetPath(male, Part::eyes, eyes)},
      {"hair", sheetPath(male, Part::hair, hair)},      {"acess", sheetPath(male, Part::accessory, accessory)}};
  for (const auto& [name, path] : parts) {
    GameObject* child = root.findChild(name);
    auto* renderer = child ? child->get<SpriteRenderer>() : nullptr;
    // Missing children are passed over, and an empty slot stays empty. Without the sprite test a
    // sword hidden by its clip would have no frame number to go by.
    if (!renderer || !renderer->sprite) continue;
    const int frame = renderer->frameNumber();
    const SpriteSheet sheet = library.loadAll(path);
    // A number outside the new sheet leaves the old sprite in place, so an empty or shorter sheet
    // does not blank the slot.
    if (frame >= 0 && frame < static_cast<int>(sheet.size())) renderer->sprite = sheet[static_cast<size_t>(frame)];
  }
}

}  // namespace art::HumanoidArt
