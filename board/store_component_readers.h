#pragma once
// Registers the building-template components of the store's economy (stock labels, park areas, day bubble)
// with a template reader, so building templates can name them.
namespace town {

class TemplateReader;

void RegisterStoreComponents(TemplateReader& reader);

}  // namespace town
