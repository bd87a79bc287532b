#pragma once

#include <bit>
#include <cstdint>

#include <GL/glew.h>

#include "core/math/matrix3x3.h"
#include "render/graphics/frame_plan/frame_reuse.h"

// The words of the keys that tell when a pass, a copy of the picture or a
// buffer swap would change nothing.
namespace FrameKey {

inline void put(FrameReuse::Key& key, float v) { key.push_back(std::bit_cast<std::uint32_t>(v)); }
inline void put(FrameReuse::Key& key, unsigned v) { key.push_back(v); }
inline void put(FrameReuse::Key& key, bool v) { key.push_back(v ? 1u : 0u); }
inline void put(FrameReuse::Key& key, const float* v, int n) {
    for (int i = 0; i < n; ++i) put(key, v[i]);
}
inline void put(FrameReuse::Key& key, const Matrix3x3& m) { put(key, m.m, 9); }
// Several values in turn.
template <typename... Values>
void putAll(FrameReuse::Key& key, const Values&... values) {
    (put(key, values), ...);
}

// The viewport and the scissor box the draws clip to.
inline void putClip(FrameReuse::Key& key) {
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, box);
    for (const GLint v : box) put(key, static_cast<unsigned>(v));
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    put(key, scissor);
    if (scissor) {
        glGetIntegerv(GL_SCISSOR_BOX, box);
        for (const GLint v : box) put(key, static_cast<unsigned>(v));
    }
}

}  // namespace FrameKey
