#pragma once

#include <gtest/gtest.h>

#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "core/message/message_sys.h"
#include "core/startup/ecs_registration.h"

// A fresh store with the ten records registered, no hooks, no messages.
class EcsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ecsHooks() = EcsHooks{};
        MessageSys::clear();
        MessageSys::SetDeliveryHandler(nullptr);
        registerComponents();
    }
    void TearDown() override {
        ecsHooks() = EcsHooks{};
        MessageSys::clear();
        MessageSys::SetDeliveryHandler(nullptr);
        ECS.init();
    }

    // Creates `count` entities and returns the last id.
    static Entity createMany(unsigned count) {
        Entity last = NO_ENTITY;
        for (unsigned i = 0; i < count; ++i) last = ECS.createEntity();
        return last;
    }
};
