/*
 * Maps the handler names that entity files give to the functions that run them, and defines the
 * smallest of those functions. Each small handler first checks that its entity is active. It then
 * queues a sound or animation message for it, or flips its Glow at once, so queued effects land
 * later at delivery rather than inside the call.
 */
#include "gameplay/logic/event_handlers.h"

#include "gameplay/logic/handler_support.h"
#include "gameplay/logic/logic_handlers.h"

using namespace HandlerSupport;

// Lookups go by exact string. A name missing here reaches the not-found branch of
// Logic::CallEvent, which logs it once and runs nothing. Most handlers are declared elsewhere and
// only collected here.
std::map<std::string, EventHandler> eventHandlerMapping = {
    {"HandleCollideSound", HandleCollideSound},
    {"HandleCollideGlow", HandleCollideGlow},
    {"HandleCollideGlowOff", HandleCollideGlowOff},
    {"HandleExitButton", HandleExitButton},
    {"HandleNewGameButton", HandleNewGameButton},
    {"HandleKeyClickAnimation", HandleKeyClickAnimation},
    {"HandleKeyUnClickAnimation", HandleKeyUnClickAnimation},
    {"HandleVolumeSlider", HandleVolumeSlider},
    {"HandleMainMenuButton", HandleMainMenuButton},
    {"HandleResumeButton", HandleResumeButton},
    {"HandlePickUpButton", HandlePickUpButton},
    {"HandleCookButton", HandleCookButton},
    {"HandleMainMenuButtonSound", HandleMainMenuButtonSound},
    {"HandlePickUpButtonSound", HandlePickUpButtonSound},
    {"HandlePutDownButtonSound", HandlePutDownButtonSound},
    // The new-game button plays the same release sound as the menu buttons.
    {"HandleNewGameButtonSound", HandleMainMenuButtonSound},
    {"HandleHowToPlayButton", HandleHowToPlayButton},
    {"HandleOffHowToPlay", HandleOffHowToPlay},
    {"HandleExitYes", HandleExitYes},
    {"HandleExitNo", HandleExitNo},
    {"HandleFixClick", HandleFixClick},
    {"HandleDPadAnimation", HandleDPadAnimation},
    {"HandleTutorialNo", HandleTutorialNo},
    {"HandleTutorialYes", HandleTutorialYes},
    {"HandleMMYes", HandleMMYes},
    {"HandleMMNo", HandleMMNo},
    {"HandleCreditsButton", HandleCreditsButton},
    {"HandleVolumeBack", HandleVolumeBack},
    {"HandleVolumeButton", HandleVolumeButton},
};

void HandleCollideSound(Entity e) {
    if (isActive(e)) postSound(e, "collidedSound");
}

// Changes the Glow directly instead of through a message; an entity without a Glow is left alone.
void HandleCollideGlow(Entity e) {
    if (!isActive(e)) return;
    if (Glow* glow = find<Glow>(e)) glow->mIsOn = true;
}

void HandleCollideGlowOff(Entity e) {
    if (!isActive(e)) return;
    if (Glow* glow = find<Glow>(e)) glow->mIsOn = false;
}

// The animation name is sent as given, so the entity's animation set needs an entry called Pressed
// (or notPressed below) for the message to show anything.
void HandleKeyClickAnimation(Entity e) {
    if (isActive(e)) postAnimation(e, "Pressed");
}

void HandleKeyUnClickAnimation(Entity e) {
    if (isActive(e)) postAnimation(e, "notPressed");
}

// The release sounds play whether or not the button is shown.
void HandleMainMenuButtonSound(Entity e) { postSoundIfListed(e, "ReleaseButton"); }
// The trigger doubles as the sound name, so the listed trigger and the posted sound are the same
// string.
void HandlePickUpButtonSound(Entity e) { postSoundIfListed(e, "ReleasePickKey"); }
void HandlePutDownButtonSound(Entity e) { postSoundIfListed(e, "ReleaseDropKey"); }
