#pragma once
// The camera record of one level stage: how far the camera may pull back, where the
// map view puts it, and the rectangle the rig may pan over. A stage pushes it to the
// camera when the stage is entered.
namespace town {

struct CameraStateScriptable {
  float MapViewZoomOutValue = 0.0f;    // zoom distance of the map view, world units
  float CameraZoomOutMaxValue = 0.0f;  // largest normal zoom distance, world units
  // Bounds of the rig's world x and world z; these are the values a new record starts with.
  float XMinBoundry = -6.0f;
  float XMaxBoundry = 90.0f;
  float YMinBoundry = 0.0f;
  float YMaxBoundry = 100.0f;

  bool operator==(const CameraStateScriptable&) const = default;
};

}  // namespace town
