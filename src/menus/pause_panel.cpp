/*
 * Switches the pause panel's buttons and its backdrop's tap area together.
 */
#include "menus/pause_panel.h"

#include "engine/areas/box_area.h"
#include "engine/core/object.h"

namespace pause_panel {

void show_buttons(engine::Object* panel, bool shown) {
    if (!panel) return;
    if (engine::Object* canvas = panel->find_child("Canvas")) canvas->set_active(shown);
    if (engine::Object* fon = panel->find_child("PouseFon")) {
        // Only the area is switched; the backdrop object itself is not deactivated.
        if (auto* area = fon->get_component<engine::BoxArea>()) area->set_enabled(shown);
    }
}

}  // namespace pause_panel
