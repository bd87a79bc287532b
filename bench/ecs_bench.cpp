// Timing of the entity store and the message queue at the game's scale:
// 300 entities, the ten component records, systems shaped like the engine's.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <typeinfo>

#include "core/ecs/coordinator.h"
#include "core/ecs/system.h"
#include "core/message/message_sys.h"
#include "core/startup/ecs_registration.h"

namespace {

// Empty systems that exist only to give the store eight distinct system types, each with a
// signature shaped like one of the engine's systems.
struct LayerLike : System {};
struct GraphicsLike : System {};
struct PhysicsLike : System {};
struct CollisionLike : System {};
struct TransformLike : System {};
struct SoundLike : System {};
struct AnimationLike : System {};
struct ScriptingLike : System {};

LayerLike layerSystem;
GraphicsLike graphicsSystem;
PhysicsLike physicsSystem;
CollisionLike collisionSystem;
TransformLike transformSystem;
SoundLike soundSystem;
AnimationLike animationSystem;
ScriptingLike scriptingSystem;

// Sets one bit per listed component type through a fold over the comma operator, so
// bits<Transform, Render>() gives a two-bit signature. It asks the store for type ids, so
// freshStore calls it only after registerComponents.
template <typename... C>
Signature bits() {
    Signature s;
    (s.set(ECS.getComponentType<C>()), ...);
    return s;
}

template <typename T>
void add(T& system, Signature signature) {
    ECS.registerSystem<T>(system);
    ECS.setSystemSignature<T>(signature);
}

// A fresh store with the ten records and eight systems of the engine's shape.
void freshStore() {
    // Starts each benchmark from a cleared message system before the components and systems are
    // set up again.
    MessageSys::clear();
    registerComponents();
    add(layerSystem, bits<Default>());
    add(graphicsSystem, bits<Transform, Render>());
    add(physicsSystem, bits<Transform, Motion>());
    add(collisionSystem, bits<Transform, Collision>());
    add(transformSystem, bits<Transform>());
    add(soundSystem, bits<Sound>());
    add(animationSystem, bits<Render, Animation>());
    add(scriptingSystem, bits<Logic>());
}

// `count` entities with Default, Transform and Render.
void populate(unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        const Entity e = ECS.createEntity();
        ECS.addComponent(e, Default{});
        Transform t;
        t.mPosition = Vector2D(static_cast<float>(i), 1.0f);
        ECS.addComponent(e, t);
        ECS.addComponent(e, Render{});
        // Only even indices get Glow, so the existence check below meets a hit and a miss in turn.
        if (i % 2 == 0) ECS.addComponent(e, Glow{});
    }
}

void BM_GetComponent(benchmark::State& state) {
    freshStore();
    populate(MAX_ENTITIES);
    // Cycles through the ids 0 to MAX_ENTITIES - 1, wrapping before MAX_ENTITIES, so successive
    // iterations look up different entities.
    Entity e = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&ECS.getComponent<Transform>(e));
        if (++e == MAX_ENTITIES) e = 0;
    }
}
BENCHMARK(BM_GetComponent);

void BM_CheckCompExist(benchmark::State& state) {
    freshStore();
    populate(MAX_ENTITIES);
    Entity e = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ECS.checkCompExist<Glow>(e));
        if (++e == MAX_ENTITIES) e = 0;
    }
}
BENCHMARK(BM_CheckCompExist);

// The add completes the graphics and animation signatures, the removal breaks them.
void BM_AddRemoveComponentPair(benchmark::State& state) {
    freshStore();
    populate(MAX_ENTITIES);
    Entity e = 0;
    for (auto _ : state) {
        // Removing first and adding back leaves every entity with Render at the end of each
        // iteration, so the store stays as populate built it.
        ECS.removeComponent<Render>(e);
        ECS.addComponent(e, Render{});
        if (++e == MAX_ENTITIES) e = 0;
    }
}
BENCHMARK(BM_AddRemoveComponentPair);

void BM_CreateAddThreeDestroy(benchmark::State& state) {
    freshStore();
    // 200 rather than MAX_ENTITIES leaves room for the one entity each iteration creates.
    // Destroying it at the end keeps the live count at 200.
    populate(200);
    for (auto _ : state) {
        const Entity e = ECS.createEntity();
        ECS.addComponent(e, Default{});
        ECS.addComponent(e, Transform{});
        ECS.addComponent(e, Render{});
        ECS.destroyEntity(e);
    }
}
BENCHMARK(BM_CreateAddThreeDestroy);

// One system's walk over 300 entities, reading two components of each.
void BM_SystemWalk300(benchmark::State& state) {
    freshStore();
    populate(MAX_ENTITIES);
    for (auto _ : state) {
        float sum = 0.0f;
        // Every populated entity has Transform and Render, so each of them matches this system's
        // signature.
        for (const Entity e : graphicsSystem.mEntitySet) {
            sum += ECS.getComponent<Transform>(e).mPosition.x * ECS.getComponent<Render>(e).mAlpha;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SystemWalk300);

// Counts calls to countDelivery. It is read once through DoNotOptimize after the loop, so the
// counting survives optimisation.
int gDelivered = 0;

void countDelivery(Entity, Logic&, Message&) {
    ++gDelivered;
}

// 100 messages, each to 10 subscribers.
void BM_DispatchResolve100To10(benchmark::State& state) {
    freshStore();
    populate(MAX_ENTITIES);
    MessageSys::SetDeliveryHandler(countDelivery);
    // Entities 0, 7, 14 and so on up to 63 each get a Logic owned by itself and join the
    // subscribers of MSG_PLAY_SOUND, giving the ten subscribers.
    for (Entity e = 0; e < 10; ++e) {
        Logic logic;
        logic.mOwner = e * 7;
        ECS.addComponent(e * 7, logic);
        MessageSys::Subscribers(MSG_PLAY_SOUND).insert(e * 7);
    }
    SoundMessage message(MSG_PLAY_SOUND);
    message.mName = "audio_pick";
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) MessageSys::Dispatch(message);
        // Each iteration queues 100 copies of the same message and then calls Resolve once.
        MessageSys::Resolve(typeid(Message));
    }
    benchmark::DoNotOptimize(gDelivered);
    // Clears the handler so countDelivery is not left installed after this benchmark.
    MessageSys::SetDeliveryHandler(nullptr);
}
BENCHMARK(BM_DispatchResolve100To10)->Unit(benchmark::kMicrosecond);

}  // namespace
