/*
 * Thin free functions that forward each sound call to the one BaseSoundSystem, which getInstance
 * builds on the first call. Init sets the player's slider to the sanitised configured volume and
 * applies it as the master volume. The group volume setters skip a null group pointer, and Free
 * stops whatever name is held as the current music.
 */
#include "render/sound/sound_sys.h"

#include "render/sound/base_sound_system.h"

namespace SoundSys {

namespace {
BaseSoundSystem& sound() { return BaseSoundSystem::getInstance(); }

void setGroupVolume(Audio::AudioGroup* group, float value) {
    if (group) group->setVolume(value);
}
}  // namespace

// The constructor computes mMasterVolume from mSlider before Init runs; applying MasterVolume
// again here makes the master group follow the configured slider.
void Init(float configuredVolume) {
    BaseSoundSystem& s = sound();
    s.mSlider = Audio::sanitizeVolume(configuredVolume);
    s.MasterVolume(s.mSlider);
}

void Terminate() { sound().Shutdown(); }

void PauseAll() { sound().PauseAll(); }
void ResumeAll() { sound().ResumeAll(); }
void PlayBGM(std::string name) { sound().PlayBGM(name); }
// stopSound looks in every channel table, so an effect or dialogue channel that shares the music's
// name stops too.
void Free() {
    BaseSoundSystem& s = sound();
    s.stopSound(s.mCurrentBGM);
}
void playSound(const std::string& name, float volume, bool isSFX, bool noRestart, bool isDialogue) {
    sound().playSound(name, volume, isSFX, noRestart, isDialogue);
}
void stopSound(const std::string& name) { sound().stopSound(name); }
void StopAllSounds() { sound().StopAllSounds(); }
void RemoveSound(std::string name) { sound().RemoveSound(name); }

void playDialogueInit(const std::string& soundA, const std::string& soundB, int kind) {
    sound().playDialogueInit(soundA, soundB, kind);
}
void playDialogue(const std::string& soundA, const std::string& soundB, float seconds) {
    sound().playDialogue(soundA, soundB, seconds);
}
void stopDialogueSounds() { sound().stopDialogueSounds(); }

void MasterVolume(float value) { sound().MasterVolume(value); }
// A group volume is applied as given, with no master scale, and multiplies into the gain of each
// voice in that group.
void BGMVolume(float value) { setGroupVolume(sound().mBGMGroup, value); }
void SFXVolume(float value) { setGroupVolume(sound().mSFXGroup, value); }
void DIALVolume(float value) { setGroupVolume(sound().mDIALGroup, value); }
float& soundSlider() { return sound().mSlider; }

void fadeSoundIn(float target, float seconds) { sound().fadeSoundIn(target, seconds); }
void fadeSoundOut(float seconds) { sound().fadeSoundOut(seconds); }
void Update() { sound().Update(); }

void playSoundLoop(const std::string& name, float volume, float seconds) {
    sound().playSoundLoop(name, volume, seconds);
}
void stopSoundLoop(const std::string& name) { sound().stopSoundLoop(name); }
void debugSoundUpdate() { sound().debugSoundUpdate(); }

}  // namespace SoundSys
