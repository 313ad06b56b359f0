/*
 * Plays background music, named effects and button clicks. Effects are loaded up front into
 * audioDatabase and looked up by clip name, while music is loaded by address on request and
 * started from a callback once it arrives. Callbacks hold a Handle instead of a raw pointer, so
 * one that fires after the manager is gone does nothing.
 */
#include "toolbox/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "toolbox/StaticToolHelpers.h"

SoundManager* SoundManager::i = nullptr;

namespace {
// Stored percentages as factors; an absent key gives -0.01, which a source clamps to silence.
float storedFactor(const char* key) { return static_cast<float>(StaticTool::loadPlayPref(key, -1)) / 100.0f; }
}  // namespace

void SoundManager::awake() {
  // Only the first live instance becomes the shared one and takes the UI click; a later one still
  // loads its clips and starts the music.
  if (!i) {
    i = this;
    // Buttons that ask the UI for its click sound get this one too.
    if (engine::ui::UiSystem* ui = engine::ui::UiSystem::current()) {
      const engine::Handle<SoundManager> self(this);
      ui->setClickSound([self] {
        if (SoundManager* manager = self.get()) manager->playButtonClick();
      });
    }
  }
  loadAudioClip();
  playBackgroundAudio(kFirstBackground);
}

void SoundManager::onDestroy() {
  // A second instance going away must not clear the pointer to the shared one.
  if (i == this) i = nullptr;
}

const std::vector<std::string>& SoundManager::effectFolders() {
  // Order matters: clips are keyed by name alone, so a name in both "combo" and "UI" keeps the
  // "combo" clip.
  static const std::vector<std::string> folders = {"combo", "movement", "skill", "UI"};
  return folders;
}

void SoundManager::loadAudioClip() {
  audioDatabase.clear();
  for (const std::string& folder : effectFolders()) LoadAudioClips("SOUND/" + folder);
}

void SoundManager::LoadAudioClips(const std::string& path) {
  for (const engine::AudioClipPtr& clip : engine::AudioLibrary::shared().loadAll(path)) {
    const auto [at, added] = audioDatabase.emplace(clip->name(), clip);
    if (!added)
      engine::Log::error("❌ Sound clip \"" + clip->name() + "\" in " + path +
                         " has the name of one already loaded; the first is kept");
  }
}

void SoundManager::playBackgroundAudio(const std::string& clip) {
  // An empty name leaves the current music, and any load under way, as they are.
  if (clip.empty()) return;
  releaseBackground();
  // Numbers the request so that a slow load cannot replace a newer one: if request 1 finishes
  // after request 2 was made, 1 != 2 and its clip is dropped.
  const unsigned request = ++backgroundRequest_;
  const engine::Handle<SoundManager> self(this);
  engine::AudioLibrary::shared()
      .loadByAddress(kBackgroundAddress + clip + ".wav")
      .onCompleted([self, request](const engine::AsyncOperation<engine::AudioClipPtr>& load) {
        if (SoundManager* manager = self.get()) manager->backgroundLoaded(request, load);
      });
}

void SoundManager::backgroundLoaded(unsigned request, const engine::AsyncOperation<engine::AudioClipPtr>& load) {
  // The old track was already released when the load began, so a failed load leaves silence.
  if (load.failed() || !load.result()) return;
  // A later request took over: this load's clip is let go with the load and
  // the player is left to the newer one.
  if (request != backgroundRequest_) return;
  engine::AudioSource* player = backgroundPlayer.get();
  if (!player) return;
  // Set before play() so the track starts at the stored volume.
  updateBackgroundVolume();
  currentBackSound = load.result();
  player->clip = currentBackSound;
  player->loop = true;
  player->play();
}

void SoundManager::releaseBackground() {
  if (!currentBackSound) return;
  if (engine::AudioSource* player = backgroundPlayer.get()) {
    player->stop();
    player->clip.reset();
  }
  currentBackSound.reset();
}

void SoundManager::updateBackgroundVolume() {
  if (engine::AudioSource* player = backgroundPlayer.get()) player->setVolume(storedFactor("volume"));
}

void SoundManager::updateSfxVolume() { sfxVolume = storedFactor("sfx"); }

float SoundManager::playSfx(const std::string& clip, engine::AudioSource& s, float spd, bool loop,
                            const std::string& /*sType*/) {
  if (clip.empty()) return 0.0f;
  const auto found = audioDatabase.find(clip);
  if (found == audioDatabase.end()) {
    // insert() reports true only for a new name, so each unknown clip is logged once however often
    // it is asked for.
    if (unknownNames_.insert(clip).second) engine::Log::error("❌ No sound clip named \"" + clip + "\"");
    return 0.0f;
  }
  s.setVolume(s.volume() * sfxVolume);
  const engine::AudioClipPtr& sound = found->second;
  if (!sound) return 0.0f;
  s.pitch = spd;
  if (loop) {
    s.clip = sound;
    s.loop = true;
    s.play();
  } else {
    s.loop = false;
    s.playOneShot(sound);
  }
  // The clip's own length, not adjusted for spd; 0 means nothing was played.
  return sound->length();
}

void SoundManager::playButtonClick() {
  engine::AudioSource* player = UIPlayer.get();
  if (!player) return;
  player->setVolume(sfxVolume);
  player->playOneShot(butClick);
}

void SoundManager::addButtonClickSound(engine::ui::Button& b) {
  const engine::Handle<SoundManager> self(this);
  b.onClick.addListener([self] {
    if (SoundManager* manager = self.get()) manager->playButtonClick();
  });
}
