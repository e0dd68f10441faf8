#pragma once
// The scene both programs open on until the board is built from a level: an empty
// 6x6 board of 20-unit cells seen from the game's usual camera angle, with a few
// coloured shapes on it so a window (or a screenshot) shows at a glance that
// shapes, colours, lighting and the camera work, and a demo HUD (a stand-in until
// the game's own panels land) that shows the UI works: a top bar with a money and
// a day label, a button that counts its clicks, a slider, a toggle, a scrolling
// list and a pop-up hanging over the store.
#include <string>

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace town {

// Cell (i, j) is centred on (j, 0, i) times the cell size: i grows along z, j along x.
inline constexpr int kStartupBoardCells = 6;      // rows and columns
inline constexpr float kStartupCellSize = 20.0f;  // world units per cell edge
// The camera looks at the board's centre from this far away and this steep.
inline constexpr float kStartupCameraPitch = 57.0f;  // degrees below the horizon
inline constexpr float kStartupCameraDistance = 125.0f;

// The demo HUD's colours, which the screenshot tests look for.
inline constexpr engine::Vec4 kDemoMoneyColour{1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr engine::Vec4 kDemoButtonColour{0.20f, 0.52f, 0.88f, 1.0f};
inline constexpr engine::Vec4 kDemoBarColour{0.11f, 0.13f, 0.17f, 1.0f};
inline constexpr int kDemoListRows = 8;

// The demo HUD's widgets that tests and people poke at.
struct DemoHud {
  engine::Label* money = nullptr;
  engine::Label* day = nullptr;
  engine::Image* topBar = nullptr;
  engine::Button* button = nullptr;
  engine::Label* buttonCaption = nullptr;  // "Clicked N times"
  engine::Slider* slider = nullptr;
  engine::Label* sliderCaption = nullptr;  // "Speed N%"
  engine::Toggle* toggle = nullptr;
  engine::ScrollView* list = nullptr;
  engine::UiCanvas* popUp = nullptr;  // world space, over the store
};

struct StartupScene {
  engine::Camera* camera = nullptr;
  DemoHud hud;
};

// The caption the demo button shows after `clicks` clicks.
std::string DemoClickCaption(int clicks);

// Builds the start-up scene into `scene`.
StartupScene BuildStartupScene(engine::Scene& scene);

}  // namespace town
