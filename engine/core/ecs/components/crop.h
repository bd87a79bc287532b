#pragma once

#include "core/api/export.h"

// Partial drawing of the entity (component type id 9): a straight or, with
// isRadial, a radial crop.
struct OMBRELUNE_API Crop {
    float mCropValue = 0.0f;
    float mStartAngle = 0.0f;
    float mEndAngle = 0.0f;
    bool isRadial = false;
};
