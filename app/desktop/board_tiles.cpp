#include "app/desktop/board_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "engine/scene.h"

namespace town {

void AddBoardTiles(const engine::Scene&, engine::VisualBatches& batches) {
  const GridManager* grid = GridManager::Instance;
  if (!grid || grid->GridSize() <= 0) return;
  const float side = static_cast<float>(grid->GridSize()) - kTileGap;
  auto& planes = batches.byMesh[static_cast<size_t>(engine::MeshKind::Plane)];
  // The tiles go before the scene's planes and the field after them: drawn nearest
  // first, the ground and the field under the tiles fail the depth test early, and a
  // software renderer does not shade the board three times over.
  const auto tilesEnd = static_cast<std::ptrdiff_t>(planes.size());
  engine::Vec3 low{1e30f}, high{-1e30f};
  for (const engine::Ref<GridBase>& ref : grid->AllList) {
    const GridBase* cell = ref.Get();
    if (!cell || !cell->IsLive()) continue;
    const engine::Vec3 at = cell->GetTransform().Position();
    low = glm::min(low, at);
    high = glm::max(high, at);
    const auto parity = static_cast<int>(std::lround(cell->GridRowColumn.x + cell->GridRowColumn.y)) & 1;
    const engine::Mat4 model = glm::translate(engine::Mat4(1.0f), {at.x, kTileLift, at.z}) *
                               glm::scale(engine::Mat4(1.0f), {side, 1.0f, side});
    planes.push_back({model, parity ? kTileDark : kTileLight});
  }
  std::rotate(planes.begin(), planes.begin() + tilesEnd, planes.end());
  if (low.x > high.x) return;
  const engine::Vec3 centre = (low + high) * 0.5f;
  const engine::Vec3 extent = high - low + engine::Vec3(2.0f * kFieldMargin);
  planes.push_back({glm::translate(engine::Mat4(1.0f), {centre.x, kFieldLift, centre.z}) *
                        glm::scale(engine::Mat4(1.0f), {extent.x, 1.0f, extent.z}),
                    kField});
}

}  // namespace town
