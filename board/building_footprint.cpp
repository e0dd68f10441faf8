#include "board/building_footprint.h"

namespace town {

PointType GetHalfWayEnterPoint(int degree) {
  switch (degree) {
    case -180:
      return PointType::bottom;
    case -90:
      return PointType::left;
    case -270:
      return PointType::right;
    default:
      return PointType::top;
  }
}

int NextBuildingRotation(int degree) {
  const int next = degree + 90;
  return next == 0 ? -360 : next;
}

int NextMainStreetRotation(int degree) {
  const int next = degree - 90;
  return next == -360 ? 0 : next;
}

Footprint HouseFootprint(int rotation, const engine::Vec2& p, const engine::Vec2& area) {
  const float a = area.x, b = area.y;
  switch (rotation) {
    case -270:
      return {{p.x - (b - 1), p.y}, {b, a}};
    case -180:
      return {{p.x - (a - 1), p.y - (b - 1)}, {a, b}};
    case -90:
      return {{p.x, p.y - (a - 1)}, {b, a}};
    default:
      return {p, area};
  }
}

engine::Vec2 HouseSetHalfwayOffset(int rotation) { return HouseRotationStep(rotation).halfwayOffset; }

Footprint StoreFootprint(int rotation, const engine::Vec2& p, const engine::Vec2& area) {
  const float a = area.x, b = area.y;
  switch (rotation) {
    case -270:
      return {{p.x - (b - 1), p.y + 1}, {b, a}};
    case -180:
      return {{p.x - 1 - (a - 1), p.y + 1 - (b - 1)}, {a, b}};
    case -90:
      return {{p.x - 1, p.y - (a - 1)}, {b, a}};
    default:
      return {p, area};
  }
}

RotationStep HouseRotationStep(int rotation) {
  switch (rotation) {
    case -270:
      return {PointType::right, {0, -1}, {0, 0}};
    case -180:
      return {PointType::bottom, {1, 0}, {0, 0}};
    case -90:
      return {PointType::left, {0, 1}, {0, 0}};
    default:
      return {PointType::top, {-1, 0}, {0, 0}};
  }
}

RotationStep StoreRotationStep(int rotation) {
  switch (rotation) {
    case -270:
      return {PointType::right, {-2, 0}, {1, 0}};
    case -180:
      return {PointType::bottom, {0, -1}, {0, 1}};
    case -90:
      return {PointType::left, {1, 1}, {-1, 0}};
    default:
      return {PointType::top, {-1, 2}, {0, -1}};
  }
}

engine::Vec2 Store3x2CreationCell(int rotation, const engine::Vec2& t) {
  switch (rotation) {
    case -270:
      return {t.x + 1, t.y - 1};
    case -180:
    case -90:
      return {t.x + 1, t.y};
    default:
      return t;
  }
}

}  // namespace town
