#include "engine/collider_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The grid never holds more cells than this (512 x 512, some 50 MB); bounds that
// would need a bigger grid are not listed.
constexpr int64_t kMaxGridCells = int64_t{1} << 18;
// Bounds over more cells than this (a ground plane, a backdrop) would fill them with
// copies; testing such a collider with every ray is cheaper.
constexpr int64_t kMaxCellsPerListing = 64;
// No board reaches this far (in cells); beyond it a cell number would lose precision.
constexpr double kMaxCellCoordinate = double(1 << 24);
// Listed heights are kept in 1/kHeightSteps units within +-kMaxHeight.
constexpr double kHeightSteps = 32.0;
constexpr double kMaxHeight = 1000.0;
// Listed x and z are kept in 1/kEdgeSteps of the cell edge.
constexpr double kEdgeSteps = 255.0;
// Bounds are listed padded by this much (in cell edges). A ray that grazes a face
// then still passes the first test, and the nearest-hit search, which stops after
// the cell in which it found a hit, also meets a collider just past the cell
// boundary whose rounded distance could still tie with or beat that hit.
constexpr float kBoundarySlack = 1e-3f;
// A listing of something that moves holds this much room (in cell edges) on every
// side of its padded bounds: a vehicle then moves a few frames before its copies need
// rewriting, at the price of a few more candidates passing the first test.
constexpr float kMoveRoom = 0.05f;
// A direction component below this counts as zero: the ray runs along that axis's
// planes. Its huge stand-in inverse keeps the slab test free of 0 * infinity.
constexpr float kParallel = 1e-12f;
constexpr float kHugeInverse = 1e30f;

// std::floor is a library call on the baseline x86-64 target and the walk needs it on
// every cast. Only for values well inside the int range.
int FloorToInt(double value) {
  const int truncated = static_cast<int>(value);
  return value < truncated ? truncated - 1 : truncated;
}

}  // namespace

// ---- cells ---------------------------------------------------------------------------

void ColliderGrid::Cell::Add(const Entry& entry) {
  if (count < kInlineEntries) {
    inline_[count] = entry;
  } else {
    if (!spill) spill = std::make_unique<std::vector<Entry>>();
    spill->push_back(entry);
  }
  ++count;
}

void ColliderGrid::Cell::RemoveAt(uint32_t i) {
  At(i) = At(count - 1);  // order within a cell never shows in results
  if (count > kInlineEntries) spill->pop_back();
  --count;
}

template <class Fn>
void ColliderGrid::Cell::ForEach(Fn&& fn) const {
  const uint32_t inlineCount = std::min(count, kInlineEntries);
  for (uint32_t i = 0; i < inlineCount; ++i) fn(inline_[i]);
  if (count > kInlineEntries)
    for (const Entry& entry : *spill) fn(entry);
}

ColliderGrid::ColliderGrid(float cellSize) { Reset(cellSize); }

void ColliderGrid::Reset(float cellSize) {
  cellSize_ = cellSize;
  inverseCellSize_ = 1.0 / cellSize;
  extent_ = CellRect{};
  cells_.clear();
  listings_.clear();
}

// ---- listing -------------------------------------------------------------------------

bool ColliderGrid::Place(uint32_t id, const Bounds& bounds) {
  if (id >= listings_.size()) listings_.resize(id + 1);
  Listing& listing = listings_[id];
  const Bounds padded = Padded(bounds);
  auto within = [](const Bounds& inner, const Bounds& outer) {
    return glm::all(glm::greaterThanEqual(inner.min, outer.min)) && glm::all(glm::lessThanEqual(inner.max, outer.max));
  };
  if (listing.listed && within(padded, listing.room)) return true;
  // Room only for what has moved since it was first listed: the board's pieces never
  // move, and their room would only spill them over into the next cells.
  const Bounds room = listing.listed ? WithRoom(padded) : padded;
  const std::optional<CellRect> rect = CellsCovering(room);
  if (listing.listed && rect && *rect == listing.cells) {
    // Same cells (something moving within one): rewrite its copies.
    for (int z = rect->z0; z <= rect->z1; ++z)
      for (int x = rect->x0; x <= rect->x1; ++x) {
        Cell& cell = CellAt(x, z);
        for (uint32_t i = 0; i < cell.count; ++i)
          if (cell.At(i).id == id) cell.At(i) = Encode(id, room, x, z);
      }
    listing.room = room;
    return true;
  }
  Remove(id);
  if (!rect || !GrowToCover(*rect, true)) return false;
  for (int z = rect->z0; z <= rect->z1; ++z)
    for (int x = rect->x0; x <= rect->x1; ++x) CellAt(x, z).Add(Encode(id, room, x, z));
  listing = Listing{*rect, room, true};
  return true;
}

