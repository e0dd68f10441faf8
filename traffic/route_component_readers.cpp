#include "traffic/route_component_readers.h"

#include "board/template_reader.h"

namespace town {

void RegisterRouteComponents(TemplateReader& /*reader*/) {}

}  // namespace town
