#pragma once
// Registers the building-template components of vehicle spawners, arrival colliders and vehicles
// with a template reader, so building templates can name them.
namespace town {

class TemplateReader;

void RegisterVehicleComponents(TemplateReader& reader);

}  // namespace town
