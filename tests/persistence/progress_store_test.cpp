// The progress store: Fetch and Save, the document on disk, restarts, and the reset
// of a document that cannot be trusted.
#include "persistence/save_load.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/io.h"
#include "engine/log.h"
#include "support/temp_folder.h"

namespace town {
namespace {

constexpr const char* kTampered = "File tampering detected. Resetting Progress";
const SaveKeys::Keys<engine::Vec3> kOffsetKey{"Camera_defaultOffset", engine::Vec3(0.0f)};

class ProgressStore : public testing::Test {
 protected:
  void SetUp() override {
    SaveLoad::ResetInMemory();
    SaveLoad::Configure(folder_.Path(), &log_);
  }
  void TearDown() override {
    SaveLoad::ResetInMemory();
    SaveLoad::Configure({}, nullptr);
  }

  // A restart of the game as far as the store is concerned: memory forgotten, the
  // next Fetch reads the file.
  void Restart() {
    SaveLoad::ResetInMemory();
    log_.ClearLines();
  }

  std::filesystem::path Document() const { return folder_ / "SaveData.json"; }
  std::filesystem::path GameDataFile() const { return folder_ / "GameData.tovrin"; }
  std::string DocumentText() const { return engine::ReadFile(Document()).value_or("<none>"); }
  void WriteDocument(const std::string& text) const { ASSERT_TRUE(engine::WriteFileAtomic(Document(), text)); }

  // The file holds a valid, empty, correctly hashed document.
  void ExpectEmptyValidDocument() const {
    const std::optional<SavedInformation> document = ParseDocument(DocumentText());
    ASSERT_TRUE(document.has_value()) << DocumentText();
    EXPECT_TRUE(document->_savedData.empty());
    EXPECT_EQ(document->hashValue, SaveLoad::HashGenerator("[]"));
  }

  engine::TempFolder folder_;
  engine::Log log_;
};

TEST_F(ProgressStore, AFirstStartCreatesAnEmptyHashedDocumentAndFetchGivesTheDefault) {
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
  EXPECT_TRUE(SaveLoad::isProgressLoaded);
  ExpectEmptyValidDocument();
  EXPECT_TRUE(log_.Contains("New Game Creation Successful: " + Document().string()));
  // A miss adds nothing.
  EXPECT_EQ(SaveLoad::_dictionary.Size(), 0u);
  SaveLoad::SaveProgress();
  ExpectEmptyValidDocument();
}

TEST_F(ProgressStore, ASavedValueIsWrittenAsAWrapperAndReadAfterARestart) {
  SaveLoad::Save(SaveKeys::_level.Key, 3);
  EXPECT_FALSE(DocumentText().find("Level") != std::string::npos) << "Save alone does not write the file";
  ASSERT_TRUE(SaveLoad::SaveProgress());
  EXPECT_NE(DocumentText().find(R"("_key": "Level",)"), std::string::npos);
  EXPECT_NE(DocumentText().find(R"("_value": "{\"Value\":[3]}")"), std::string::npos);

  Restart();
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 3);
  EXPECT_TRUE(log_.Contains("Game Load Successful: " + Document().string()));
  EXPECT_FALSE(log_.Contains(kTampered));
}

// Runs `body` in a child process and gives its exit code: a real second process
// that shares nothing with this one but the files.
template <class Body>
int InChildProcess(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ProgressStore, ProgressCrossesARealProcessRestartBothWays) {
  const auto folder = folder_.Path();
  // The child saves; this process, which never loaded, reads the file.
  const int saved = InChildProcess([&] {
    SaveLoad::Configure(folder, nullptr);
    SaveLoad::Save(SaveKeys::_level.Key, 12);
    return SaveLoad::SaveProgress() ? 0 : 1;
  });
  ASSERT_EQ(saved, 0);
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 12);

  // This process saves; a child starting from nothing reads it.
  SaveLoad::Save(SaveKeys::_level.Key, 42);
  ASSERT_TRUE(SaveLoad::SaveProgress());
  const int read = InChildProcess([&] {
    SaveLoad::ResetInMemory();
    SaveLoad::Configure(folder, nullptr);
    return SaveLoad::Fetch(SaveKeys::_level);
  });
  EXPECT_EQ(read, 42);
}

TEST_F(ProgressStore, KeysKeepTheOrderInWhichTheyWereFirstSavedAcrossReloads) {
  SaveLoad::Save(SaveKeys::_level.Key, 2);
  SaveLoad::Save(SaveKeys::_levelChallange.Key, 7);
  SaveLoad::SaveProgress();
  Restart();
  SaveLoad::Save(SaveKeys::_isChallange.Key, 1);
  SaveLoad::Save(SaveKeys::_level.Key, 3);  // replaced in place, not moved to the end
  SaveLoad::SaveProgress();

  const std::optional<SavedInformation> document = ParseDocument(DocumentText());
  ASSERT_TRUE(document.has_value());
  std::vector<std::string> keys;
  for (const auto& pair : document->_savedData) keys.push_back(pair._key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Level", "LevelChallange", "IsChallange"}));
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 3);
}

TEST_F(ProgressStore, AVectorValueRoundTrips) {
  const engine::Vec3 offset{1.5f, -2.0f, 0.1f};
  SaveLoad::Save(kOffsetKey.Key, offset);
  SaveLoad::SaveProgress();
  Restart();
  EXPECT_EQ(SaveLoad::Fetch(kOffsetKey), offset);
  EXPECT_EQ(*SaveLoad::_dictionary.Find(kOffsetKey.Key), R"({"Value":[{"x":1.5,"y":-2.0,"z":0.1}]})");
}

// A document with the given pairs and a hash that matches them.
std::string HashedDocument(std::vector<DictionaryParsing> pairs) {
  SavedInformation document{SaveLoad::HashGenerator(PairListJson(pairs)), std::move(pairs)};
  return DocumentJson(document);
}

struct Untrusted {
  const char* name;
  std::string (*edit)(const std::string& saved);
};

class ProgressStoreReset : public ProgressStore, public testing::WithParamInterface<Untrusted> {};

TEST_P(ProgressStoreReset, ResetsProgressAndDeletesTheGameDataFileToo) {
  SaveLoad::Save(SaveKeys::_level.Key, 3);
  SaveLoad::SaveProgress();
  const std::string edited = GetParam().edit(DocumentText());
  ASSERT_NE(edited, DocumentText());
  WriteDocument(edited);
  std::ofstream(GameDataFile()) << "snapshot";

  Restart();
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
  EXPECT_TRUE(log_.Contains(kTampered)) << testing::PrintToString(log_.Lines());
  EXPECT_TRUE(log_.Contains("Game Load Successful: " + Document().string()));
  EXPECT_FALSE(std::filesystem::exists(GameDataFile()));
  ExpectEmptyValidDocument();
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ProgressStoreReset,
    testing::Values(
        Untrusted{"HandEditedValue",
                  [](const std::string& s) {
                    std::string t = s;
                    return t.replace(t.find("[3]"), 3, "[9]");
                  }},
        Untrusted{"EditedHash",
                  [](const std::string& s) {
                    std::string t = s;
                    const size_t at = t.find("\"hashValue\": \"") + 14;
                    t[at] = t[at] == '0' ? '1' : '0';
                    return t;
                  }},
        Untrusted{"UpperCaseHash",
                  [](const std::string& s) {
                    std::string t = s;
                    const size_t at = t.find("\"hashValue\": \"") + 14;
                    for (size_t i = at; i < at + 64; ++i) t[i] = char(std::toupper(static_cast<unsigned char>(t[i])));
                    return t;
                  }},
        Untrusted{"Truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        Untrusted{"Empty", [](const std::string&) { return std::string(); }},
        Untrusted{"NotADocument", [](const std::string&) { return std::string(R"({"hashValue": 5})"); }},
        Untrusted{"DuplicateKeyWithAMatchingHash",
                  [](const std::string&) {
                    return HashedDocument({{"Level", R"({"Value":[3]})"}, {"Level", R"({"Value":[8]})"}});
                  }}),
    [](const testing::TestParamInfo<Untrusted>& info) { return std::string(info.param.name); });

TEST_F(ProgressStore, AStoredValueOfTheWrongTypeGivesTheDefaultAndNamesTheKey) {
  WriteDocument(HashedDocument({{"Level", R"({"Value":["three"]})"}, {"LevelChallange", "not json"},
                                {"IsChallange", R"({"Value":[]})"}, {"Camera_defaultOffset", R"({"Value":[4]})"}}));
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_levelChallange), 0);
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_isChallange), 0);
  EXPECT_EQ(SaveLoad::Fetch(kOffsetKey), engine::Vec3(0.0f));
  EXPECT_FALSE(log_.Contains(kTampered));
  for (const char* key : {"\"Level\"", "\"LevelChallange\"", "\"IsChallange\"", "\"Camera_defaultOffset\""})
    EXPECT_TRUE(log_.Contains(std::string("Progress value ") + key + " cannot be read")) << key;
}

