/*
 * Keeps textures and sheets in a map sorted by path and resolves them when asked. Lookups go
 * through ready(), which runs a waiting generator once, stores its sheet and packs the textures;
 * has() and pathsUnder() look at the paths alone and run nothing. Trailing slashes are dropped
 * when adding and when looking up, so "UI/gold/" and "UI/gold" reach the same entry. Folder
 * queries lean on the sorted order of the map.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/SharedContent.h"

namespace engine {
namespace {
std::string trimmed(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}
}  // namespace

void SpriteLibrary::packTextures(const SpriteSheet& sheet) {
  // Drawn art is mostly clear round its figures: kept packed, it holds a
  // fraction of the memory until drawn, and the drawing back end takes its
  // own copy.
  const Texture* last = nullptr;
  // Only neighbours sharing a texture are skipped: a sheet ordered A, A, B, A packs A twice.
  for (const SpritePtr& sprite : sheet)
    if (sprite && sprite->texture && sprite->texture.get() != last) {
      last = sprite->texture.get();
      sprite->texture->pack();
    }
}

SpriteLibrary& SpriteLibrary::shared() {
  static SpriteLibrary library;
  fillSharedContent();
  return library;
}

void SpriteLibrary::addTexture(const std::string& path, TexturePtr texture) {
  Entry& entry = entries_[trimmed(path)];
  entry.texture = std::move(texture);
}

void SpriteLibrary::addSprite(const std::string& path, SpritePtr sprite) { addSheet(path, SpriteSheet{std::move(sprite)}); }

void SpriteLibrary::addSheet(const std::string& path, SpriteSheet sheet) {
  Entry& entry = entries_[trimmed(path)];
  // A waiting generator must go, or ready() would later run it and overwrite this sheet.
  entry.generator = {};
  entry.sheet = std::move(sheet);
  if (!entry.sheet.empty() && entry.sheet.front()) entry.texture = entry.sheet.front()->texture;
  packTextures(entry.sheet);
}

void SpriteLibrary::addGenerator(const std::string& path, SheetGenerator generator) {
  Entry& entry = entries_[trimmed(path)];
  entry.sheet.clear();
  entry.texture.reset();
  entry.generator = std::move(generator);
}

bool SpriteLibrary::has(const std::string& path) const { return entries_.count(trimmed(path)) > 0; }

void SpriteLibrary::clear() { entries_.clear(); }

SpriteLibrary::Entry* SpriteLibrary::find(const std::string& path) {
  const auto it = entries_.find(trimmed(path));
  // The pointer stays good while other paths are added, since map nodes do not move; clear() ends
  // it.
  return it == entries_.end() ? nullptr : &ready(it->second);
}

SpriteLibrary::Entry& SpriteLibrary::ready(Entry& entry) {
  if (entry.generator) {
    // Taken out of the entry before it runs, so a generator that looks up its own path finds an
    // empty sheet instead of calling itself without end.
    SheetGenerator generator = std::move(entry.generator);
    entry.generator = {};
    entry.sheet = generator();
    if (!entry.sheet.empty() && entry.sheet.front()) entry.texture = entry.sheet.front()->texture;
    packTextures(entry.sheet);
  }
  return entry;
}

SpritePtr SpriteLibrary::sprite(const std::string& path) {
  Entry* entry = find(path);
  if (!entry || entry->sheet.empty()) return nullptr;
  return entry->sheet.front();
}

SpriteSheet SpriteLibrary::loadAll(const std::string& path) {
  // An entry with no sprites, such as a bare texture, falls through to the paths below it.
  if (Entry* entry = find(path); entry && !entry->sheet.empty()) return entry->sheet;
  SpriteSheet out;
  // pathsUnder() hands back copies of the keys, so a generator run by ready() may register more
  // paths without upsetting this loop.
  for (const std::string& under : pathsUnder(trimmed(path) + "/"))
    for (const SpritePtr& sprite : ready(entries_[under]).sheet) out.push_back(sprite);
  return out;
}

TexturePtr SpriteLibrary::texture(const std::string& path) {
  Entry* entry = find(path);
  return entry ? entry->texture : nullptr;
}

std::vector<TexturePtr> SpriteLibrary::texturesIn(const std::string& folder) {
  const std::string prefix = trimmed(folder) + "/";
  std::vector<TexturePtr> out;
  for (const std::string& path : pathsUnder(prefix)) {
    // A further slash means a deeper folder: for "UI/", "UI/gold" is kept and "UI/icons/a" is
    // passed over.
    if (path.find('/', prefix.size()) != std::string::npos) continue;
    if (TexturePtr texture = ready(entries_[path]).texture) out.push_back(texture);
  }
  return out;
}

std::vector<std::string> SpriteLibrary::pathsUnder(const std::string& prefix) const {
  std::vector<std::string> out;
  // Keys with a common prefix lie together in the map, so the walk starts at the first and stops
  // at the first mismatch.
  for (auto it = entries_.lower_bound(prefix); it != entries_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    out.push_back(it->first);
  }
  return out;
}

}  // namespace engine
