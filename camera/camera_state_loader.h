#pragma once
// Reads a stage's camera record from its JSON object in a level file and checks the
// rules the camera relies on. Every field is required: the distances have no
// sensible default, and a forgotten bound must not silently become one.
//   - MapViewZoomOutValue above 0: the zoom fraction and the pan speed are measured
//     against it, and the map view is the furthest the camera goes.
//   - CameraZoomOutMaxValue above 0 and at most MapViewZoomOutValue: otherwise the
//     first pinch after a stage change would jump straight into the map view.
//   - XMinBoundry at most XMaxBoundry, YMinBoundry at most YMaxBoundry: crossed
//     bounds would pin the rig to one edge.
// Members that are not fields of the record are errors.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "camera/camera_state_scriptable.h"
#include "core/content_reader.h"

namespace town {

// The record, or nothing when `object` has any problem; every problem is appended
// to `errors`. `path` is where the object sits in `file`
// (e.g. "stages[2].CameraStateData").
std::optional<CameraStateScriptable> LoadCameraStateScriptable(const nlohmann::json& object, const std::string& file,
                                                               const std::string& path,
                                                               std::vector<ContentError>& errors);

// The value rules above for a record already in memory; true when it passes, else
// every broken rule is appended to `errors`.
bool ValidateCameraStateScriptable(const CameraStateScriptable& record, const std::string& file,
                                   const std::string& path, std::vector<ContentError>& errors);

}  // namespace town
