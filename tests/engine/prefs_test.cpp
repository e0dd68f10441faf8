#include "engine/prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

class PrefsTest : public testing::Test {
 protected:
  fs::path File() const { return temp_ / "prefs.json"; }
  TempFolder temp_;
  Log log_;
};

// Values chosen where a careless writer loses something: extremes, signed zero,
// subnormals, non-finite floats, and keys and texts JSON has to escape.
TEST_F(PrefsTest, EveryValueAndTypeSurvivesARestart) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"SpeedUp", 1}, {"Min", std::numeric_limits<int>::min()}, {"Max", std::numeric_limits<int>::max()}, {"", -7}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"Tenth", 0.1f},
      {"Third", 1.0f / 3.0f},
      {"NegativeZero", -0.0f},
      {"Smallest", std::numeric_limits<float>::denorm_min()},
      {"Largest", std::numeric_limits<float>::max()},
      {"JustAboveOne", std::nextafter(1.0f, 2.0f)},
      {"Whole", 16777216.0f},
      {"Infinity", std::numeric_limits<float>::infinity()},
      {"MinusInfinity", -std::numeric_limits<float>::infinity()},
  };
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"Empty", ""},
      {"say \"hi\"", "quote \" and backslash \\ and slash /"},
      {"Ünïcödé キー 🚗", "Straße 東京 🏪"},
      {"lines", "one\ntwo\tthree\r\x01"},
      {"UsaStateDataJSON", R"({"states":[{"name":"Ohio","price":100}]})"},
  };
  {
    Prefs prefs(File(), &log_);
    for (const auto& [key, value] : ints) prefs.SetInt(key, value);
    for (const auto& [key, value] : floats) prefs.SetFloat(key, value);
    for (const auto& [key, value] : strings) prefs.SetString(key, value);
    prefs.SetFloat("NotANumber", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(prefs.Save());
  }
  Prefs again(File(), &log_);
  for (const auto& [key, value] : ints) {
    EXPECT_EQ(again.GetInt(key, 12345), value) << key;
    EXPECT_EQ(again.GetFloat(key, 2.5f), 2.5f) << key << " must stay an int";
  }
  for (const auto& [key, value] : floats) {
    EXPECT_EQ(Bits(again.GetFloat(key, 2.5f)), Bits(value)) << key;
    EXPECT_EQ(again.GetString(key, "none"), "none") << key << " must stay a float";
  }
  EXPECT_TRUE(std::isnan(again.GetFloat("NotANumber")));
  for (const auto& [key, value] : strings) {
    EXPECT_EQ(again.GetString(key, "none"), value) << key;
    EXPECT_EQ(again.GetInt(key, 12345), 12345) << key << " must stay a text";
  }
  EXPECT_FALSE(again.Dirty());
  EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front();
}

TEST_F(PrefsTest, ArbitraryFloatsReadBackWithTheSameBits) {
  std::mt19937 bits(20240601);
  std::vector<float> values;
  while (values.size() < 2000) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(bits()));
    if (std::isfinite(value)) values.push_back(value);
  }
  {
    Prefs prefs(File(), &log_);
    for (size_t i = 0; i < values.size(); ++i) prefs.SetFloat("f" + std::to_string(i), values[i]);
    ASSERT_TRUE(prefs.Save());
  }
  Prefs again(File(), &log_);
  for (size_t i = 0; i < values.size(); ++i)
    ASSERT_EQ(Bits(again.GetFloat("f" + std::to_string(i))), Bits(values[i])) << values[i];
}

TEST_F(PrefsTest, TheFileHoldsOneObjectPerType) {
  Prefs prefs(File(), &log_);
  prefs.SetInt("SpeedUp", 1);
  prefs.SetFloat("Volume", 0.5f);
  prefs.SetString("SelectedStateName", "Ohio");
  ASSERT_TRUE(prefs.Save());
  const auto document = nlohmann::json::parse(ReadRaw(File()));
  EXPECT_EQ(document, nlohmann::json::parse(R"({"ints": {"SpeedUp": 1}, "floats": {"Volume": 0.5},
                                                "strings": {"SelectedStateName": "Ohio"}})"));
}

