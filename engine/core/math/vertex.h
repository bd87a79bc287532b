#pragma once

// One mesh vertex as the GL vertex buffer holds it: position at byte 0,
// texture coordinate at byte 8, stride 16.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};

static_assert(sizeof(Vertex) == 16, "Vertex must match the 16-byte vertex buffer layout");