TEST_F(ProgressStore, DeleteProgressRemovesBothFilesButKeepsTheLoadedPairs) {
  SaveLoad::DeleteProgress();  // neither file yet: nothing happens, nothing is said
  EXPECT_TRUE(log_.Lines().empty());

  SaveLoad::Save(SaveKeys::_level.Key, 5);
  SaveLoad::SaveProgress();
  std::ofstream(GameDataFile()) << "snapshot";
  SaveLoad::DeleteProgress();
  EXPECT_FALSE(std::filesystem::exists(Document()));
  EXPECT_FALSE(std::filesystem::exists(GameDataFile()));
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 5);
  SaveLoad::SaveProgress();
  Restart();
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 5);
}

TEST_F(ProgressStore, SavingReplacesTheFileWholeInsteadOfRewritingItInPlace) {
  SaveLoad::Save(SaveKeys::_level.Key, 3);
  SaveLoad::SaveProgress();
  const std::string first = DocumentText();
  // A second name for the same file: a write in place would change it too, and a
  // crash during such a write would leave half a document.
  std::filesystem::create_hard_link(Document(), folder_ / "before");
  SaveLoad::Save(SaveKeys::_level.Key, 4);
  ASSERT_TRUE(SaveLoad::SaveProgress());
  EXPECT_EQ(engine::ReadFile(folder_ / "before").value_or(""), first);
  EXPECT_NE(DocumentText(), first);
  // No temporary file is left beside the document.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST_F(ProgressStore, AFolderThatCannotHoldTheDocumentIsReportedWithoutACrash) {
  std::ofstream(folder_ / "occupied") << "a file where the data folder should be";
  SaveLoad::Configure(folder_ / "occupied", &log_);
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
  SaveLoad::Save(SaveKeys::_level.Key, 2);
  EXPECT_FALSE(SaveLoad::SaveProgress());
  EXPECT_TRUE(log_.Contains("Progress could not be saved"));
  EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 2);
}

TEST_F(ProgressStore, GetPathAndGetPath2AreTheTwoFilesOfTheDataFolder) {
  EXPECT_EQ(SaveLoad::GetPath(), folder_ / "SaveData.json");
  EXPECT_EQ(SaveLoad::GetPath2(), folder_ / "GameData.tovrin");
}

}  // namespace
}  // namespace town