TEST_F(PrefsTest, ReadsAHandWrittenFileWithWholeNumbersAsFloatsAndSectionsLeftOut) {
  WriteRaw(File(), R"({"floats": {"Speed": 3, "Odd": "NaN"}, "ints": {"Level": 12}})");
  Prefs prefs(File(), &log_);
  EXPECT_EQ(prefs.GetFloat("Speed"), 3.0f);
  EXPECT_TRUE(std::isnan(prefs.GetFloat("Odd", 1.0f)));
  EXPECT_EQ(prefs.GetInt("Level"), 12);
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefsTest, GettersGiveTheFallbackForAMissingKeyOrAnotherType) {
  Prefs prefs;
  prefs.SetInt("int", 4);
  prefs.SetFloat("float", 4.5f);
  prefs.SetString("text", "four");
  EXPECT_EQ(prefs.GetInt("int", -1), 4);
  EXPECT_EQ(prefs.GetInt("float", -1), -1);
  EXPECT_EQ(prefs.GetInt("text", -1), -1);
  EXPECT_EQ(prefs.GetInt("missing", -1), -1);
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetFloat("float", -1.0f), 4.5f);
  EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
  EXPECT_EQ(prefs.GetString("text", "x"), "four");
  EXPECT_EQ(prefs.GetString("int", "x"), "x");
  EXPECT_EQ(prefs.GetString("missing"), "");
}

TEST_F(PrefsTest, ASetterReplacesWhateverTypeTheKeyHeld) {
  Prefs prefs;
  prefs.SetInt("k", 1);
  prefs.SetString("k", "now a text");
  EXPECT_EQ(prefs.GetInt("k", -1), -1);
  EXPECT_EQ(prefs.GetString("k"), "now a text");
  prefs.SetFloat("k", 2.0f);
  EXPECT_EQ(prefs.GetString("k", "gone"), "gone");
  EXPECT_EQ(prefs.GetFloat("k"), 2.0f);
}

TEST_F(PrefsTest, OnlyARealChangeMakesTheStoreDirty) {
  Prefs prefs(File(), &log_);
  EXPECT_FALSE(prefs.Dirty());
  prefs.SetInt("a", 1);
  EXPECT_TRUE(prefs.Dirty());
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(prefs.Dirty());
  prefs.SetInt("a", 1);           // same value
  prefs.DeleteKey("not there");  // nothing to delete
  EXPECT_FALSE(prefs.Dirty());
  prefs.SetFloat("a", 1.0f);  // same number, another type
  EXPECT_TRUE(prefs.Dirty());
  ASSERT_TRUE(prefs.Save());
  prefs.SetFloat("a", -0.0f);
  ASSERT_TRUE(prefs.Save());
  prefs.SetFloat("a", 0.0f);  // equal to -0 but not the same float
  EXPECT_TRUE(prefs.Dirty());
}

TEST_F(PrefsTest, SaveWritesOnlyWhenDirty) {
  Prefs prefs(File(), &log_);
  EXPECT_TRUE(prefs.Save());
  EXPECT_FALSE(fs::exists(File())) << "nothing changed, so nothing to write";
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());
  WriteRaw(File(), "changed behind our back");
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(ReadRaw(File()), "changed behind our back");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
  {
    Prefs prefs(File(), &log_);
    prefs.SetInt("keep", 1);
    prefs.SetInt("drop", 2);
    prefs.DeleteKey("drop");
    EXPECT_FALSE(prefs.HasKey("drop"));
    EXPECT_TRUE(prefs.HasKey("keep"));
    ASSERT_TRUE(prefs.Save());
  }
  {
    Prefs prefs(File(), &log_);
    EXPECT_TRUE(prefs.HasKey("keep"));
    EXPECT_FALSE(prefs.HasKey("drop"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("keep"));
    EXPECT_TRUE(prefs.Dirty());
    ASSERT_TRUE(prefs.Save());
  }
  Prefs prefs(File(), &log_);
  EXPECT_FALSE(prefs.HasKey("keep"));
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefsTest, DeleteAllOnAnEmptyStoreStillRewritesTheFile) {
  Prefs prefs(File(), &log_);
  prefs.DeleteAll();
  EXPECT_TRUE(prefs.Dirty());
  ASSERT_TRUE(prefs.Save());
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PrefsTest, AMissingFileIsAQuietFirstRun) {
  Prefs prefs(temp_ / "never-written.json", &log_);
  EXPECT_EQ(prefs.GetInt("SpeedUp", 3), 3);
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PrefsTest, SaveCreatesTheDataFolder) {
  const fs::path file = temp_ / "data" / "townlink" / "prefs.json";
  Prefs prefs(file, &log_);
  prefs.SetString("Version", "2");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Prefs(file).GetString("Version"), "2");
}

