/*
 * Base fixture for gameplay tests. SetUp clears the ECS hooks, registers components and then
 * registers five singleton systems, each under a signature built from component types. It saves
 * and overrides the configured cell size and g_dt, and runs TransformSystem::Init after the new
 * cell size is in place. TearDown restores the cell size before Init runs again, then restores
 * g_dt, resets the coordinator and clears the hooks. The helpers build signatures and place active
 * entities with a Transform.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/config/configuration_file.h"
#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "core/globals/globals.h"
#include "core/startup/ecs_registration.h"
#include "gameplay/animation/animation_system.h"
#include "gameplay/collision/collision_system.h"
#include "gameplay/physics/physics_system.h"
#include "gameplay/scripting/scripting_system.h"
#include "gameplay/transform/transform_system.h"

// A fresh entity store with the gameplay systems registered under their
// signatures, a configured cell size of 120 pixels and every layer group
// active except kInactiveGroup.
class GameplayTest : public ::testing::Test {
protected:
    static constexpr unsigned kInactiveGroup = 9;
    static constexpr float kCellSize = 120.0f;

    void SetUp() override {
        ecsHooks() = EcsHooks{};
        // Only group 9 reports inactive; every other group number is active.
        ecsHooks().isLayerGroupActive = [](unsigned group) { return group != kInactiveGroup; };
        // This must come before the add calls, whose signatures look up component types.
        registerComponents();
        add(PhysicsSystem::getInstance(), bits<Transform, Motion>());
        add(CollisionSystem::getInstance(), bits<Transform, Collision>());
        add(TransformSystem::getInstance(), bits<Transform>());
        add(AnimationSystem::getInstance(), bits<Render, Animation>());
        add(ScriptingSystem::getInstance(), bits<Logic>());
        // Saved before being overwritten so TearDown can put them back.
        mSavedCellSize = config().cellSize;
        mSavedDt = g_dt;
        config().cellSize = kCellSize;
        TransformSystem::getInstance().Init();
    }

    void TearDown() override {
        config().cellSize = mSavedCellSize;
        // Init runs again after the restore so the transform system does not keep the test's cell
        // size.
        TransformSystem::getInstance().Init();
        g_dt = mSavedDt;
        ECS.init();
        ecsHooks() = EcsHooks{};
    }

    static configurationFile& config() { return configurationFile::getInstance(); }

    template <typename... T>
    static Signature bits() {
        Signature s;
        (s.set(ECS.getComponentType<T>()), ...);
        return s;
    }

    template <typename S>
    static void add(S& system, Signature signature) {
        ECS.registerSystem<S>(system);
        ECS.setSystemSignature<S>(signature);
    }

    // An active entity (Default in group 0) with a Transform at `position`.
    static Entity placed(Vector2D position) {
        const Entity e = ECS.createEntity();
        ECS.addComponent(e, Default{});
        Transform t;
        t.mPosition = position;
        ECS.addComponent(e, t);
        return e;
    }

    static Transform& transformOf(Entity e) { return ECS.getComponent<Transform>(e); }

private:
    float mSavedCellSize = 0.0f;
    double mSavedDt = 0.0;
};
