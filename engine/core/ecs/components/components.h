#pragma once

// The ten component records, in the order of their type ids.
#include "core/ecs/components/animation.h"
#include "core/ecs/components/collision.h"
#include "core/ecs/components/crop.h"
#include "core/ecs/components/default.h"
#include "core/ecs/components/glow.h"
#include "core/ecs/components/logic.h"
#include "core/ecs/components/motion.h"
#include "core/ecs/components/render.h"
#include "core/ecs/components/sound.h"
#include "core/ecs/components/transform.h"

// Calls X(Type) for each record in registration order (type ids 0 to 9).
#define OMBRELUNE_FOR_EACH_COMPONENT(X) \
    X(Default)                          \
    X(Transform)                        \
    X(Motion)                           \
    X(Render)                           \
    X(Collision)                        \
    X(Logic)                            \
    X(Sound)                            \
    X(Animation)                        \
    X(Glow)                             \
    X(Crop)
