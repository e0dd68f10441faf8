// The stage camera record as a level file writes it, and the rules the camera
// relies on.
#include "camera/camera_state_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace town {
namespace {

using nlohmann::json;

json ValidRecord() {
  return json{{"MapViewZoomOutValue", 320.0},  {"CameraZoomOutMaxValue", 180.0}, {"XMinBoundry", -6.0},
              {"XMaxBoundry", 90.0},           {"YMinBoundry", 0.0},             {"YMaxBoundry", 100.0}};
}

constexpr const char* kFile = "levels/L1.json";
constexpr const char* kPath = "stages[2].CameraStateData";

TEST(CameraStateLoaderTest, AValidRecordReadsEveryField) {
  std::vector<ContentError> errors;
  const auto record = LoadCameraStateScriptable(ValidRecord(), kFile, kPath, errors);
  ASSERT_TRUE(record.has_value());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(*record, (CameraStateScriptable{320.0f, 180.0f, -6.0f, 90.0f, 0.0f, 100.0f}));
}

TEST(CameraStateLoaderTest, ABrokenRecordIsRefusedWithTheFieldNamed) {
  struct Case {
    const char* what;
    const char* field;
    json value;  // null: the field is left out
    std::string message;
  };
  const std::string at = std::string(kFile) + ": " + kPath + ".";
  const Case cases[] = {
      {"no map-view distance", "MapViewZoomOutValue", nullptr,
       at + "MapViewZoomOutValue: expected this required field, found nothing"},
      {"a map-view distance of 0", "MapViewZoomOutValue", 0.0,
       at + "MapViewZoomOutValue: expected a number above 0, found 0.0"},
      {"a negative map-view distance", "MapViewZoomOutValue", -40.0,
       at + "MapViewZoomOutValue: expected a number above 0, found -40.0"},
      {"a zoom maximum of 0", "CameraZoomOutMaxValue", 0.0,
       at + "CameraZoomOutMaxValue: expected a number above 0, found 0.0"},
      {"a zoom maximum beyond the map view", "CameraZoomOutMaxValue", 400.0,
       at + "CameraZoomOutMaxValue: expected a number at most MapViewZoomOutValue (320.0), found 400.0"},
      {"crossed x bounds", "XMinBoundry", 95.0, at + "XMinBoundry: expected a number at most XMaxBoundry (90.0), found 95.0"},
      {"crossed z bounds", "YMinBoundry", 101.0,
       at + "YMinBoundry: expected a number at most YMaxBoundry (100.0), found 101.0"},
      {"a bound that is no number", "XMaxBoundry", "ninety", at + "XMaxBoundry: expected a number, found \"ninety\""},
      {"a misspelt field", "YMaxBoundary", 100.0,
       at + "YMaxBoundary: expected no such field (a misspelt name?), found 100.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json object = ValidRecord();
    if (c.value.is_null())
      object.erase(c.field);
    else
      object[c.field] = c.value;
    std::vector<ContentError> errors;
    EXPECT_FALSE(LoadCameraStateScriptable(object, kFile, kPath, errors).has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Message(), c.message);
  }
}

TEST(CameraStateLoaderTest, EveryBrokenRuleIsReportedAtOnce) {
  json object = ValidRecord();
  object["MapViewZoomOutValue"] = -1.0;
  object["CameraZoomOutMaxValue"] = -2.0;
  object["YMinBoundry"] = 500.0;
  std::vector<ContentError> errors;
  EXPECT_FALSE(LoadCameraStateScriptable(object, kFile, kPath, errors).has_value());
  EXPECT_EQ(errors.size(), 3u);
}

TEST(CameraStateLoaderTest, ARecordThatIsNoObjectIsRefused) {
  std::vector<ContentError> errors;
  EXPECT_FALSE(LoadCameraStateScriptable(json::array({1, 2}), kFile, kPath, errors).has_value());
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].path, kPath);
}

TEST(CameraStateLoaderTest, ANewRecordInMemoryHasNoMapViewDistanceAndFailsTheRules) {
  std::vector<ContentError> errors;
  EXPECT_FALSE(ValidateCameraStateScriptable(CameraStateScriptable{}, kFile, kPath, errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].path, std::string(kPath) + ".MapViewZoomOutValue");
  EXPECT_EQ(errors[1].path, std::string(kPath) + ".CameraZoomOutMaxValue");
}

}  // namespace
}  // namespace town
