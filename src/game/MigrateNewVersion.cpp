#include "game/MigrateNewVersion.h"

#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "toolbox/StaticToolConstants.h"

MigrateNewVersion::MigrateNewVersion(std::string name, const std::string& folder, std::string certificate)
    : certificateName(std::move(certificate)), miName(std::move(name)) {
  const std::filesystem::path data = engine::DataFolder::path();
  migrateFolder = folder.empty() ? data : data / folder;
}

engine::Routine MigrateNewVersion::MigrateCoroutine() {
  co_await engine::nextFrame();
  co_await AffectOnAlreadyMigrated();
  engine::Log::info("✅ " + miName + ": no older saves to convert");
}

engine::Routine MigrateNewVersion::AffectOnAlreadyMigrated() { co_return; }

engine::Routine EncryptionMigrate::AffectOnAlreadyMigrated() {
  StaticTool::OverrideEncryption = true;
  co_return;
}
