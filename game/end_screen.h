#pragma once

#include <initializer_list>

#include "core/ecs/components/animation.h"

// What the win and the two lose screens share. Each screen's picture is the
// animation of entity 0 of its scene, and its sounds are posted to entity 0.
namespace EndScreen {

void Load(unsigned char sceneId);

// Loads the scene's entities, starts the music and posts the init sounds,
// then clears the screen in with a glitch. A scene whose entity 0 lacks a
// Render or an Animation is refused: one error line naming the file, and the
// game goes back to the main menu. Returns false when refused.
bool Init(unsigned char sceneId, std::initializer_list<const char*> sounds);

// Entity 0's animation, or nullptr when the scene has none.
Animation* Picture();

// The name of the picture's current animation ("" when none).
const char* CurrentName();

void PostSound(const char* name);

// Alt+Enter toggles full screen.
void FullScreenKey();

bool EnterReleased();

// Input and sound messages, then the sound system.
void ResolveAndSound();

// Carries out a pending state change once the fade has completed; true when
// it did.
bool ApplyPendingChange();

// The picture, and the prompt while the loop animation plays.
void Draw(const char* loopName);

}  // namespace EndScreen
