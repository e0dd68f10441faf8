#include "board/template_reader.h"

#include <set>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/spline.h"
#include "engine/visual.h"

namespace town {
namespace {

using Json = nlohmann::json;
using Need = JsonFields::Need;
using Configure = std::function<void(engine::GameObject&)>;

// Layers are 0 to 31, as the physics queries' masks take them.
constexpr int kHighestLayer = 31;

std::optional<engine::MeshKind> MeshFromName(const std::string& name) {
  if (name == "Box") return engine::MeshKind::Box;
  if (name == "Plane") return engine::MeshKind::Plane;
  if (name == "Cylinder") return engine::MeshKind::Cylinder;
  if (name == "Sphere") return engine::MeshKind::Sphere;
  return std::nullopt;
}

Configure ReadVisual(JsonFields& fields) {
  std::string meshName = "Box";
  engine::Vec3 size(1.0f);
  engine::Vec4 color(1.0f);
  bool visible = true;
  fields.Text("mesh", meshName, Need::Required);
  fields.Vector("size", size, Need::Optional);
  fields.Color("color", color, Need::Optional);
  fields.Bool("visible", visible, Need::Optional);
  const std::optional<engine::MeshKind> mesh = MeshFromName(meshName);
  if (!mesh) {
    const Json shown(meshName);
    fields.Fail("mesh", "one of \"Box\", \"Plane\", \"Cylinder\", \"Sphere\"", &shown);
    return {};
  }
  return [mesh = *mesh, size, color, visible](engine::GameObject& object) {
    object.AddComponent<engine::Visual>(mesh, size, color).visible = visible;
  };
}

Configure ReadBoxCollider(JsonFields& fields) {
  engine::Vec3 center(0.0f), size(1.0f);
  bool isTrigger = false;
  fields.Vector("center", center, Need::Optional);
  fields.Vector("size", size, Need::Optional);
  fields.Bool("isTrigger", isTrigger, Need::Optional);
  return [center, size, isTrigger](engine::GameObject& object) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetCenter(center);
    box.SetSize(size);
    box.isTrigger = isTrigger;
  };
}

Configure ReadSphereCollider(JsonFields& fields) {
  engine::Vec3 center(0.0f);
  float radius = 0.5f;
  bool isTrigger = false;
  fields.Vector("center", center, Need::Optional);
  fields.Float("radius", radius, Need::Optional);
  fields.Bool("isTrigger", isTrigger, Need::Optional);
  return [center, radius, isTrigger](engine::GameObject& object) {
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.SetCenter(center);
    sphere.SetRadius(radius);
    sphere.isTrigger = isTrigger;
  };
}

Configure ReadSpline(JsonFields& fields) {
  std::vector<engine::Vec3> points;
  fields.Points("points", points, Need::Required);
  return [points](engine::GameObject& object) { object.AddComponent<engine::Spline>().SetControlPoints(points); };
}

std::string Indexed(const std::string& field, std::string_view name, size_t index) {
  return (field.empty() ? std::string(name) : field + "." + std::string(name)) + "[" + std::to_string(index) + "]";
}

}  // namespace

const ComponentFacts* ObjectFacts::Find(std::string_view type) const {
  for (const ComponentFacts& component : components)
    if (component.type == type) return &component;
  return nullptr;
}

TemplateReader::TemplateReader(std::string file, std::vector<ContentError>& errors)
    : file_(std::move(file)), errors_(errors) {
  Register("Visual", ReadVisual);
  Register("BoxCollider", ReadBoxCollider);
  Register("SphereCollider", ReadSphereCollider);
  Register("Spline", ReadSpline);
}

void TemplateReader::Register(std::string type, ComponentReader reader) {
  readers_[std::move(type)] = std::move(reader);
}

std::optional<engine::ObjectTemplate> TemplateReader::ReadTree(const Json& object, const std::string& field,
                                                               std::vector<ObjectFacts>& facts) {
  const size_t errorsBefore = errors_.size();
  std::optional<engine::ObjectTemplate> tree = ReadObject(object, field, "", facts);
  if (errors_.size() != errorsBefore) return std::nullopt;
  return tree;
}

std::optional<engine::ObjectTemplate> TemplateReader::ReadObject(const Json& object, const std::string& field,
                                                                 const std::string& path,
                                                                 std::vector<ObjectFacts>& facts) {
  JsonFields fields(object, file_, field, errors_);
  engine::ObjectTemplate tmpl;
  fields.Text("name", tmpl.name, Need::Required);
  fields.Text("tag", tmpl.tag, Need::Optional);
  fields.Int("layer", tmpl.layer, Need::Optional, 0, kHighestLayer);
  fields.Bool("active", tmpl.active, Need::Optional);
  fields.Vector("position", tmpl.localPosition, Need::Optional);
  fields.Rotation("rotation", tmpl.localRotation, Need::Optional);
  fields.Vector("scale", tmpl.localScale, Need::Optional);
  if (tmpl.name.find('/') != std::string::npos) {
    const Json shown(tmpl.name);
    fields.Fail("name", "a name without '/' (paths use it between names)", &shown);
  }

  const size_t index = facts.size();
  facts.push_back({path, field, tmpl.tag, tmpl.layer, {}, ""});
  if (const Json* components = fields.Array("components", Need::Optional))
    for (size_t i = 0; i < components->size(); ++i) {
      ComponentFacts componentFacts{"", Indexed(field, "components", i), &(*components)[i]};
      if (Configure configure = ReadComponent((*components)[i], componentFacts.field, componentFacts))
        tmpl.components.push_back(std::move(configure));
      facts[index].components.push_back(std::move(componentFacts));
    }
  if (const Json* children = fields.Array("children", Need::Optional)) {
    std::set<std::string> names;
    for (size_t i = 0; i < children->size(); ++i) {
      const std::string childField = Indexed(field, "children", i);
      const Json& childJson = (*children)[i];
      const std::string childName = childJson.is_object() && childJson.contains("name") && childJson["name"].is_string()
                                        ? childJson["name"].get<std::string>()
                                        : "";
      const std::string childPath = path.empty() ? childName : path + "/" + childName;
      if (i == 0) facts[index].firstChild = childPath;
      if (!childName.empty() && !names.insert(childName).second)
        errors_.push_back({file_, childField + ".name", "a name no sibling has", ShownValue(&childJson["name"])});
      if (std::optional<engine::ObjectTemplate> child = ReadObject(childJson, childField, childPath, facts))
        tmpl.children.push_back(std::move(*child));
    }
  }
  fields.RejectUnknownMembers();
  return tmpl;
}

Configure TemplateReader::ReadComponent(const Json& component, const std::string& field, ComponentFacts& facts) {
  JsonFields fields(component, file_, field, errors_);
  bool enabled = true;
  fields.Text("type", facts.type, Need::Required);
  fields.Bool("enabled", enabled, Need::Optional);
  Configure configure;
  if (const auto reader = readers_.find(facts.type); reader != readers_.end()) {
    configure = reader->second(fields);
  } else if (!facts.type.empty()) {
    std::string known;
    for (const auto& [type, unused] : readers_) known += (known.empty() ? "" : ", ") + type;
    const Json shown(facts.type);
    fields.Fail("type", "a component type (" + known + ")", &shown);
  }
  fields.RejectUnknownMembers();
  if (!configure || enabled) return configure;
  return [configure](engine::GameObject& object) {
    configure(object);
    object.Components().back()->SetEnabled(false);
  };
}

}  // namespace town
