#pragma once

#include <cstdint>
#include <memory>

#include "core/ecs/components/graphics_mesh.h"
#include "core/math/vec3.h"

// How an entity is drawn (component type id 3). Copies share the mesh.
struct Render {
    // Colour of a plain coloured quad.
    Vec3 mColor;
    // OpenGL texture name; 0 for none.
    std::uint32_t mTexture = 0;
    std::shared_ptr<GraphicsMesh> mMesh;
    // Draw with mTexture instead of a plain coloured quad.
    bool mUseTexture = true;
    float mAlpha = 1.0f;
};
