#include "rooms/room_links.h"

RoomLinks& room_links() {
    static RoomLinks links;
    return links;
}
