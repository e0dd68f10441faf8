#pragma once
// How wide the level's camera sees in this window. The gameplay camera's offset and
// zoom distances were chosen for a phone held upright, whose narrow side spans about
// thirty degrees; a desktop window is usually wide. The board reads the same when
// the window's shorter side sees what the phone's narrow side saw, whatever the
// window's shape.
namespace town {

// Degrees seen across the window's shorter side.
inline constexpr float kShortSideFieldOfView = 32.0f;
// The camera hangs far over the board (over a hundred units at its closest), so the
// depth range can start well out: a near plane this far keeps roads, tiles and the
// ground apart in depth even in the map view.
inline constexpr float kBoardNearClip = 10.0f;

// The vertical field of view, in degrees, for a drawable of width x height pixels:
// kShortSideFieldOfView for a wide window, wider for an upright one.
float BoardFieldOfView(int width, int height);

}  // namespace town
