#pragma once
// The whole UI widget model in one include for game code: rectangles, canvases,
// labels and images, buttons, toggles, sliders, text fields, scroll views, lists and the system
// that routes the pointer to them.
#include "engine/ui_canvas.h"
#include "engine/ui_controls.h"
#include "engine/ui_list_layout.h"
#include "engine/ui_rect.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_system.h"
#include "engine/ui_text_field.h"
#include "engine/ui_widgets.h"
