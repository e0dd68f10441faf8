// A deleted store leaves route assignment: origins stop choosing it, and the
// store list drops it once it is gone.
#include "tests/board/store_fixture.h"
#include "traffic/path_calculation_controller.h"

namespace town::testing {
namespace {

TEST_F(StoreTest, DeletedStoreLeavesRouteAssignment) {
  auto& routes = scene.CreateObject("Routes").AddComponent<PathCalculationController>(&prefs);
  Store& clothes = NewStore(StoreTypes::CLOTHES);
  Store& grocery = NewStore(StoreTypes::GROCERY);
  routes.AddNewStore(clothes);
  routes.AddNewStore(grocery);
  ASSERT_EQ(routes.GetStoreCount(StoreTypes::CLOTHES), 1);
  clothes.DestoryStore();
  Run(1.1f);
  EXPECT_EQ(routes.GetStoreCount(StoreTypes::CLOTHES), 0);
  ASSERT_EQ(routes.AllStoresInScene.size(), 1u);
  EXPECT_EQ(routes.AllStoresInScene.front().Get(), &grocery);
}

// The ledger keeps the book of a store that is gone but records nothing more for it.
TEST_F(StoreTest, LedgerSkipsAStoreThatIsGone) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  day->RegisterStore(store);
  scene.Destroy(store.Owner());
  scene.Step(kFrame);
  day->DayEnd();
  EXPECT_TRUE(day->AllStores.front().DayDatas.empty());
}

}  // namespace
}  // namespace town::testing
