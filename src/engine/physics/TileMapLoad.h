#pragma once
// A map scene loaded in the background: the map file is read, parsed and
// built over several frames into a root that stays inactive, while the
// caller shows the progress (0 to 1). At 0.9 the load waits until activation
// is allowed; then, at the start of the next step, every root that does not
// survive scene loads is destroyed and the new map's root goes live. Objects
// kept across loads stay where they are.
//
//   auto load = TileMapLoad::start("town", path, [](GameObject& root, const TileMap& map) { ...decorate... });
//   while (load->progress() < 0.9f) co_await nextFrame();
//   load->allowActivation();
//   co_await until([load] { return load->isDone(); });
//
// A map that cannot be read or parsed ends the load as failed (isDone with
// failed() true); the old map then stays.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class TileMap;

class TileMapLoad {
 public:
  // Dresses the built, still inactive map root with the game's components.
  using Decorate = std::function<void(GameObject& root, const TileMap& map)>;

  // Starts loading; the first stage runs on the next frame. The scene takes
  // `sceneName` once the map is live.
  static std::shared_ptr<TileMapLoad> start(std::string sceneName, std::filesystem::path file, Decorate decorate = {});

  ~TileMapLoad();
  TileMapLoad(const TileMapLoad&) = delete;
  TileMapLoad& operator=(const TileMapLoad&) = delete;

  // 0 to 0.9 while the stages run, 0.9 while held, 1 once live (or failed).
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  const std::string& sceneName() const { return sceneName_; }
  // Lets the load go live once its stages are done.
  void allowActivation() { activationAllowed_ = true; }
  bool activationAllowed() const { return activationAllowed_; }
  // The live map's root, once done.
  GameObject* root() const { return root_.get(); }

  // Runs the next stage (the engine hook calls it once a frame).
  void advance();

 private:
  TileMapLoad(std::string sceneName, std::filesystem::path file, Decorate decorate);
  void read();
  void parse();
  void build();
  void activate();
  // `logged`: the message is in the log already.
  void fail(std::string message, bool logged = false);

  std::string sceneName_;
  std::filesystem::path file_;
  Decorate decorate_;
  std::optional<std::string> text_;
  std::shared_ptr<TileMap> map_;
  Handle<GameObject> root_;
  int stage_ = 0;
  float progress_ = 0.0f;
  bool activationAllowed_ = false;
  bool done_ = false;
  bool failed_ = false;
  std::string error_;
  int hookId_ = 0;
};

}  // namespace engine
