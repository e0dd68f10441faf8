// Writes the cell template, content/templates/cell.json, from the board's lane rules:
//
//   townlink-cell-template FILE          writes the template to FILE
//   townlink-cell-template --check FILE  exits 1 when FILE differs from what it writes
//
// The committed JSON is what the game loads; this program is how it is made, and the
// check (a CTest test) keeps the two from drifting apart. The rules are explained in
// content/README.md. In short, in the cell's own space (x along the second index,
// z along the first, the edge 20 units):
//  - traffic drives on the right; each lane runs 5 units (a quarter of the edge) to
//    the right of the road's centre line, so a two-way road is two lanes 10 apart;
//  - a lane entering by a straight side starts on that edge; one leaving ends on it;
//  - lanes by a diagonal side end (and start) 7 units short of the cell corner along
//    their line, where the corner road of the 2 by 2 block around that corner takes
//    over: the corner curves (on the block's lowest cell) join those ends, so the
//    crossing of two diagonals is a junction of its own;
//  - the first lane entering by a side runs straight through to the opposite side
//    with its second point at the middle of the cell (the driveway stub and the road
//    preview are drawn along it); turning lanes are circular arcs between straight
//    leads, or a smooth loop for the sharpest turns;
//  - a junction point (a trigger 2 wide, 4 high and 1 long) stands at every lane
//    entry, turned along the lane.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_layers.h"
#include "board/point_types.h"

namespace {

using Json = nlohmann::ordered_json;
using town::PointType;

constexpr double kHalfEdge = 10.0;
constexpr double kLaneOffset = 5.0;       // from the road's centre line, to the right
constexpr double kCornerReach = 7.0;      // diagonal lanes stop this far short of the corner
constexpr double kLead = 1.0;             // straight run at each end of a turning lane
constexpr double kArcStepDegrees = 15.0;  // control points along an arc
constexpr double kPi = 3.14159265358979323846;

struct P {
  double x = 0, z = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.z + b.z}; }
P operator-(P a, P b) { return {a.x - b.x, a.z - b.z}; }
P operator*(double k, P a) { return {k * a.x, k * a.z}; }
double Dot(P a, P b) { return a.x * b.x + a.z * b.z; }
double Length(P a) { return std::sqrt(Dot(a, a)); }
P Unit(P a) { return (1.0 / Length(a)) * a; }
// Right of a direction in this y-up left-handed world: +z turns right into +x.
P RightOf(P u) { return {u.z, -u.x}; }

// One end of a lane: where it is and which way a car drives there.
struct LaneEnd {
  P at;
  P direction;
};

P SideDirection(PointType side) {
  const engine::Vec2 offset = town::SideOffset(side);  // (first index, second index)
  return {offset.y, offset.x};
}

// The end of the lanes leaving a cell by `side`.
LaneEnd ExitEnd(PointType side) {
  const P d = SideDirection(side);
  if (!town::IsDiagonalSide(side)) return {kHalfEdge * d + kLaneOffset * RightOf(d), d};
  const P u = Unit(d);
  return {kHalfEdge * d + kLaneOffset * RightOf(u) - kCornerReach * u, u};
}

// The start of the lanes entering a cell by `side`.
LaneEnd EntryEnd(PointType side) {
  const P d = SideDirection(side);
  if (!town::IsDiagonalSide(side)) return {kHalfEdge * d - kLaneOffset * RightOf(d), -1.0 * d};
  const P u = Unit(d);
  return {kHalfEdge * d - kLaneOffset * RightOf(u) - kCornerReach * u, -1.0 * u};
}

