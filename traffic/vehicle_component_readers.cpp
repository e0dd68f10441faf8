#include "traffic/vehicle_component_readers.h"

#include "board/template_reader.h"

namespace town {

void RegisterVehicleComponents(TemplateReader& /*reader*/) {}

}  // namespace town
