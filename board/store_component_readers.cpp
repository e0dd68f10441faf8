#include "board/store_component_readers.h"

#include "board/template_reader.h"

namespace town {

void RegisterStoreComponents(TemplateReader& /*reader*/) {}

}  // namespace town
