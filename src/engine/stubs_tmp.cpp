// Placeholders until the pointer, area and animation systems land.

namespace engine {
}  // namespace engine
