/*
 * Enters the behaviour classes of the rooms into the engine's class registry in one call. Each
 * entry pairs a C++ type with the text name it is registered under, spelled here like the type.
 * The function itself fills no entry of RoomLinks.
 */
#include "rooms/rooms_classes.h"

#include "rooms/BigDoor.h"
#include "rooms/CogiTranCircle.h"
#include "rooms/CustomCogitation.h"
#include "rooms/DopCogitation.h"
#include "rooms/Door.h"
#include "rooms/Kamera.h"
#include "rooms/KeyHole.h"
#include "rooms/Movefalle.h"
#include "rooms/Portal.h"
#include "rooms/PortalNoFlower.h"
#include "rooms/RescaleEffect.h"
#include "rooms/Space.h"

// The compiler does not check the strings against the types, so renaming a class leaves its
// registered name unchanged.
void register_rooms_classes() {
    engine::register_class<Kamera>("Kamera");
    engine::register_class<CustomCogitation>("CustomCogitation");
    engine::register_class<Portal>("Portal");
    engine::register_class<Door>("Door");
    engine::register_class<KeyHole>("KeyHole");
    engine::register_class<BigDoor>("BigDoor");
    engine::register_class<PortalNoFlower>("PortalNoFlower");
    engine::register_class<Space>("Space");
    engine::register_class<Movefalle>("Movefalle");
    engine::register_class<CogiTranCircle>("CogiTranCircle");
    engine::register_class<DopCogitation>("DopCogitation");
    engine::register_class<RescaleEffect>("RescaleEffect");
}
