#include "core/startup/ecs_registration.h"

#include <initializer_list>

#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "gameplay/animation/animation_system.h"
#include "gameplay/collision/collision_system.h"
#include "gameplay/logic/logic_messages.h"
#include "gameplay/physics/physics_system.h"
#include "gameplay/scripting/scripting_system.h"
#include "gameplay/transform/transform_system.h"
#include "render/graphics/graphics_system.h"
#include "render/layer/layer_system.h"
#include "render/sound/sound_system.h"

namespace {

// The signature made of the given component types' bits.
[[maybe_unused]] Signature signatureOf(std::initializer_list<ComponentType> types) {
    Signature signature;
    for (const ComponentType type : types) signature.set(type);
    return signature;
}

// Registers one system: its object, then its signature. Entries already
// present stay as they are.
template <typename T>
[[maybe_unused]] void registerSystem(T& system, Signature signature) {
    ECS.registerSystem<T>(system);
    ECS.setSystemSignature<T>(signature);
}

}  // namespace

void registerComponents() {
    ECS.init();
#define OMBRELUNE_ECS_REGISTER(T) ECS.registerComponent<T>();
    OMBRELUNE_FOR_EACH_COMPONENT(OMBRELUNE_ECS_REGISTER)
#undef OMBRELUNE_ECS_REGISTER
}

void registerSystems() {
    // Each system is added here as it joins the engine, in this order, as
    //   registerSystem(SomeSystem::getInstance(),
    //                  signatureOf({ECS.getComponentType<A>(), ECS.getComponentType<B>()}));
    // followed by its set-up step.

    // 1. Layers: {Default}, then the groups 0 to 3. The layer system also
    //    serves the store's layer hooks (erase, append, group activeness).
    LayerSystem& layers = LayerSystem::getInstance();
    registerSystem(layers, signatureOf({ECS.getComponentType<Default>()}));
    layers.InstallHooks();
    layers.CreateGroup(4);

    // 2. Graphics: {Transform, Render}, then the programs, the projection and
    //    the off-screen frame buffer.
    registerSystem(GraphicsSystem::getInstance(),
                   signatureOf({ECS.getComponentType<Transform>(), ECS.getComponentType<Render>()}));
    GraphicsSystem::getInstance().Init();

    // 3. Physics: {Transform, Motion}.
    registerSystem(PhysicsSystem::getInstance(),
                   signatureOf({ECS.getComponentType<Transform>(), ECS.getComponentType<Motion>()}));

    // 4. Collision grid: {Transform, Collision}, 10 x 10 cells of 200 x 200.
    registerSystem(CollisionSystem::getInstance(),
                   signatureOf({ECS.getComponentType<Transform>(), ECS.getComponentType<Collision>()}));
    CollisionSystem::getInstance().Init(10, 10, 200.0f, 200.0f);

    // 5. Transform: {Transform}, cell size from the configuration.
    registerSystem(TransformSystem::getInstance(), signatureOf({ECS.getComponentType<Transform>()}));
    TransformSystem::getInstance().Init();

    // 6. Sound: {Sound}.
    registerSystem(BaseSoundSystem::getInstance(), signatureOf({ECS.getComponentType<Sound>()}));

    // 7. Animation: {Render, Animation}.
    registerSystem(AnimationSystem::getInstance(),
                   signatureOf({ECS.getComponentType<Render>(), ECS.getComponentType<Animation>()}));

    // 8. Scripting: {Logic}; cloned entities get their scripts from it.
    registerSystem(ScriptingSystem::getInstance(), signatureOf({ECS.getComponentType<Logic>()}));
    ScriptingSystem::getInstance().InstallHooks();

    // Cloned entities subscribe their Logic like entities read from files.
    ecsHooks().subscribeLogic = [](Logic& logic) { logic.Subscribe(); };
    // Delivered messages reach the entities' Logic.
    installLogicMessageHandling();
}