void ColliderGrid::Remove(uint32_t id) {
  if (id >= listings_.size() || !listings_[id].listed) return;
  const CellRect rect = listings_[id].cells;
  for (int z = rect.z0; z <= rect.z1; ++z)
    for (int x = rect.x0; x <= rect.x1; ++x) {
      Cell& cell = CellAt(x, z);
      for (uint32_t i = 0; i < cell.count; ++i)
        if (cell.At(i).id == id) {
          cell.RemoveAt(i);
          break;
        }
    }
  listings_[id].listed = false;
}

Bounds ColliderGrid::Padded(const Bounds& bounds) const {
  const Vec3 largest = glm::max(glm::abs(bounds.min), glm::abs(bounds.max));
  // A few units in the last place on top, so the pad survives far from the origin.
  const float pad = kBoundarySlack * cellSize_ + 1e-6f * std::max({largest.x, largest.y, largest.z});
  return {bounds.min - pad, bounds.max + pad};
}

Bounds ColliderGrid::WithRoom(const Bounds& padded) const {
  const float room = kMoveRoom * cellSize_;
  return {padded.min - room, padded.max + room};
}

std::optional<ColliderGrid::CellRect> ColliderGrid::RectCovering(const Bounds& padded) const {
  if (!IsFinite(padded.min) || !IsFinite(padded.max)) return std::nullopt;
  auto cell = [this](double coordinate) { return std::floor(coordinate * inverseCellSize_); };
  const double x0 = cell(padded.min.x), x1 = cell(padded.max.x);
  const double z0 = cell(padded.min.z), z1 = cell(padded.max.z);
  for (const double c : {x0, x1, z0, z1})
    if (std::abs(c) > kMaxCellCoordinate) return std::nullopt;
  return CellRect{int(x0), int(z0), int(x1), int(z1)};
}

std::optional<ColliderGrid::CellRect> ColliderGrid::CellsCovering(const Bounds& padded) const {
  if (padded.min.y < -kMaxHeight || padded.max.y > kMaxHeight) return std::nullopt;
  const std::optional<CellRect> rect = RectCovering(padded);
  if (!rect || int64_t(rect->x1 - rect->x0 + 1) * (rect->z1 - rect->z0 + 1) > kMaxCellsPerListing) return std::nullopt;
  return rect;
}

void ColliderGrid::Reserve(const Bounds& bounds) {
  if (const std::optional<CellRect> rect = RectCovering(Padded(bounds))) GrowToCover(*rect, false);
}

ColliderGrid::Entry ColliderGrid::Encode(uint32_t id, const Bounds& held, int x, int z) const {
  // Rounded outwards, so the copy holds the whole part of the bounds over the cell.
  const double left = x * double(cellSize_), back = z * double(cellSize_), steps = kEdgeSteps / cellSize_;
  auto across = [](double quanta, bool up) {
    return static_cast<uint8_t>(std::clamp(up ? std::ceil(quanta) : std::floor(quanta), 0.0, kEdgeSteps));
  };
  auto height = [](double y, bool up) {
    const double quanta = up ? std::ceil(y * kHeightSteps) : std::floor(y * kHeightSteps);
    return static_cast<int16_t>(std::clamp(quanta, -32768.0, 32767.0));
  };
  return Entry{across((held.min.x - left) * steps, false),
               across((held.max.x - left) * steps, true),
               across((held.min.z - back) * steps, false),
               across((held.max.z - back) * steps, true),
               height(held.min.y, false),
               height(held.max.y, true),
               id};
}

bool ColliderGrid::GrowToCover(const CellRect& rect, bool withSpare) {
  if (!extent_.Empty() && extent_.Contains(rect)) return true;
  auto area = [](const CellRect& r) { return int64_t(r.x1 - r.x0 + 1) * int64_t(r.z1 - r.z0 + 1); };
  CellRect exact = rect;
  if (!extent_.Empty()) {
    exact.x0 = std::min(rect.x0, extent_.x0);
    exact.z0 = std::min(rect.z0, extent_.z0);
    exact.x1 = std::max(rect.x1, extent_.x1);
    exact.z1 = std::max(rect.z1, extent_.z1);
  }
  // Room to spare on the sides that needed it, so a board listed cell by cell lays
  // the grid out again only a few times.
  CellRect grown = exact;
  if (withSpare && !extent_.Empty()) {
    const int spareX = std::max((extent_.x1 - extent_.x0 + 1) / 4, 8);
    const int spareZ = std::max((extent_.z1 - extent_.z0 + 1) / 4, 8);
    if (rect.x0 < extent_.x0) grown.x0 -= spareX;
    if (rect.x1 > extent_.x1) grown.x1 += spareX;
    if (rect.z0 < extent_.z0) grown.z0 -= spareZ;
    if (rect.z1 > extent_.z1) grown.z1 += spareZ;
  }
  if (area(grown) > kMaxGridCells) grown = exact;
  if (area(grown) > kMaxGridCells) return false;

  decltype(cells_) cells(static_cast<size_t>(area(grown)));
  const int64_t width = grown.x1 - grown.x0 + 1;
  if (!extent_.Empty())
    for (int z = extent_.z0; z <= extent_.z1; ++z)
      for (int x = extent_.x0; x <= extent_.x1; ++x)
        cells[static_cast<size_t>((z - grown.z0) * width + (x - grown.x0))] = std::move(CellAt(x, z));
  cells_ = std::move(cells);
  extent_ = grown;
  return true;
}