// A turn from `from` to `to`: straight leads, then a circular arc tangent to both
// lines when they meet ahead of both ends, else a cubic loop.
std::vector<P> Turn(const LaneEnd& from, const LaneEnd& to) {
  const P ui = from.direction, uo = to.direction, span = to.at - from.at;
  const double det = ui.x * uo.z - uo.x * ui.z;
  const double a = det == 0.0 ? -1.0 : (span.x * uo.z - uo.x * span.z) / det;  // from.at to the meeting point
  const double b = det == 0.0 ? -1.0 : (ui.x * span.z - span.x * ui.z) / det;  // the meeting point to to.at
  std::vector<P> points{from.at};
  if (a > 0.0 && b > 0.0) {
    const double lead = std::min(kLead, std::min(a, b) / 4.0);
    const double tangent = std::min(a, b) - 2.0 * lead;
    const P meet = from.at + a * ui;
    const P arcStart = meet - tangent * ui, arcEnd = meet + tangent * uo;
    const double theta = std::acos(std::clamp(Dot(ui, uo), -1.0, 1.0));
    const double radius = tangent / std::tan(theta / 2.0);
    const P toCentre = Dot(uo, RightOf(ui)) > 0.0 ? RightOf(ui) : -1.0 * RightOf(ui);
    const P centre = arcStart + radius * toCentre;
    const P v0 = arcStart - centre, v1 = arcEnd - centre;
    const int steps = std::max(2, static_cast<int>(std::ceil(theta * 180.0 / kPi / kArcStepDegrees)));
    points.push_back(from.at + lead * ui);
    for (int k = 0; k <= steps; ++k) {
      const double s = static_cast<double>(k) / steps;
      points.push_back(centre +
                       (1.0 / std::sin(theta)) * (std::sin((1.0 - s) * theta) * v0 + std::sin(s * theta) * v1));
    }
    points.push_back(to.at - lead * uo);
  } else {
    const P start = from.at + 2.0 * kLead * ui, end = to.at - 2.0 * kLead * uo;
    const double handle = std::max(4.0, 0.6 * Length(end - start));
    const P c1 = start + handle * ui, c2 = end - handle * uo;
    points.push_back(from.at + kLead * ui);
    for (int k = 0; k <= 6; ++k) {
      const double s = k / 6.0, r = 1.0 - s;
      points.push_back(r * r * r * start + 3 * r * r * s * c1 + 3 * r * s * s * c2 + s * s * s * end);
    }
    points.push_back(to.at - kLead * uo);
  }
  points.push_back(to.at);
  return points;
}

std::vector<P> Lane(const LaneEnd& from, const LaneEnd& to, bool through) {
  // A through lane's second point is its middle: for a cell's own lanes, the middle of
  // the cell, where the driveway stub and the short road preview end.
  if (through) return {from.at, 0.5 * (from.at + to.at), to.at};
  return Turn(from, to);
}

double Rounded(double v) {
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}
Json Point3(P p, double y = 0.0) { return Json::array({Rounded(p.x), Rounded(y), Rounded(p.z)}); }
Json PointList(const std::vector<P>& points, P origin = {}) {
  Json list = Json::array();
  for (const P& p : points) list.push_back(Point3(p - origin));
  return list;
}
// The rotation [x, y, z, w] that turns local +z to `direction`.
Json YawTo(P direction) {
  const double yaw = std::atan2(direction.x, direction.z);
  return Json::array({0.0, Rounded(std::sin(yaw / 2.0)), 0.0, Rounded(std::cos(yaw / 2.0))});
}
std::string Name(PointType point) { return std::string(town::PointTypeName(point)); }
std::vector<PointType> Sides() {
  std::vector<PointType> sides;
  for (int i = 0; i < 8; ++i) sides.push_back(static_cast<PointType>(i));
  return sides;
}

Json CurvePrefab(const std::string& name, const std::vector<P>& points) {
  Json spline = {{"type", "Spline"}, {"points", PointList(points)}};
  Json curve = {{"name", "Curve"}, {"components", Json::array({spline})}};
  return {{"name", name}, {"active", false}, {"children", Json::array({curve})}};
}

Json Lanes(Json& prefabs) {
  Json lanes = Json::array();
  for (PointType enter : Sides()) {
    // The through lane first: the stub and the preview follow the first lane by a side.
    std::vector<PointType> exits{town::OppositeSide(enter)};
    for (PointType exit : Sides())
      if (exit != enter && exit != town::OppositeSide(enter)) exits.push_back(exit);
    for (PointType exit : exits) {
      const std::string name = "Lane " + Name(enter) + "-" + Name(exit);
      prefabs[name] = CurvePrefab(name, Lane(EntryEnd(enter), ExitEnd(exit), exit == town::OppositeSide(enter)));
      lanes.push_back({{"EnterPoint", Name(enter)}, {"ExitPoint", Name(exit)}, {"prefab", name}});
    }
  }
  return lanes;
}

