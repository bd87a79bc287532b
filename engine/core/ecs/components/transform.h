#pragma once

#include "core/api/export.h"
#include "core/ecs/ecs_types.h"
#include "core/math/matrix3x3.h"
#include "core/math/vector2d.h"

// Placement of an entity (component type id 1).
struct OMBRELUNE_API Transform {
    Vector2D mPosition;
    // Factor applied to mRotationRate by the physics step.
    float mAddRotation = 0.0f;
    // Degrees per second.
    float mRotationRate = 0.0f;
    // Degrees.
    float mRotation = 0.0f;
    // Size of the drawn quad.
    Vector2D mScale;
    // Rebuilt every frame by the transform system; all zeros until then.
    Matrix3x3 mModelMatrix;
    // While set, the position follows mParent at mAttachOffset (grid cells).
    bool mIsAttached = false;
    Vector2D mAttachOffset;
    Entity mParent = NO_ENTITY;
};
