#include "camera/camera_state_loader.h"

namespace town {
namespace {

std::string Shown(float value) { return nlohmann::json(value).dump(); }

std::string FieldPath(const std::string& path, const char* field) {
  return path.empty() ? std::string(field) : path + "." + field;
}

}  // namespace

bool ValidateCameraStateScriptable(const CameraStateScriptable& record, const std::string& file,
                                   const std::string& path, std::vector<ContentError>& errors) {
  const size_t errorsBefore = errors.size();
  const auto fail = [&](const char* field, std::string expected, float found) {
    errors.push_back({file, FieldPath(path, field), std::move(expected), Shown(found)});
  };
  const float mapView = record.MapViewZoomOutValue;
  if (!(mapView > 0.0f)) fail("MapViewZoomOutValue", "a number above 0", mapView);
  const float zoomMax = record.CameraZoomOutMaxValue;
  if (!(zoomMax > 0.0f))
    fail("CameraZoomOutMaxValue", "a number above 0", zoomMax);
  else if (mapView > 0.0f && zoomMax > mapView)
    fail("CameraZoomOutMaxValue", "a number at most MapViewZoomOutValue (" + Shown(mapView) + ")", zoomMax);
  if (record.XMinBoundry > record.XMaxBoundry)
    fail("XMinBoundry", "a number at most XMaxBoundry (" + Shown(record.XMaxBoundry) + ")", record.XMinBoundry);
  if (record.YMinBoundry > record.YMaxBoundry)
    fail("YMinBoundry", "a number at most YMaxBoundry (" + Shown(record.YMaxBoundry) + ")", record.YMinBoundry);
  return errors.size() == errorsBefore;
}

std::optional<CameraStateScriptable> LoadCameraStateScriptable(const nlohmann::json& object, const std::string& file,
                                                               const std::string& path,
                                                               std::vector<ContentError>& errors) {
  constexpr ContentReader::Need kRequired = ContentReader::Need::Required;
  const size_t errorsBefore = errors.size();
  ContentReader reader(object, file, path, errors);
  CameraStateScriptable record;
  reader.Float("MapViewZoomOutValue", record.MapViewZoomOutValue, kRequired);
  reader.Float("CameraZoomOutMaxValue", record.CameraZoomOutMaxValue, kRequired);
  reader.Float("XMinBoundry", record.XMinBoundry, kRequired);
  reader.Float("XMaxBoundry", record.XMaxBoundry, kRequired);
  reader.Float("YMinBoundry", record.YMinBoundry, kRequired);
  reader.Float("YMaxBoundry", record.YMaxBoundry, kRequired);
  reader.RejectUnknownMembers();
  // Value rules only on a record whose fields all read: a missing field would show
  // up a second time as a broken rule on its default.
  if (errors.size() != errorsBefore) return std::nullopt;
  if (!ValidateCameraStateScriptable(record, file, path, errors)) return std::nullopt;
  return record;
}

}  // namespace town
