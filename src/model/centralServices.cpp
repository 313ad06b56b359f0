/*
 * Keeps a non-owning pointer to the object that answers for the game's services, and builds the
 * resource paths of the look. The pointer starts null, so callers of `current()` must test it. The
 * sheet getters pass the built paths to the shared sprite library.
 */
#include "model/centralServices.h"

#include "engine/render/SpriteLibrary.h"

namespace {

centralServices* answering = nullptr;

std::string genderFolder(bool gender) { return gender ? "Male" : "Female"; }

std::string officialSheet(bool gender) { return "MAINSPRITESHEET/Official/" + genderFolder(gender) + "/"; }

}  // namespace

centralServices* centralServices::current() { return answering; }

void centralServices::answer(centralServices* services) { answering = services; }

void centralServices::stopAnswering(const centralServices* services) {
  // An implementer that was already replaced leaves its successor in the role.
  if (answering == services) answering = nullptr;
}

std::string centralServices::getDressedPath(int index, bool gender, int type) {
  const char* part = type == 0 ? "body" : type == 1 ? "leg" : "sword";
  // Index 2, male, type 1 gives "MAINSPRITESHEET/Official/Male/2cloth/leg".
  return officialSheet(gender) + std::to_string(index) + "cloth/" + part;
}

std::string centralServices::getFacePath(int index, bool gender, int type) {
  // The letter is a file prefix: index 3 with type 1 ends in "Head/Hair/h3".
  const char* folder = type == 0 ? "Eyes/e" : type == 1 ? "Hair/h" : "Aces/a";
  return officialSheet(gender) + "Head/" + folder + std::to_string(index);
}

std::string centralServices::getHeadPath(bool gender) { return officialSheet(gender) + "Head/head"; }

centralServices::SpriteSheet centralServices::getDressed(int index, bool gender, int type) {
  return engine::SpriteLibrary::shared().loadAll(getDressedPath(index, gender, type));
}

centralServices::SpriteSheet centralServices::getFace(int index, bool gender, int type) {
  return engine::SpriteLibrary::shared().loadAll(getFacePath(index, gender, type));
}

centralServices::SpriteSheet centralServices::getHead(bool gender) {
  return engine::SpriteLibrary::shared().loadAll(getHeadPath(gender));
}
