#pragma once
// The registry of textures and sprites by resource path
// ("MAINSPRITESHEET/Official/Male/0cloth/body", "MAINSPRITESHEET/Official/UI/gold").
// A path holds a single sprite or an ordered sheet. Art drawn by code is
// registered as generators that run the first time their path is asked for.
// The textures of the sheets it holds are kept packed.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
 public:
  using SheetGenerator = std::function<SpriteSheet()>;

  static SpriteLibrary& shared();

  void addTexture(const std::string& path, TexturePtr texture);
  void addSprite(const std::string& path, SpritePtr sprite);
  void addSheet(const std::string& path, SpriteSheet sheet);
  // The sheet is made on first use; a single sprite is a sheet of one.
  void addGenerator(const std::string& path, SheetGenerator generator);
  bool has(const std::string& path) const;
  void clear();

  // The sprite at the path (the first of a sheet), or null.
  SpritePtr sprite(const std::string& path);
  // The sheet at the path; else every sprite registered under "path/", in
  // path order; empty when there is none.
  SpriteSheet loadAll(const std::string& path);
  // The texture at the path (a sprite's texture will do), or null.
  TexturePtr texture(const std::string& path);
  // Every texture registered directly in the folder, in path order.
  std::vector<TexturePtr> texturesIn(const std::string& folder);
  // Every registered path that starts with the prefix, in order.
  std::vector<std::string> pathsUnder(const std::string& prefix) const;

 private:
  struct Entry {
    SpriteSheet sheet;
    TexturePtr texture;
    SheetGenerator generator;
  };
  Entry* find(const std::string& path);
  // Their textures kept packed (see Texture::pack).
  static void packTextures(const SpriteSheet& sheet);
  Entry& ready(Entry& entry);
  std::map<std::string, Entry> entries_;
};

}  // namespace engine