TEST_F(PrefsTest, AFailedSaveIsReportedAndTheStoreStaysDirty) {
  WriteRaw(temp_ / "blocker", "a file where the folder should be");
  Prefs prefs(temp_ / "blocker" / "prefs.json", &log_);
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(prefs.Dirty());
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_TRUE(log_.Contains("prefs: cannot create the folder")) << log_.Lines()[0];
}

TEST_F(PrefsTest, AnInMemoryStoreNeverTouchesAFile) {
  Prefs prefs;
  prefs.SetInt("a", 1);
  EXPECT_TRUE(prefs.Save());
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_TRUE(fs::is_empty(temp_.Path()));
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsSavedWithReplacementsAndAWarning) {
  Prefs prefs(File(), &log_);
  prefs.SetString("broken", "bad \xff byte");
  prefs.SetInt("fine", 7);
  EXPECT_TRUE(prefs.Save());
  EXPECT_TRUE(log_.Contains("not valid UTF-8"));
  Prefs again(File(), &log_);
  EXPECT_EQ(again.GetInt("fine"), 7);
  EXPECT_EQ(again.GetString("broken"), "bad \xEF\xBF\xBD byte");
}

// Whatever is wrong with the file, the store starts from defaults, says so once
// (naming the file and the fault), and the next Save puts a sound file in its place.
TEST_F(PrefsTest, ADamagedFileMeansDefaultsAndOneWarning) {
  std::string saved;
  {
    Prefs prefs(File());
    prefs.SetInt("SpeedUp", 1);
    prefs.SetString("SelectedStateName", "Ohio");
    ASSERT_TRUE(prefs.Save());
    saved = ReadRaw(File());
  }
  const struct {
    const char* what;
    std::string contents;
    const char* fault;
  } cases[] = {
      {"truncated", saved.substr(0, saved.size() / 2), "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"not JSON", "SpeedUp=1", "not valid JSON"},
      {"a number too large for JSON", R"({"floats": {"a": 1e400}})", "not valid JSON"},
      {"an array", "[1, 2]", "expected an object"},
      {"a section that is not an object", R"({"ints": 5})", "\"ints\" is not an object"},
      {"an unknown section", R"({"bools": {"a": true}})", "unknown section \"bools\""},
      {"a fraction among the ints", R"({"ints": {"a": 1.5}})", "\"ints\".\"a\" is not a whole number"},
      {"an int out of range", R"({"ints": {"a": 3000000000}})", "\"ints\".\"a\" is not a whole number"},
      {"a float out of range", R"({"floats": {"a": 1e39}})", "\"floats\".\"a\" is not a number"},
      {"a word among the floats", R"({"floats": {"a": "fast"}})", "\"floats\".\"a\" is not a number"},
      {"a number among the strings", R"({"strings": {"a": 1}})", "\"strings\".\"a\" is not a text"},
      {"one key in two sections", R"({"ints": {"a": 1}, "strings": {"a": "x"}})", "key \"a\" appears in more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteRaw(File(), c.contents);
    Log log;
    Prefs prefs(File(), &log);
    EXPECT_FALSE(prefs.HasKey("SpeedUp"));
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("SpeedUp", 9), 9);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    EXPECT_EQ(line.rfind("prefs: " + File().string() + ": ", 0), 0u) << line;
    EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;

    EXPECT_TRUE(prefs.Dirty());
    ASSERT_TRUE(prefs.Save());
    Log quiet;
    Prefs again(File(), &quiet);
    EXPECT_TRUE(quiet.Lines().empty()) << quiet.Lines()[0];
  }
}

TEST_F(PrefsTest, AFolderWhereTheFileShouldBeMeansDefaultsAndOneWarning) {
  fs::create_directory(File());
  Prefs prefs(File(), &log_);
  EXPECT_FALSE(prefs.HasKey("a"));
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0], "prefs: " + File().string() + ": not a regular file; starting from defaults");
}

}  // namespace
}  // namespace engine
