#pragma once

#include <string>

#include "core/api/export.h"

// The engine's sound service for the game and the plug-ins. Every call goes
// to the one BaseSoundSystem, created on first use. Main thread only.
namespace SoundSys {

// Engine start-up: the slider := the configured volume (below 0 taken as 0),
// then the master volume from the slider.
OMBRELUNE_API void Init(float configuredVolume);
// Engine shut-down: music stopped and forgotten, effect and music groups
// released, the audio output closed. No sound call follows it.
OMBRELUNE_API void Terminate();

OMBRELUNE_API void PauseAll();
OMBRELUNE_API void ResumeAll();
// Stops the current music and starts the named one in the music group.
OMBRELUNE_API void PlayBGM(std::string name);
// Stops the current music (its name is kept).
OMBRELUNE_API void Free();
OMBRELUNE_API void playSound(const std::string& name, float volume, bool isSFX, bool noRestart, bool isDialogue);
OMBRELUNE_API void stopSound(const std::string& name);
OMBRELUNE_API void StopAllSounds();
OMBRELUNE_API void RemoveSound(std::string name);

// The babble of two voice sounds while a line of dialogue is typed out.
OMBRELUNE_API void playDialogueInit(const std::string& soundA, const std::string& soundB, int kind);
OMBRELUNE_API void playDialogue(const std::string& soundA, const std::string& soundB, float seconds);
OMBRELUNE_API void stopDialogueSounds();

// Master volume: the master group gets value × 0.75. Group volumes as given.
OMBRELUNE_API void MasterVolume(float value);
OMBRELUNE_API void BGMVolume(float value);
OMBRELUNE_API void SFXVolume(float value);
OMBRELUNE_API void DIALVolume(float value);
// The master volume as the player sets it; saved in the configuration.
OMBRELUNE_API float& soundSlider();

OMBRELUNE_API void fadeSoundIn(float target, float seconds);
OMBRELUNE_API void fadeSoundOut(float seconds);
// Once per frame.
OMBRELUNE_API void Update();

// A sound restarted every whole number of seconds (debug aid).
OMBRELUNE_API void playSoundLoop(const std::string& name, float volume, float seconds);
OMBRELUNE_API void stopSoundLoop(const std::string& name);
OMBRELUNE_API void debugSoundUpdate();

}  // namespace SoundSys
