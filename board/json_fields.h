#pragma once
// Reads the members of one JSON object of a template file. Numbers, vectors and
// rotations go through the core ContentReader (same checks, same messages); names,
// side names, colours, point lists and nested arrays are read here. Every problem is
// a ContentError naming the file, the field path and what was expected, and members
// nobody asked for are reported as misspelt.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_enums.h"
#include "core/content_reader.h"
#include "engine/math.h"

namespace town {

class JsonFields {
 public:
  using Need = ContentReader::Need;

  // `path` is the object's own field path in the file ("root.children[2]").
  JsonFields(const nlohmann::json& object, std::string file, std::string path, std::vector<ContentError>& errors);

  const std::string& File() const { return file_; }
  const std::string& Path() const { return path_; }
  std::string PathOf(std::string_view name) const;
  std::vector<ContentError>& Errors() { return errors_; }

  void Int(std::string_view name, int& out, Need need, int min = INT_MIN, int max = INT_MAX);
  void Float(std::string_view name, float& out, Need need);
  void Bool(std::string_view name, bool& out, Need need);
  void Vector(std::string_view name, engine::Vec3& out, Need need);
  void Rotation(std::string_view name, engine::Quat& out, Need need);
  // [r, g, b, a], each from 0 to 1.
  void Color(std::string_view name, engine::Vec4& out, Need need);
  // A non-empty string.
  void Text(std::string_view name, std::string& out, Need need);
  // A member name of GridBase.PointType ("bottomRight", "topRightCorner").
  void Point(std::string_view name, PointType& out, Need need);
  // An array of [x, y, z] points.
  void Points(std::string_view name, std::vector<engine::Vec3>& out, Need need);
  // The member when it is an array (or object); null when missing or of another kind,
  // which is reported.
  const nlohmann::json* Array(std::string_view name, Need need);
  const nlohmann::json* Object(std::string_view name, Need need);

  // A problem with a member (found: its value, or null for "nothing").
  void Fail(std::string_view name, std::string expected, const nlohmann::json* found);
  void RejectUnknownMembers();

 private:
  const nlohmann::json* Member(std::string_view name, Need need);

  const nlohmann::json& object_;
  std::string file_;
  std::string path_;
  std::vector<ContentError>& errors_;
  ContentReader reader_;
  std::vector<std::string> known_;
};

// A JSON value as an error message shows it, shortened when long.
std::string ShownValue(const nlohmann::json* value);

}  // namespace town
