#pragma once
// Registers the user-interface components a template may carry (Button, Image,
// Label, UiRect, WorldCanvas) with a template reader: building pop-ups, stock labels,
// house icons and floating labels are all made of them.
namespace town {

class TemplateReader;

void RegisterUiComponents(TemplateReader& reader);

}  // namespace town
