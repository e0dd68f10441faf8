#pragma once
// Reads described object trees (what Scene::Instantiate builds) from template files.
//
// An object is written
//   { "name": "GridLine", "tag": "Grid", "layer": 8, "active": true,
//     "position": [x, y, z], "rotation": [x, y, z, w], "scale": [x, y, z],
//     "components": [ { "type": "Visual", ... } ], "children": [ ... ] }
// where only the name is required. Each component names its type and may say
// "enabled": false. The engine's Visual, BoxCollider, SphereCollider and Spline are
// known; a loader registers the game's own components. Sibling names are unique, so
// a '/'-separated path names one object.
//
// Besides the template, the reader lists what it read of every object (its path, tag,
// layer and components with their JSON), so a loader can check the rules of its own
// template: which parts exist, which carry colliders, where the junction points are.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "board/json_fields.h"
#include "core/content_reader.h"
#include "engine/object_template.h"

namespace town {

struct ComponentFacts {
  std::string type;
  std::string field;                     // its field path in the file
  const nlohmann::json* json = nullptr;  // its JSON, valid while the document lives
};

struct ObjectFacts {
  std::string path;   // '/'-separated from the tree's root, which is ""
  std::string field;  // its field path in the file
  std::string tag;
  int layer = 0;
  std::vector<ComponentFacts> components;
  std::string firstChild;  // the path of its first child, "" without children

  const ComponentFacts* Find(std::string_view type) const;
};

class TemplateReader {
 public:
  // Reads one component's members (its type and "enabled" are read already) and
  // returns the step that adds and sets it up on a new object; an empty function
  // when the component has an error, which it has reported.
  using ComponentReader = std::function<std::function<void(engine::GameObject&)>(JsonFields& fields)>;

  // The engine's components are registered.
  TemplateReader(std::string file, std::vector<ContentError>& errors);

  void Register(std::string type, ComponentReader reader);

  // The tree written at `field`, or nothing when anything in it has an error (all of
  // them are reported). Its objects' facts are appended to `facts`, root first.
  std::optional<engine::ObjectTemplate> ReadTree(const nlohmann::json& object, const std::string& field,
                                                 std::vector<ObjectFacts>& facts);

 private:
  std::optional<engine::ObjectTemplate> ReadObject(const nlohmann::json& object, const std::string& field,
                                                   const std::string& path, std::vector<ObjectFacts>& facts);
  std::function<void(engine::GameObject&)> ReadComponent(const nlohmann::json& component, const std::string& field,
                                                         ComponentFacts& facts);

  std::string file_;
  std::vector<ContentError>& errors_;
  std::map<std::string, ComponentReader, std::less<>> readers_;
};

}  // namespace town
