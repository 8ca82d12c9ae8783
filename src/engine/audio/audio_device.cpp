#include "engine/audio/audio_device.h"

namespace engine {

// Out of line so the vtable has one home.
AudioDevice::~AudioDevice() = default;

}  // namespace engine
