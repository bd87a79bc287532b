#pragma once

// The reactions that delivered messages lead to, and the named event
// handlers that entity files reach through eventHandlerMapping. A message
// reaction sees its own entity as the message's receiver; an event handler
// takes the entity whose event ran. Internal to the engine library.
#include "core/ecs/ecs_types.h"
#include "core/message/message.h"

// Small handlers of the table (event_handlers.cpp).
void HandleCollideSound(Entity e);
void HandleCollideGlow(Entity e);
void HandleCollideGlowOff(Entity e);
void HandleKeyClickAnimation(Entity e);
void HandleKeyUnClickAnimation(Entity e);
void HandleMainMenuButtonSound(Entity e);
void HandlePickUpButtonSound(Entity e);
void HandlePutDownButtonSound(Entity e);

// Simple reactions of the message table (message_reactions.cpp).
void HandleShowEntity(Message& message);
void HandleHideEntity(Message& message);
void HandleHideMinigameUI(Message& message);
void HandleHideFixUI(Message& message);
void HandleCloseFixUI(Message& message);
void HandleGraderAnimation(Message& message);

// Player movement and collision (movement_handlers.cpp).
void HandlePlayerWalk(Message& message);
void HandleCollisionQuery(Message& message);
void HandleCollisionResolve(Message& message);

// Mouse, keys and direction pad (input_handlers.cpp).
void HandleMouseInput(Message& message);
void HandleDPadKeypress(Message& message);
void HandleDPadAnimation(Entity e);

// Carried items, crates, stations and dishes (item_handlers.cpp).
void HandlePickUpItem(Message& message);
void HandleCrateTake(Message& message);
void HandlePutDownItem(Message& message);
void HandleEnterStation(Message& message);
void HandleItemCooked(Message& message);
void HandleItemTrashed(Message& message);

// Interaction with nearby objects (nearby_handlers.cpp).
void HandleCookButton(Entity b);
void HandlePickUpButton(Entity b);
void HandleFixClick(Entity b);
void HandleHighlightNearest(Message& message);
void HandleThoughtBubble(Message& message);

// Pause and confirmation panels (panel_handlers.cpp).
void HandleGamePause(Message& message);
void HandleResumeButton(Entity b);
void HandleExitButton(Entity b);
void HandleMainMenuButton(Entity b);
void HandleExitYes(Entity b);
void HandleExitNo(Entity b);
void HandleMMYes(Entity b);
void HandleMMNo(Entity b);

// Title screen, how-to-play, credits, volume, tutorial question
// (title_handlers.cpp).
void HandleShowHowToPlay(Message& message);
void HandleHideHowToPlay(Message& message);
void HandleNewGameButton(Entity b);
void HandleHowToPlayButton(Entity b);
void HandleCreditsButton(Entity b);
void HandleOffHowToPlay(Entity b);
void HandleVolumeButton(Entity b);
void HandleVolumeBack(Entity b);
void HandleVolumeSlider(Entity b);
void HandleTutorialYes(Entity b);
void HandleTutorialNo(Entity b);
