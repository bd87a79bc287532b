/*
 * Reads OMBRELUNE_PLAIN_FRAMES at each call: unset, empty or exactly "0" means off, and any other
 * value means on.
 */
#include "render/graphics/plain_frames.h"

#include <cstdlib>
#include <cstring>

namespace PlainFrames {

bool requested() {
    const char* value = std::getenv("OMBRELUNE_PLAIN_FRAMES");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

}  // namespace PlainFrames
