#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>

#include "core/ecs/system.h"
#include "render/sound/openal/audio_system.h"

// Where the sound system takes its time and random numbers from. Empty
// members take the engine's: EngineSys::DeltaTime, std::rand and the steady
// clock. Tests put their own.
struct SoundHooks {
    std::function<double()> deltaTime;
    std::function<int()> random;
    std::function<std::chrono::steady_clock::time_point()> now;
};

// The engine's one sound service: keeps the loaded sounds, plays them into the
// effect, music and dialogue groups, remembers the last channel started under
// each name, scales everything by a master volume and fades it, pauses and
// resumes everything, babbles dialogue voices, and plays what entities ask
// for through their Sound component (an ECS system with the Sound signature).
// Main thread only. Reached through SoundSys.
class BaseSoundSystem : public System {
public:
    // The engine's instance, created on first use and kept to the end of the
    // process.
    static BaseSoundSystem& getInstance();

    explicit BaseSoundSystem(const Audio::AudioOptions& audio = {}, SoundHooks hooks = {});
    ~BaseSoundSystem();
    BaseSoundSystem(const BaseSoundSystem&) = delete;
    BaseSoundSystem& operator=(const BaseSoundSystem&) = delete;

    void setHooks(SoundHooks hooks);

    // Reports a failed creation of the system or of a sound.
    void CheckResult(Audio::Result result);
    // Creates the sound of a file and stores it under the key, replacing (not
    // cutting) an earlier one; a failed load stores an empty entry.
    Audio::Result loadSound(const std::string& key, const std::string& path, unsigned mode);

    void playSound(const std::string& name, float volume, bool isSFX, bool noRestart, bool isDialogue);
    void PlayBGM(const std::string& name);
    void stopSound(const std::string& name);
    void StopAllSounds();
    // Stops the music and forgets it; forgets the effects that have ended.
    void ClearChannels();
    void RemoveSound(const std::string& name);
    void PauseAll();
    void ResumeAll();
    // The master group's volume := value × mMasterScale; mSlider is not changed.
    void MasterVolume(float value);
    void fadeSoundIn(float target, float seconds);
    void fadeSoundOut(float seconds);
    // Once per frame: fade, voice queue, audio output, entity requests.
    void Update();

    void playDialogueInit(const std::string& soundA, const std::string& soundB, int kind);
    void playDialogue(const std::string& soundA, const std::string& soundB, float seconds);
    void playNextDialogueSound();
    void stopDialogueSounds();

    void playSoundLoop(const std::string& name, float volume, float seconds);
    void playLoopSound();
    void debugSoundUpdate();
    void stopSoundLoop(const std::string& name);

    // Engine shut-down: music stopped and forgotten, effect and music groups
    // released, output closed. Every call afterwards does nothing audible.
    void Shutdown();

    using ChannelTable = std::map<std::string, Audio::AudioChannel>;

    Audio::AudioSystem mSystem;
    std::map<std::string, Audio::SoundPtr> mSounds;
    ChannelTable mSFXChannels;
    ChannelTable mBGMChannels;
    ChannelTable mDIALChannels;
    ChannelTable mLoopChannels;
    Audio::AudioGroup* mSFXGroup = nullptr;
    Audio::AudioGroup* mBGMGroup = nullptr;
    Audio::AudioGroup* mDIALGroup = nullptr;
    std::unordered_set<std::string> mPausedNames;
    std::string mCurrentBGM;

    std::deque<std::string> mVoiceQueue;
    float mVoiceDelay = 0.0f;
    bool mVoiceWaiting = false;

    bool mFading = false;
    float mFadeTarget = 0.0f;
    float mFadeRate = 0.0f;
    float mFadeVolume = 0.0f;
    float mSlider = 0.0f;
    float mMasterScale = 0.75f;
    float mMasterVolume = 0.0f;

    std::string mLoopName;
    float mLoopVolume = 1.0f;
    std::int64_t mLoopInterval = 0;  // milliseconds
    std::chrono::steady_clock::time_point mLoopLastTime{};
    bool mLoopStopped = true;
    bool mLoopStarted = false;

private:
    // Starts the sound with its volume and group set before it is heard.
    Audio::AudioChannel start(const Audio::SoundPtr& sound, float volume, Audio::AudioGroup* group);
    void fillVoiceQueue(const std::string& soundA, const std::string& soundB, float seconds);
    void updateEntities();

    SoundHooks mHooks;
};
