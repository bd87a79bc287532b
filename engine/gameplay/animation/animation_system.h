#pragma once

#include "core/api/export.h"
#include "core/ecs/system.h"

// Steps the sprite-sheet animations of the entities with a Render and an
// Animation, once per drawn frame. Main thread only.
class OMBRELUNE_API AnimationSystem : public System {
public:
    // The one instance, created on first use.
    static AnimationSystem& getInstance();

    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The frame step of every entity of the system, in ascending id order.
    void Update();
    // The frame step of one entity, whether or not it belongs to the system.
    // The timer gathers g_dt; once it exceeds 1 / frames per second the
    // column moves on (back to the entry's start after its end) and the timer
    // restarts from 0. Inactive entities (or ones without a Default), and
    // animations without an Animation record or without a current entry,
    // are left alone.
    void UpdateEntity(unsigned entity);

private:
    AnimationSystem() = default;
};
