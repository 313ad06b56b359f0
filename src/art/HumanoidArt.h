#pragma once
// The humanoid drawn by code: a figure of parts (legs, body, head, eyes,
// hair, accessory, sword), each an ordered sheet in which element n is the
// part in pose n, so the parts of any outfit line up frame by frame. Sheets
// are registered under "MAINSPRITESHEET/Official/{Male|Female}/..." and the
// animator controllers under "MAINANIMATION/OfficialANIM/Animator/...".

#include <map>
#include <string>

#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class SpriteLibrary;
class AnimationLibrary;
}  // namespace engine

namespace art {
namespace HumanoidArt {

enum class Part { body, leg, sword, head, eyes, hair, accessory };

constexpr int kFrameSize = 64;
constexpr float kPixelsPerUnit = 32.0f;
constexpr int kClothTiers = 5;
constexpr int kFaceVariants = 5;

struct FrameRange {
  int first = 0;
  int count = 1;
};

// Pose frames by clip name ("idle", "move", "atk0", "legatk", "mount"...).
const std::map<std::string, FrameRange>& poses();
int frameCount();

// The sheet of one part: `variant` is the cloth tier for body, leg and sword
// and the style for eyes, hair and accessory (ignored for the head).
engine::SpriteSheet drawSheet(bool male, Part part, int variant);

std::string sheetPath(bool male, Part part, int variant);
std::string controllerPath(bool male);

// Registers every sheet, clip and controller (each made on first use).
void registerAll(engine::SpriteLibrary& sprites, engine::AnimationLibrary& animations);

// The state machine of a humanoid: layer 0 the body states, 1 the sword
// (synced, clip "dsword" while attacking), 2 the legs (synced, "legatk"),
// 3 the mount.
engine::AnimatorControllerPtr makeController(bool male);

// Builds the renderers of a humanoid under `root` (children "leg", "body",
// "acess", "head", "eyes", "hair", "sword" and "mount" with its "trail"), in
// the drawing order the controller expects, dressed from the library, and
// gives `root` an animator playing "idle".
void buildRig(engine::GameObject& root, bool male, int clothTier = 0, int eyes = 0, int hair = 0, int accessory = 0);
// Re-skins the rig's renderers from the sheets by the frame number each shows.
void applySheets(engine::GameObject& root, bool male, int clothTier, int eyes, int hair, int accessory);

}  // namespace HumanoidArt
}  // namespace art
