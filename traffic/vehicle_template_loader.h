#pragma once
// Reads the vehicle templates (content/templates/car.json, truck.json) and the
// floating label template (earn_money.json), and checks what the vehicles rely on:
//
// - a vehicle has its CarControllerNew on the root; the parts it names exist; both
//   model placements carry a collider tagged with "Car" in it (so the vehicle behind
//   sees it) and the meshes it colours carry a Visual;
// - a label has its EarnMoney on the root and at least three children: the text (a
//   Label), the money icon and the no-stock icon (Images).
//
// A file with any problem is refused whole: nothing is returned and every problem is
// listed with its file and field.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/content_reader.h"
#include "engine/object_template.h"

namespace town {

std::shared_ptr<const engine::ObjectTemplate> ReadVehicleTemplate(const nlohmann::json& document,
                                                                  const std::string& file,
                                                                  std::vector<ContentError>& errors);
std::shared_ptr<const engine::ObjectTemplate> LoadVehicleTemplate(const std::filesystem::path& file,
                                                                  std::vector<ContentError>& errors);

std::shared_ptr<const engine::ObjectTemplate> ReadLabelTemplate(const nlohmann::json& document,
                                                                const std::string& file,
                                                                std::vector<ContentError>& errors);
std::shared_ptr<const engine::ObjectTemplate> LoadLabelTemplate(const std::filesystem::path& file,
                                                                std::vector<ContentError>& errors);

}  // namespace town
