// The exact bytes of the progress document, and the value wrapper of JsonHelper.
// The expected texts and hashes were made apart from the game's code, so a change
// of serialiser, indentation, member order or hash shows here.
#include "persistence/progress_document.h"

#include <gtest/gtest.h>

#include "engine/io.h"
#include "persistence/json_helper.h"
#include "persistence/save_load.h"
#include "support/temp_folder.h"

namespace town {
namespace {

constexpr const char* kGoldenDocument = R"({
    "hashValue": "9ad80b8908687b41a81cdbe8862cc7f13d114ba0aac8b28a9af3d533d11cf5af",
    "_savedData": [
        {
            "_key": "Level",
            "_value": "{\"Value\":[3]}"
        },
        {
            "_key": "LevelChallange",
            "_value": "{\"Value\":[0]}"
        },
        {
            "_key": "Settings_defaultOffset",
            "_value": "{\"Value\":[{\"x\":0.0,\"y\":1.5,\"z\":-2.0}]}"
        }
    ]
})";

TEST(ProgressDocument, TheSavedFileHasExactlyTheKnownBytes) {
  engine::TempFolder folder;
  SaveLoad::ResetInMemory();
  SaveLoad::Configure(folder.Path(), nullptr);
  SaveLoad::Save("Level", 3);
  SaveLoad::Save("LevelChallange", 0);
  SaveLoad::Save("Settings_defaultOffset", engine::Vec3(0.0f, 1.5f, -2.0f));
  ASSERT_TRUE(SaveLoad::SaveProgress());
  EXPECT_EQ(engine::ReadFile(folder / "SaveData.json").value_or(""), kGoldenDocument);
  SaveLoad::ResetInMemory();
  SaveLoad::Configure({}, nullptr);
}

TEST(ProgressDocument, TheEmptyDocumentHashesTheEmptyList) {
  EXPECT_EQ(SaveLoad::HashGenerator("[]"), "4f53cda18c2baa0c0354bb5f9a3ecbe5ed12ab4d8e11ba873c2f11161202b945");
  EXPECT_EQ(PairListJson({}), "[]");
  EXPECT_EQ(DocumentJson({SaveLoad::HashGenerator("[]"), {}}),
            "{\n    \"hashValue\": \"4f53cda18c2baa0c0354bb5f9a3ecbe5ed12ab4d8e11ba873c2f11161202b945\",\n"
            "    \"_savedData\": []\n}");
}

TEST(ProgressDocument, ParsingGivesBackThePairsInFileOrder) {
  const std::optional<SavedInformation> document = ParseDocument(kGoldenDocument);
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ(document->hashValue, "9ad80b8908687b41a81cdbe8862cc7f13d114ba0aac8b28a9af3d533d11cf5af");
  ASSERT_EQ(document->_savedData.size(), 3u);
  EXPECT_EQ(document->_savedData[0], (DictionaryParsing{"Level", R"({"Value":[3]})"}));
  EXPECT_EQ(document->_savedData[2]._key, "Settings_defaultOffset");
  EXPECT_EQ(DocumentJson(*document), kGoldenDocument);
}

TEST(ProgressDocument, RefusesWhatIsNotADocumentAndSaysWhy) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[]", "not a JSON object"},
      {R"({"_savedData": []})", "the document has no text \"hashValue\""},
      {R"({"hashValue": "x"})", "the document has no list \"_savedData\""},
      {R"({"hashValue": "x", "_savedData": [1]})", "pair 0 is not an object"},
      {R"({"hashValue": "x", "_savedData": [{"_key": "Level", "_value": 3}]})", "pair 0 has no text \"_value\""},
      {R"({"hashValue": "x", "_savedData": [{"_key": "A", "_value": ""}, {"_key": "A", "_value": ""}]})",
       "the key \"A\" is listed twice"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(ParseDocument(c.text, &problem).has_value()) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

TEST(JsonHelper, WrapsValuesInACompactOneElementArray) {
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{3}), R"({"Value":[3]})");
  EXPECT_EQ(JsonHelper::ToJson(std::vector<std::string>{"a \"b\""}), R"({"Value":["a \"b\""]})");
  EXPECT_EQ(JsonHelper::ToJson(std::vector<engine::Vec3>{{0.1f, 2.0f, -3.25f}}),
            R"({"Value":[{"x":0.1,"y":2.0,"z":-3.25}]})");
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2}, true), "{\n    \"Value\": [\n        1,\n        2\n    ]\n}");
}

TEST(JsonHelper, ReadsBackWhatItWrote) {
  EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Value":[3]})"), (std::vector<int>{3}));
  EXPECT_EQ(JsonHelper::FromJson<std::string>(R"({"Value":["Ohio","\u00e9"]})"),
            (std::vector<std::string>{"Ohio", "\xc3\xa9"}));
  const engine::Vec3 v{0.1f, 1e-7f, -123456.78f};
  EXPECT_EQ(JsonHelper::FromJson<engine::Vec3>(JsonHelper::ToJson(std::vector<engine::Vec3>{v})),
            (std::vector<engine::Vec3>{v}));
}

TEST(JsonHelper, GivesNothingForATextThatIsNotAWrapperOfTheType) {
  for (const char* text : {"", "3", "{", R"({"value":[3]})", R"({"Value":3})", R"({"Value":[3.5]})",
                           R"({"Value":["3"]})", R"({"Value":[3000000000]})", R"({"Value":[true]})"})
    EXPECT_FALSE(JsonHelper::FromJson<int>(text).has_value()) << text;
  for (const char* text : {R"({"Value":[3]})", R"({"Value":[{"x":1,"y":2}]})", R"({"Value":[{"x":1,"y":2,"z":"3"}]})"})
    EXPECT_FALSE(JsonHelper::FromJson<engine::Vec3>(text).has_value()) << text;
  EXPECT_FALSE(JsonHelper::FromJson<std::string>(R"({"Value":[3]})").has_value());
}

}  // namespace
}  // namespace town
