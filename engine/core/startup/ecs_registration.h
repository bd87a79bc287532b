#pragma once

// Start-up of the entity store, in the order the engine runs them.

// Resets the store (ECS.init()) and registers the ten component records, which
// gives them the type ids 0 to 9: Default, Transform, Motion, Render,
// Collision, Logic, Sound, Animation, Glow, Crop.
void registerComponents();

// Makes the engine's systems known to the store with their signatures and runs
// their set-up steps. Call after registerComponents() and before any entity
// exists.
void registerSystems();
