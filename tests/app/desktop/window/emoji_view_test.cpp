// A stuck car's mood reads from the board: its emoji is a face over the car, in the
// emoji's colour, with dark eyes and mouth, the angry one with brows and the sad one
// with a tear. A car showing no emoji has no face over it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/emoji_faces.h"
#include "app/desktop/emoji_overlay.h"
#include "engine/visual.h"
#include "game/level_scene.h"
#include "traffic/car_controller_new.h"
#include "traffic/vehicle_template_loader.h"
#include "tests/app/desktop/window/level_window.h"

namespace town {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

class EmojiView : public LevelWindow {
 protected:
  void Configure(DesktopOptions& options) override { options.size = {1280, 720}; }
};

bool Near(const unsigned char* p, const Vec4& colour, int tolerance) {
  for (int k = 0; k < 3; ++k)
    if (std::abs(p[k] - static_cast<int>(std::lround(colour[k] * 255.0f))) > tolerance) return false;
  return true;
}
bool Ink(const unsigned char* p) { return Near(p, kFaceFeatureColour, 40); }
bool Tear(const unsigned char* p) { return p[2] > 220 && p[1] > 190 && p[0] > 150 && p[0] < p[2] - 30; }

TEST_F(EmojiView, AStuckCarShowsItsEmojiAsAFaceOverIt) {
  Frames(3);
  TapToPlay();
  std::vector<ContentError> errors;
  const auto carTemplate = LoadVehicleTemplate(ContentFolder() / "templates" / "car.json", errors);
  ASSERT_NE(carTemplate, nullptr) << (errors.empty() ? "" : errors.front().Message());
  // A car standing on the initial road, held still: what shows over it is up to the test.
  const GridBase& cell = *CellsBesideTheInitialRoad(1).front();
  engine::GameObject& car = app->Scene().Instantiate(*carTemplate, cell.GetTransform().Position(), engine::Quat(1, 0, 0, 0));
  auto* controller = car.GetComponent<CarControllerNew>();
  ASSERT_NE(controller, nullptr);
  controller->SetEnabled(false);
  // Red, as a car that stood too long.
  car.GetTransform().Find("RightCar")->Find("Body")->Owner().GetComponent<engine::Visual>()->color =
      controller->redCarMat;

  struct Case {
    const char* emoji;  // shown over the car, or null for none
    bool brows;
    bool tear;
  };
  for (const Case c : {Case{"EmojiAngry", true, false}, Case{"EmojiSad", false, true}, Case{nullptr, false, false}}) {
    SCOPED_TRACE(c.emoji ? c.emoji : "no emoji");
    for (const char* name : {"EmojiAngry", "EmojiSad"})
      car.GetTransform().Find(name)->Owner().SetActive(c.emoji && std::string_view(name) == c.emoji);
    // Where every emoji floats, five units over the car.
    const engine::Transform& angry = *car.GetTransform().Find("EmojiAngry");
    const Vec4 colour = angry.Owner().GetComponent<engine::Visual>()->color;
    const Vec4 shown = c.emoji ? car.GetTransform().Find(c.emoji)->Owner().GetComponent<engine::Visual>()->color : colour;
    Frames(2);
    const LevelPicture picture = Grab(std::string("emoji-") + (c.emoji ? c.emoji : "none"));

    const Vec2 centre = ScreenOf(angry.Position());
    const float radius = kMinEmojiRadiusShare * 720.0f;  // the face is at least this big
    ASSERT_TRUE(picture.Inside(centre));
    auto disc = [&](float from, float to) {  // a band of the face between two heights
      return Rect{centre + Vec2{-0.6f * radius, from * radius}, centre + Vec2{0.6f * radius, to * radius}};
    };
    const int skin = picture.Count(Rect{centre - Vec2{0.6f * radius}, centre + Vec2{0.6f * radius}},
                                   [&](const unsigned char* p) { return Near(p, shown, 12); });
    const int eyes = picture.Count(disc(0.12f, 0.32f), Ink);
    const int mouth = picture.Count(disc(-0.6f, -0.25f), Ink);
    const int brows = picture.Count(disc(0.40f, 0.62f), Ink);
    const int tear = picture.Count(disc(-0.25f, 0.12f), Tear);
    if (!c.emoji) {
      EXPECT_LT(skin + eyes + mouth, 10) << "no face over a car that shows no emoji";
      continue;
    }
    const float area = 1.44f * radius * radius;
    EXPECT_GT(skin, 0.35f * area) << "the face in the emoji's colour";
    EXPECT_GT(eyes, 6) << "the eyes";
    EXPECT_GT(mouth, 6) << "the mouth";
    EXPECT_EQ(brows > 6, c.brows) << "brows: " << brows << " dark pixels over the eyes";
    EXPECT_EQ(tear > 3, c.tear) << "a tear: " << tear << " pixels";
  }
}

}  // namespace
}  // namespace town
