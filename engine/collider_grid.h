#pragma once
// The uniform grid behind the physics ray casts: square cells over the ground plane
// (x and z), each listing the ids whose bounds touch it, so a ray looks only at the
// cells it crosses. A listing is a compact copy of the bounds, clipped to its cell
// and rounded outwards, kept in the cell itself: the first test of a candidate reads
// nothing but the cell, and even a board of 40,000 cells with ten colliders each
// costs a ray only a few reads from memory.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/huge_pages.h"
#include "engine/collider.h"
#include "engine/math.h"

namespace engine {

class ColliderGrid {
 public:
  // What a walk reports to.
  class Visitor {
   public:
    virtual ~Visitor() = default;
    // An id whose listed bounds the ray meets in the cell just walked; one listed in
    // several cells may come once for each of them.
    virtual void Candidate(uint32_t id) = 0;
    // After each cell with listings, with the distance at which the ray leaves it;
    // true ends the walk.
    virtual bool Done(float leaveDistance) = 0;
  };

  explicit ColliderGrid(float cellSize);

  float CellSize() const { return cellSize_; }
  // Empties the grid and takes a new cell edge (positive and finite).
  void Reset(float cellSize);

  // Whether Place would list bounds like these the first time.
  bool Listable(const Bounds& bounds) const { return CellsCovering(Padded(bounds)).has_value(); }
  // Makes room for listings within bounds at once: a board listed in one go then lays
  // the grid out once. Does nothing when that would make the grid too big.
  void Reserve(const Bounds& bounds);

  // Lists id over the cells its bounds touch, in place of any earlier listing. False,
  // and not listed, when the bounds are not finite, lie too far out or too high, or
  // would cover too many cells: the caller tests such ones with every ray itself.
  // Listed again, a listing keeps some room around the bounds, so something that
  // moves a little costs nothing here until it leaves that room.
  bool Place(uint32_t id, const Bounds& bounds);
  void Remove(uint32_t id);

  // Walks the cells the ray (unit direction) crosses within maxDistance, nearest first.
  void Walk(const Ray& ray, float maxDistance, Visitor& visitor);

 private:
  // A rectangle of cells, bounds included.
  struct CellRect {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool Empty() const { return x1 < x0 || z1 < z0; }
    bool Contains(const CellRect& r) const { return r.x0 >= x0 && r.x1 <= x1 && r.z0 >= z0 && r.z1 <= z1; }
    bool operator==(const CellRect&) const = default;
  };
  // Bounds within the cell in 1/255ths of its edge, heights in 1/32 units.
  struct Entry {
    uint8_t x0, x1, z0, z1;
    int16_t y0, y1;
    uint32_t id;
  };
  struct Listing {
    CellRect cells;
    Bounds room;  // what the copies hold: bounds within it need no new listing
    bool listed = false;
  };
  // A cell keeps its first listings in itself and only the rest in a list of their
  // own: a ray reads a cell's listings without first fetching where they are kept.
  // Three cache lines a cell.
  static constexpr uint32_t kInlineEntries = 15;
  struct alignas(64) Cell {
    uint32_t count = 0;  // all listings, inline and spilled
    Entry inline_[kInlineEntries];
    std::unique_ptr<std::vector<Entry>> spill;  // made when first needed

    Entry& At(uint32_t i) { return i < kInlineEntries ? inline_[i] : (*spill)[i - kInlineEntries]; }
    void Add(const Entry& entry);
    void RemoveAt(uint32_t i);
    template <class Fn>
    void ForEach(Fn&& fn) const;
  };

  Bounds Padded(const Bounds& bounds) const;
  Bounds WithRoom(const Bounds& padded) const;
  std::optional<CellRect> RectCovering(const Bounds& padded) const;
  std::optional<CellRect> CellsCovering(const Bounds& padded) const;
  bool GrowToCover(const CellRect& rect, bool withSpare);
  Entry Encode(uint32_t id, const Bounds& held, int x, int z) const;
  size_t CellIndex(int x, int z) const;
  Cell& CellAt(int x, int z) { return cells_[CellIndex(x, z)]; }

  float cellSize_;
  double inverseCellSize_;
  CellRect extent_;                // the cells the grid holds
  std::vector<Cell, huge_pages::Allocator<Cell>> cells_;  // row-major over extent_, z rows
  std::vector<Listing> listings_;  // by id
};

}  // namespace engine
