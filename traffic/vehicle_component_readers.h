#pragma once
// Registers the vehicle spawner (CarSpawner) with a building template reader, so
// building templates can give each building its exit curve and exit point. The
// arrival collider needs no component: it is a collider tagged "Kill".
namespace town {

class TemplateReader;

void RegisterVehicleComponents(TemplateReader& reader);

}  // namespace town