size_t ColliderGrid::CellIndex(int x, int z) const {
  const int64_t width = extent_.x1 - extent_.x0 + 1;
  return static_cast<size_t>(int64_t(z - extent_.z0) * width + (x - extent_.x0));
}

// ---- walking -------------------------------------------------------------------------

// A 2D walk over the cells (x, z). The cell boundaries are worked out afresh from the
// cell numbers at each step, in double, so a long ray does not drift off its cells.
void ColliderGrid::Walk(const Ray& ray, float maxDistance, Visitor& visitor) {
  if (extent_.Empty()) return;
  float inverse[3];
  for (int i = 0; i < 3; ++i)
    inverse[i] = std::abs(ray.direction[i]) < kParallel ? kHugeInverse : 1.0f / ray.direction[i];
  // The slab test runs in the units of the listings.
  const float quantum = float(cellSize_ / kEdgeSteps);
  const float inverseX = inverse[0] * quantum, inverseZ = inverse[2] * quantum;
  const float inverseY = float(inverse[1] / kHeightSteps), originY = float(ray.origin.y * kHeightSteps);

  const double edge = cellSize_;
  const double origin[2] = {ray.origin.x, ray.origin.z};
  const double direction[2] = {ray.direction.x, ray.direction.z};
  const int first[2] = {extent_.x0, extent_.z0}, last[2] = {extent_.x1, extent_.z1};
  int step[2];
  double stepInverse[2];
  for (int a = 0; a < 2; ++a) {
    step[a] = direction[a] > 0.0 ? 1 : (direction[a] < 0.0 ? -1 : 0);
    stepInverse[a] = step[a] != 0 ? 1.0 / direction[a] : 0.0;
  }

  // The part of the ray over the grid's rectangle.
  double tEnter = 0.0, tLeave = maxDistance;
  for (int a = 0; a < 2; ++a) {
    const double lo = first[a] * edge, hi = (last[a] + 1) * edge;
    if (step[a] == 0) {
      if (origin[a] < lo || origin[a] > hi) return;
      continue;
    }
    double t1 = (lo - origin[a]) * stepInverse[a], t2 = (hi - origin[a]) * stepInverse[a];
    if (step[a] < 0) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tLeave = std::min(tLeave, t2);
  }
  if (tEnter > tLeave) return;

  // The first cell is the one where the ray comes onto the grid. Rounding may put
  // that point a hair outside, in a cell the walk then skips as empty.
  int cell[2];
  double tNext[2];
  auto boundary = [&](int a) {
    if (step[a] == 0) return std::numeric_limits<double>::infinity();
    return ((step[a] > 0 ? cell[a] + 1 : cell[a]) * edge - origin[a]) * stepInverse[a];
  };
  for (int a = 0; a < 2; ++a) {
    cell[a] = std::clamp(FloorToInt((origin[a] + direction[a] * tEnter) * inverseCellSize_), first[a] - 1, last[a] + 1);
    tNext[a] = boundary(a);
  }
  auto inside = [&](int x, int z) { return x >= first[0] && x <= last[0] && z >= first[1] && z <= last[1]; };
  for (;;) {
    const double tExit = std::min(tNext[0], tNext[1]);
    const int a = tNext[0] < tNext[1] ? 0 : 1;
    if (tExit < tLeave) {
      // Ask for the next cell now: on a big board it comes from memory while this
      // one is tested.
      int next[2] = {cell[0], cell[1]};
      next[a] += step[a];
      if (inside(next[0], next[1])) __builtin_prefetch(&cells_[CellIndex(next[0], next[1])]);
    }
    if (inside(cell[0], cell[1])) {
      const Cell& listings = cells_[CellIndex(cell[0], cell[1])];
      if (listings.count != 0) {
        const float originX = float((origin[0] - cell[0] * edge) / quantum);
        const float originZ = float((origin[1] - cell[1] * edge) / quantum);
        listings.ForEach([&](const Entry& e) {
          const float x1 = (e.x0 - originX) * inverseX, x2 = (e.x1 - originX) * inverseX;
          const float y1 = (e.y0 - originY) * inverseY, y2 = (e.y1 - originY) * inverseY;
          const float z1 = (e.z0 - originZ) * inverseZ, z2 = (e.z1 - originZ) * inverseZ;
          const float enter = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::min(z1, z2));
          const float leave = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::max(z1, z2));
          // One branch for the whole test: most listings fail it, so it predicts well.
          if ((enter <= leave) & (leave >= 0.0f) & (enter <= maxDistance)) visitor.Candidate(e.id);
        });
        if (visitor.Done(float(std::min(tExit, tLeave)))) return;
      }
    }
    if (tExit >= tLeave || std::isinf(tExit)) return;
    cell[a] += step[a];
    tNext[a] = boundary(a);
  }
}

}  // namespace engine
