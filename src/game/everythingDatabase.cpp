#include "game/everythingDatabase.h"

#include "engine/GameObject.h"
#include "engine/Preferences.h"

everythingDatabase* everythingDatabase::i = nullptr;

void everythingDatabase::awake() {
  if (i && i != this) {
    engine::GameObject::destroy(&gameObject());
    return;
  }
  i = this;
#if defined(__ANDROID__) || defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  isDesktop = false;
#else
  isDesktop = true;
#endif
  if (engine::Preferences* prefs = engine::Preferences::current()) language = prefs->getInt("lan", 0);
}

void everythingDatabase::onDestroy() {
  if (i == this) i = nullptr;
}