// The four cells around the top-right corner of the block's lowest cell, each by its
// corner name, the side of it that touches the shared corner, and its centre in the
// lowest cell's space.
struct BlockCell {
  PointType name;
  PointType side;
  P centre;
};
const BlockCell kBlock[] = {
    {PointType::topRightCorner, PointType::topRight, {0, 0}},
    {PointType::topLeftCorner, PointType::topLeft, {2 * kHalfEdge, 0}},
    {PointType::bottomRightCorner, PointType::bottomRight, {0, 2 * kHalfEdge}},
    {PointType::bottomLeftCorner, PointType::bottomLeft, {2 * kHalfEdge, 2 * kHalfEdge}},
};

Json CornerLanes(Json& prefabs) {
  Json lanes = Json::array();
  for (const BlockCell& from : kBlock)
    for (const BlockCell& to : kBlock) {
      if (from.name == to.name) continue;
      LaneEnd start = ExitEnd(from.side), end = EntryEnd(to.side);
      start.at = start.at + from.centre;
      end.at = end.at + to.centre;
      const std::string name = "Corner " + Name(from.name) + "-" + Name(to.name);
      prefabs[name] = CurvePrefab(name, Lane(start, end, to.side == town::OppositeSide(from.side)));
      lanes.push_back({{"EnterPoint", Name(from.name)}, {"ExitPoint", Name(to.name)}, {"prefab", name}});
    }
  return lanes;
}

Json Box(P centre, double y, double width, double height, double length, bool trigger) {
  Json box = {{"type", "BoxCollider"}, {"center", Point3(centre, y)}, {"size", Json::array({width, height, length})}};
  if (trigger) box["isTrigger"] = true;
  return box;
}

Json TouchArea(const std::string& name, std::string_view tag, P centre, double width, double length) {
  return {{"name", name},
          {"tag", tag},
          {"layer", town::kBoardLayer},
          {"components", Json::array({Box(centre, -0.1, width, 0.2, length, false)})}};
}

Json Junction(const std::string& name, std::string_view tag, PointType type, const LaneEnd& at) {
  Json point = {{"type", "JunctionPoint"}, {"JunctionType", Name(type)}};
  return {{"name", name},
          {"tag", tag},
          {"layer", town::kJunctionLayer},
          {"position", Point3(at.at)},
          {"rotation", YawTo(at.direction)},
          {"components", Json::array({point, Box({}, 2.0, 2.0, 4.0, 1.0, true)})}};
}

Json Marker(const std::string& name, Json color) {
  Json visual = {{"type", "Visual"}, {"mesh", "Plane"}, {"size", Json::array({18, 1, 18})}, {"color", color}};
  return {{"name", name},
          {"active", false},
          {"position", Json::array({0, 0.05, 0})},
          {"components", Json::array({visual})}};
}

