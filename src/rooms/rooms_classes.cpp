#include "rooms/rooms_classes.h"

#include "rooms/Kamera.h"
#include "rooms/Portal.h"

void register_rooms_classes() {
    engine::register_class<Kamera>("Kamera");
    engine::register_class<Portal>("Portal");
}
