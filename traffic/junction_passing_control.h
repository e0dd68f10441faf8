#pragma once
// The per-cell side of junction control: the counts a cell answers about its passing
// queues and the permission step it runs each frame while the level is played.
//
// Every road cell is a small junction. A vehicle that picks a lane in a cell is queued
// there (JunctionPools, or JunctionCornerPools on the lowest cell of a corner road);
// the step below grants permission by exit sides and arrival numbers, and a vehicle
// drives on only once it holds permission. Permission is never taken back: an entry
// keeps it until its vehicle leaves the queue.
#include <cstdint>

#include "board/junction_pool.h"
#include "core/board_enums.h"

namespace town {

class GridBase;

// A permitted vehicle standing longer than this is taken off the road as arrived: a
// jam that never clears would otherwise freeze the whole network.
inline constexpr float kStuckPermittedSeconds = 45.0f;

// The fairness limit: vehicles may follow a permitted one along its lane only while
// no entry still queued arrived more than this many places before them. From the
// tuning object (JunctionOncePassCount), or its built-in default without one.
int32_t JunctionOncePassCount();

// How many entries of the regular queue (the corner queue when isCorner) hold permission.
int GetPassingCount(const GridBase& cell, bool isCorner);
// How many entries of the chosen queue leave by `pointType`.
int GetExitPointCount(const GridBase& cell, PointType pointType, bool isCorner);
// Whether a permitted entry of the chosen queue already leaves by the exit of
// `poolObject`'s lane (the entry itself included). In the regular queue an entry in
// turn, at a cell of fewer than 7 active lanes, does not count the entries on its very
// own lane: vehicles on one lane may follow each other through.
bool IsAnyPassingExitPoint(const GridBase& cell, const JunctionPool& poolObject, bool isCorner);

// Grants permission in the regular queue, then in the corner queue (steps 2 and 3 of
// the cell's permission step; needs no vehicle).
void GrantPassingPermissions(GridBase& cell);

// The whole per-frame permission step of a cell: permitted vehicles of either queue
// that have stood for more than kStuckPermittedSeconds leave the road first (by
// arrival number, as if they had arrived), then permissions are granted.
void JunctionPassingControl(GridBase& cell);

}  // namespace town
