#pragma once

#include "core/ecs/ecs_types.h"

// The player's keyboard controls in the two cooking levels and the tutorial.
//
// The engine moves the player only when a walk message reaches it, and the
// cook (Space) and pick-up (F) buttons only look at their keys while a mouse
// message is being handled. These helpers post those messages from the keys
// held this frame; the caller resolves them in its own update order.
namespace PlayerControls {

// Key indices of the engine's key table.
inline constexpr unsigned kKeyA = 0;
inline constexpr unsigned kKeyD = 3;
inline constexpr unsigned kKeyF = 5;
inline constexpr unsigned kKeyS = 18;
inline constexpr unsigned kKeyW = 22;
inline constexpr unsigned kKeyUp = 36;
inline constexpr unsigned kKeyDown = 37;
inline constexpr unsigned kKeyLeft = 38;
inline constexpr unsigned kKeyRight = 39;
inline constexpr unsigned kKeySpace = 45;

// True while the player must stand still: the game is paused, a cooking
// minigame or the glitch panel is open, or the closing dance has begun.
bool ControlsFrozen();

// The movement bits (MOVE_UP, MOVE_DOWN, MOVE_LEFT, MOVE_RIGHT) of the
// direction keys held now: W or Up, S or Down, A or Left, D or Right. None
// while the controls are frozen; and a key that went down while they were
// frozen (a letter typed into the glitch panel, say) belongs to what froze
// them, so it walks nobody until it has been let go and pressed again.
// Call once a frame: it keeps track of those keys.
unsigned WalkBits();

// True when Space or F went down or came up this frame and the change is
// the buttons' to see: F is the pick-up key, so while a minigame or the
// glitch panel is open (where F can be a letter to type) it reaches no
// button.
bool ButtonEdge();

// The mouse step: one MSG_MOUSE_INPUT while the left button is held and one
// more in the frame it is released. In a frame with neither, one message
// when Space or F changed, so the buttons see their key. Returns how many
// messages were posted; nothing is resolved here.
int PostMouseMessages();

// The player's messages for this frame: MSG_PLAYER_WALK with the held
// directions (also with none, which stops the player), MSG_HIGHLIGHT for the
// object the cook button would act on, and MSG_THOUGHT_BUBBLE with the player
// as the sender. Nothing is posted for NO_ENTITY. While the controls are
// frozen the walk message carries no direction and the player's motion is
// cleared here too: the engine ignores walk messages during a minigame or a
// fade, and the player would glide on once it ended.
void PostPlayerMessages(Entity player);

}  // namespace PlayerControls
