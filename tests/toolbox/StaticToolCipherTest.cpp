#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "support/TestSupport.h"
#include "toolbox/StaticToolCipher.h"

namespace {

const std::string kKeyHex = "00112233445566778899aabbccddeeff";
const std::string kIvHex = "F0E1D2C3B4A5968778695A4B3C2D1E0F";

// Clears the two variables for the test and puts back what was there.
class CipherSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& [name, saved] : saved_) {
      if (const char* v = std::getenv(name)) saved = v;
      ::unsetenv(name);
    }
    StaticTool::resetCipherKey();
  }
  void TearDown() override {
    for (auto& [name, saved] : saved_) {
      if (saved) ::setenv(name, saved->c_str(), 1);
      else ::unsetenv(name);
    }
    StaticTool::resetCipherKey();
  }
  std::filesystem::path write(const std::string& text) {
    const auto file = folder.path() / "cipher.json";
    std::ofstream(file) << text;
    return file;
  }

  testing_support::TempFolder folder;
  std::pair<const char*, std::optional<std::string>> saved_[2] = {{StaticTool::cipherKeyVariable, {}},
                                                                 {StaticTool::cipherIvVariable, {}}};
};

TEST_F(CipherSettingTest, ReadsBothValuesFromTheFile) {
  const auto result =
      StaticTool::readCipherKey(write(R"({"randoms": ")" + kKeyHex + R"(", "randomip": ")" + kIvHex + "\"}"));
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.key->randoms[0], 0x00);
  EXPECT_EQ(result.key->randoms[15], 0xff);
  EXPECT_EQ(result.key->randomip[0], 0xf0);
  EXPECT_EQ(result.key->randomip[15], 0x0f);
}

TEST_F(CipherSettingTest, BadFilesAreRefusedWithTheFieldNamedAndNoValueShown) {
  struct Case {
    std::string text;
    std::string errorPart;
  };
  const std::string secretish = "0123456789abcdef0123456789abcdef";
  const Case cases[] = {
      {"", "is not a JSON object"},
      {"{ broken", "is not a JSON object"},
      {"[1, 2]", "is not a JSON object"},
      {R"({"randomip": ")" + secretish + "\"}", "field \"randoms\" is missing"},
      {R"({"randoms": ")" + secretish + "\"}", "field \"randomip\" is missing"},
      {R"({"randoms": ")" + secretish + R"(0", "randomip": ")" + secretish + "\"}", "field \"randoms\" must be 32"},
      {R"({"randoms": ")" + secretish + R"(", "randomip": "0123456789abcdef0123456789abcdeg"})",
       "field \"randomip\" must be 32"},
      {R"({"randoms": 12, "randomip": ")" + secretish + "\"}", "field \"randoms\" must be 32"},
  };
  for (const Case& c : cases) {
    const auto result = StaticTool::readCipherKey(write(c.text));
    EXPECT_FALSE(result.ok()) << c.text;
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("cipher.json"), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find(secretish), std::string::npos) << result.error;
  }
}

TEST_F(CipherSettingTest, AMissingFileSaysHowToProvideTheSetting) {
  const auto result = StaticTool::readCipherKey(folder.path() / "absent.json");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("is missing"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(StaticTool::cipherKeyVariable), std::string::npos) << result.error;
}

TEST_F(CipherSettingTest, TheEnvironmentWinsOverTheFileAndNeedsBothValues) {
  const auto file = write(R"({"randoms": ")" + kIvHex + R"(", "randomip": ")" + kKeyHex + "\"}");
  ::setenv(StaticTool::cipherKeyVariable, kKeyHex.c_str(), 1);
  EXPECT_FALSE(StaticTool::readCipherKey(file).ok());
  EXPECT_NE(StaticTool::readCipherKey(file).error.find(StaticTool::cipherIvVariable), std::string::npos);

  ::setenv(StaticTool::cipherIvVariable, kIvHex.c_str(), 1);
  const auto result = StaticTool::readCipherKey(file);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.key->randoms, *StaticTool::parseCipherBytes(kKeyHex));
  EXPECT_EQ(result.key->randomip, *StaticTool::parseCipherBytes(kIvHex));

  ::setenv(StaticTool::cipherIvVariable, "short", 1);
  const auto bad = StaticTool::readCipherKey(file);
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(bad.error.find(kKeyHex), std::string::npos);
}

TEST_F(CipherSettingTest, TheShippedSettingIsValidAndKeptAfterTheFirstRead) {
  engine::LogCapture log;
  const auto& first = StaticTool::cipherKey();
  ASSERT_TRUE(first.has_value()) << StaticTool::readCipherKey(StaticTool::cipherSettingsFile()).error;
  EXPECT_NE(first->randoms, first->randomip);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(&StaticTool::cipherKey(), &first);
}

TEST_F(CipherSettingTest, AMissingSettingLogsOneErrorLineWithoutTheValue) {
  ::setenv(StaticTool::cipherKeyVariable, kKeyHex.c_str(), 1);
  engine::LogCapture log;
  EXPECT_FALSE(StaticTool::cipherKey().has_value());
  EXPECT_FALSE(StaticTool::cipherKey().has_value());
  ASSERT_EQ(log.lines(engine::LogLevel::error).size(), 1u);
  EXPECT_EQ(log.lines()[0].find(kKeyHex), std::string::npos);
}

}  // namespace