Json Cell() {
  Json prefabs = Json::object();
  Json children = Json::array();
  children.push_back({{"name", "GridLine"},
                      {"position", Json::array({0, 0.02, 0})},
                      {"components", Json::array({{{"type", "Visual"},
                                                   {"mesh", "Plane"},
                                                   {"size", Json::array({0.95, 1, 0.95})},
                                                   {"color", Json::array({1, 1, 1, 0.35})},
                                                   {"enabled", false}}})}});
  // A plus of "Grid" areas and the four corner squares as "GridCorner": a drag must
  // reach past a corner square before it counts as on the cell.
  const double corner = kHalfEdge / 2.0;
  children.push_back(TouchArea("Touch across", town::kGridTag, {}, 2 * kHalfEdge, 2 * (kHalfEdge - corner)));
  children.push_back(TouchArea("Touch along", town::kGridTag, {}, 2 * (kHalfEdge - corner), 2 * kHalfEdge));
  for (PointType side : Sides())
    if (town::IsDiagonalSide(side))
      children.push_back(TouchArea("Touch " + Name(side), town::kGridCornerTag,
                                   (kHalfEdge - corner / 2.0) * SideDirection(side), corner, corner));

  Json guides = Json::array(), guidePaths = Json::array();
  for (PointType side : Sides()) {
    guides.push_back({{"name", Name(side)}, {"position", Point3(kHalfEdge * SideDirection(side))}});
    guidePaths.push_back("Guides/" + Name(side));
  }
  children.push_back({{"name", "Guides"}, {"children", guides}});
  for (PointType side : Sides())
    children.push_back(Junction("Junction " + Name(side), town::kJunctionPointTag, side, EntryEnd(side)));
  for (PointType side : Sides())
    if (town::IsDiagonalSide(side))
      children.push_back(
          Junction("JunctionCorner " + Name(side), town::kJunctionPointCornerTag, town::CornerOf(side), ExitEnd(side)));

  const std::vector<P> placeholder = Lane(EntryEnd(PointType::bottom), ExitEnd(PointType::top), true);
  for (const char* name : {"HalfWayRoad", "HalfWayRoadFix"})
    children.push_back({{"name", name},
                        {"active", false},
                        {"components", Json::array({{{"type", "Spline"}, {"points", PointList(placeholder)}}})}});
  children.push_back(Marker("AvailableForSpawn", Json::array({0.3, 0.85, 0.35, 0.6})));
  children.push_back(Marker("NotAvailableForSpawn", Json::array({0.9, 0.25, 0.2, 0.6})));

  Json road = {{"type", "GridDoubleRoad"},
               {"HalfWayRoad", "HalfWayRoad"},
               {"HalfWayRoadFix", "HalfWayRoadFix"},
               {"HalfWayGuides", guidePaths}};
  road["RoadSplines"] = Lanes(prefabs);
  road["CornerRoadSplines"] = CornerLanes(prefabs);
  Json node = {{"type", "PathNode"},
               {"AvailableForSpawnIndicator", "AvailableForSpawn"},
               {"NotAvailableForSpawnIndicator", "NotAvailableForSpawn"}};
  Json root = {{"name", "GridPiece"}, {"components", Json::array({road, node})}, {"children", children}};
  return {{"root", root}, {"prefabs", prefabs}};
}

// ---- writing: objects one member a line, short arrays of numbers on one line ----

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

bool IsFlat(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& item : value)
    if (!item.is_number() && !item.is_string() && !item.is_boolean()) return false;
  return true;
}

void Write(std::ostream& out, const Json& value, int indent);

// An object of plain members that fits a line is written on one.
constexpr size_t kLineWidth = 110;
bool WriteInline(std::ostream& out, const Json& value) {
  std::ostringstream line;
  line << "{";
  size_t i = 0;
  for (const auto& [key, item] : value.items()) {
    if (!item.is_primitive() && !IsFlat(item)) return false;
    line << (i++ ? ", " : "") << Json(key).dump() << ": ";
    Write(line, item, 0);
  }
  line << "}";
  if (line.str().size() > kLineWidth) return false;
  out << line.str();
  return true;
}

void Write(std::ostream& out, const Json& value, int indent) {
  const std::string pad(static_cast<size_t>(indent) * 2, ' '), inner(static_cast<size_t>(indent + 1) * 2, ' ');
  if (value.is_number()) {
    out << Number(value.get<double>());
  } else if (value.is_object() && WriteInline(out, value)) {
  } else if (value.is_object()) {
    out << "{\n";
    size_t i = 0;
    for (const auto& [key, item] : value.items()) {
      out << inner << Json(key).dump() << ": ";
      Write(out, item, indent + 1);
      out << (++i < value.size() ? ",\n" : "\n");
    }
    out << pad << "}";
  } else if (IsFlat(value)) {
    out << "[";
    for (size_t i = 0; i < value.size(); ++i) {
      if (i) out << ", ";
      Write(out, value[i], indent + 1);
    }
    out << "]";
  } else if (value.is_array()) {
    out << "[\n";
    for (size_t i = 0; i < value.size(); ++i) {
      out << inner;
      Write(out, value[i], indent + 1);
      out << (i + 1 < value.size() ? ",\n" : "\n");
    }
    out << pad << "]";
  } else {
    out << value.dump();
  }
}

std::string Generate() {
  std::ostringstream out;
  Write(out, Cell(), 0);
  out << "\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::cerr << "usage: townlink-cell-template [--check] FILE\n";
    return 2;
  }
  const std::string file = argv[argc - 1];
  const std::string text = Generate();
  if (check) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream existing;
    existing << in.rdbuf();
    if (existing.str() == text) return 0;
    std::cerr << file << ": differs from what the cell template generator writes; run townlink-cell-template " << file
              << " and commit the result\n";
    return 1;
  }
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) {
    std::cerr << file << ": cannot write\n";
    return 1;
  }
  return 0;
}
