#pragma once
// Keeps the buildings' pop-ups (turn, move, delete, set) big enough to read and to
// press. Their canvases are authored in world units, so from the play camera's
// height their 60-unit buttons came out a few pixels across. Each frame every open
// pop-up is scaled up from its authored size, about its point over the building,
// until one canvas unit spans at least kMinPixelsPerUnit pixels on a screen
// kReferenceScreenHeight pixels tall (proportionally more on a taller one); closer
// up it keeps its authored size. The canvas itself is scaled, so what the player
// sees is exactly what a tap hits, in every front end alike.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class UiCanvas;
}

namespace town {

class WorldPopupSizer : public engine::Component {
 public:
  // A 60-unit button spans 45 pixels of a 720-pixel-tall screen: a mouse's and a
  // fingertip's easy target.
  static constexpr float kMinPixelsPerUnit = 0.75f;
  static constexpr float kReferenceScreenHeight = 720.0f;

  // The least pixels per canvas unit on the current screen.
  float MinPixelScale() const;

 protected:
  void Update() override;

 private:
  void Fit(engine::UiCanvas& canvas, float minScale);

  struct Authored {
    engine::Ref<engine::UiCanvas> canvas;
    float worldScale;
  };
  std::vector<Authored> authored_;  // the size each pop-up was made with
};

}  // namespace town
