#pragma once
// Registers the building-template components of the route side of trip origins (their spawn controller, route store and target pair)
// with a template reader, so building templates can name them.
namespace town {

class TemplateReader;

void RegisterRouteComponents(TemplateReader& reader);

}  // namespace town
