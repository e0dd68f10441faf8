// The queue questions vehicles ask junction control, the scene's single instance of
// it, and the police hooks of a level's junction objects.
#include <gtest/gtest.h>

#include "tests/traffic/junction_fixture.h"
#include "traffic/junction.h"
#include "traffic/path_node.h"

namespace town::testing {
namespace {

using P = PointType;

TEST_F(JunctionTest, PermissionIsAskedOfTheVehiclesOwnEntryInTheChosenQueue) {
  GridBase& cell = Make(Shape::Straight);
  CarControllerNew& car = NewCar("car");
  // No cell to cross: nothing to wait for.
  EXPECT_TRUE(control->IsJunctionSuitable(car, nullptr, false));
  // Not queued: refused.
  EXPECT_FALSE(control->IsJunctionSuitable(car, &cell, false));
  JunctionPool& entry = Enqueue(cell, &car, P::left, P::right);
  EXPECT_FALSE(control->IsJunctionSuitable(car, &cell, false));
  EXPECT_FALSE(entry.IsPassingJunction);
  entry.CanPass = true;
  // Queued at the regular queue only: the corner queue knows nothing of it.
  EXPECT_FALSE(control->IsJunctionSuitable(car, &cell, true));
  EXPECT_TRUE(control->IsJunctionSuitable(car, &cell, false));
  EXPECT_TRUE(entry.IsPassingJunction);
}

TEST_F(JunctionTest, QueueLookupsFindTheFirstEntryOfTheVehicleAndRemoveOnlyIt) {
  GridBase& cell = Make(Shape::Straight);
  CarControllerNew& car = NewCar("car");
  CarControllerNew& other = NewCar("other");
  Enqueue(cell, &other, P::right, P::left);
  Enqueue(cell, &car, P::left, P::right);
  EXPECT_EQ(control->GetPool(car, &cell, false), &cell.JunctionPools[1]);
  EXPECT_EQ(control->GetPool(car, &cell, true), nullptr);
  EXPECT_EQ(control->GetPool(car, nullptr, false), nullptr);
  EXPECT_TRUE(control->IsInPool(car, &cell, false));

  control->RemovePool(car, nullptr, false);  // no cell: nothing happens
  control->RemovePool(car, &cell, true);     // no entry there: nothing happens
  ASSERT_EQ(cell.JunctionPools.size(), 2u);
  control->RemovePool(car, &cell, false);
  ASSERT_EQ(cell.JunctionPools.size(), 1u);
  EXPECT_EQ(cell.JunctionPools[0].Car.Get(), &other);
  EXPECT_FALSE(control->IsInPool(car, &cell, false));
}

// Lane choice wakes the cell it queues a vehicle at (Enqueue does as it does); the
// cell stays awake while anything is queued and sleeps again once its queue empties.
TEST_F(JunctionTest, AQueuedVehicleKeepsItsCellAwakeUntilTheQueueEmpties) {
  GridBase& cell = Make(Shape::Straight);
  CarControllerNew& car = NewCar("car");
  scene.Step(1.0f / 60.0f);
  ASSERT_TRUE(cell.Asleep()) << "nothing queued";
  Enqueue(cell, &car, P::left, P::right);
  for (int frame = 0; frame < 3; ++frame) scene.Step(1.0f / 60.0f);
  EXPECT_FALSE(cell.Asleep()) << "queued";
  control->RemovePool(car, &cell, false);
  scene.Step(1.0f / 60.0f);
  EXPECT_TRUE(cell.Asleep());
}

TEST_F(JunctionTest, NextGridIsTheCellAfterTheFirstAppearanceOnTheRoute) {
  Make(Shape::Straight);
  CarControllerNew& car = NewCar("car");
  auto route = [&](std::initializer_list<int> columns) {
    PathNodeList nodes;
    for (int j : columns) nodes.emplace_back(Cell(2, j).GetPathNode());
    return nodes;
  };
  car.MyPath = route({1, 2, 3, 2, 1});
  EXPECT_EQ(control->FindNextGrid(car, &Cell(2, 2)), &Cell(2, 3));
  EXPECT_EQ(control->FindNextGrid(car, &Cell(2, 1)), &Cell(2, 2));
  EXPECT_EQ(control->FindNextGrid(car, &Cell(2, 1)), &Cell(2, 2)) << "asked again";
  EXPECT_EQ(control->FindNextGrid(car, &Cell(2, 4)), nullptr);  // not on the route
  EXPECT_EQ(control->FindNextGrid(car, nullptr), nullptr);
  EXPECT_EQ(control->FindNextGrid(car, &Cell(2, 3)), &Cell(2, 2));
  // A new route answers for itself, even for the cell asked about just before.
  const PathNodeList shorter = route({1, 2, 3});
  car.MyPath = shorter;
  EXPECT_EQ(control->FindNextGrid(car, &Cell(2, 3)), nullptr);  // the last cell
  car.MyPath = route({3, 2, 1});
  EXPECT_EQ(control->FindNextGrid(car, &Cell(2, 3)), &Cell(2, 2));
  car.MyPath.clear();
  EXPECT_EQ(control->FindNextGrid(car, &Cell(2, 3)), nullptr);
}

TEST_F(JunctionTest, NextGridIsGoneOnceTheNextNodeIsGone) {
  Make(Shape::Straight);
  CarControllerNew& car = NewCar("car");
  car.MyPath = PathNodeList{engine::Ref<PathNode>(Cell(2, 1).GetPathNode()),
                            engine::Ref<PathNode>(Cell(2, 2).GetPathNode())};
  ASSERT_EQ(control->FindNextGrid(car, &Cell(2, 1)), &Cell(2, 2));
  scene.Destroy(*Cell(2, 2).GetPathNode());
  EXPECT_EQ(control->FindNextGrid(car, &Cell(2, 1)), &Cell(2, 2)) << "still there until the end of the frame";
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(control->FindNextGrid(car, &Cell(2, 1)), nullptr);
}

TEST_F(JunctionTest, ASecondControllerRemovesItselfAndTheFirstKeepsTheService) {
  EXPECT_EQ(JunctionTrafficController::Instance, control);
  engine::GameObject& extra = scene.CreateObject("SecondController");
  auto& second = extra.AddComponent<JunctionTrafficController>();
  EXPECT_FALSE(extra.ActiveSelf());
  EXPECT_EQ(JunctionTrafficController::Instance, control);
  EXPECT_EQ(scene.System<BoardServices>().Junctions(), static_cast<JunctionControl*>(control));
  (void)second;
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(scene.Find("SecondController"), nullptr);

  scene.Destroy(control->Owner());
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(JunctionTrafficController::Instance, nullptr);
  EXPECT_EQ(scene.System<BoardServices>().Junctions(), nullptr);
}

TEST(JunctionObject, TakesItsNameAndShowsThePoliceMarkers) {
  engine::Scene scene;
  engine::GameObject& object = scene.CreateObject("Junction");
  engine::GameObject& indicator = scene.CreateObject("PoliceArea", &object.GetTransform());
  engine::GameObject& police = scene.CreateObject("Police", &object.GetTransform());
  indicator.SetActive(false);
  police.SetActive(false);
  auto& junction = object.AddComponent<Junction>();
  junction.JuntionName = "MainCrossing";
  junction.PoliceAreaIndicator = &indicator;
  junction.PoliceEnabledTransform = &police;
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(object.Name(), "MainCrossing");

  junction.EnablePoliceAreaIndicator(true);
  EXPECT_TRUE(indicator.ActiveSelf());
  junction.EnablePoliceAreaIndicator(false);
  EXPECT_FALSE(indicator.ActiveSelf());
  junction.UsePolicePowerUp();
  EXPECT_TRUE(police.ActiveSelf());

  // Without authored markers the hooks do nothing.
  auto& bare = scene.CreateObject("Bare").AddComponent<Junction>();
  bare.EnablePoliceAreaIndicator(true);
  bare.UsePolicePowerUp();
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(bare.Owner().Name(), "Bare");
}

}  // namespace
}  // namespace town::testing
