/*
 * Keeps PlayerAttak::WinStatus in step with the marker "AttakMetka" entering and leaving, which
 * PlayerAttak::on_press() reads as hit or miss.
 */
#include "fight/attack/AttakZone.h"

#include "fight/attack/PlayerAttak.h"

void AttakZone::on_trigger_enter(const engine::Contact& contact) {
    if (contact.name == "AttakMetka") PlayerAttak::WinStatus = true;
}

void AttakZone::on_trigger_leave(const engine::Contact& contact) {
    if (contact.name == "AttakMetka") PlayerAttak::WinStatus = false;
}

void AttakZone::describe(engine::ClassBuilder<AttakZone>&) {}
