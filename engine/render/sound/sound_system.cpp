/*
 * BaseSoundSystem drives one AudioSystem with 64 voices and three groups (SFX, BGM, DIAL) under
 * the master. Named sounds live in mSounds, and four channel tables keep the latest channel
 * started under each name. Every play goes through start, which begins paused so that the volume
 * and group are set before anything sounds. Update runs once per frame: it steps the master fade
 * and the dialogue delay, updates the audio system, then serves the entities' Sound requests.
 * Shutdown ends use of the output.
 */
#include "render/sound/sound_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "core/ecs/components/sound.h"
#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "core/log/logger.h"
#include "core/startup/engine_sys.h"
#include "render/sound/sound_sys.h"

using Audio::AudioChannel;
using Audio::SoundPtr;

namespace {
constexpr int kVoices = 64;
}  // namespace

BaseSoundSystem& BaseSoundSystem::getInstance() {
    // Never destroyed: the output must not be closed by static destruction,
    // after the libraries it needs may be gone. Shutdown() closes it.
    static BaseSoundSystem* instance = new BaseSoundSystem();
    return *instance;
}

// Hooks are set first so Update can call them. maxVoices is forced to 64 whatever the caller
// passed, and a failed init is only logged. mMasterVolume starts as slider × 0.75 (slider 1 gives
// 0.75), but the master group itself is not set here.
BaseSoundSystem::BaseSoundSystem(const Audio::AudioOptions& audio, SoundHooks hooks) {
    setHooks(std::move(hooks));
    Audio::AudioOptions options = audio;
    options.maxVoices = kVoices;
    CheckResult(mSystem.init(options) ? Audio::Result::Ok : Audio::Result::NoDevice);
    mMasterScale = 0.75f;
    mMasterVolume = mSlider * mMasterScale;
    mSFXGroup = mSystem.createChannelGroup("SFX Group");
    mBGMGroup = mSystem.createChannelGroup("BGM Group");
    mDIALGroup = mSystem.createChannelGroup("DIAL Group");
}

BaseSoundSystem::~BaseSoundSystem() = default;

// A missing hook falls back to the engine's frame delta, std::rand or the steady clock.
void BaseSoundSystem::setHooks(SoundHooks hooks) {
    mHooks = std::move(hooks);
    if (!mHooks.deltaTime) mHooks.deltaTime = [] { return EngineSys::DeltaTime(); };
    if (!mHooks.random) mHooks.random = [] { return std::rand(); };
    if (!mHooks.now) mHooks.now = [] { return std::chrono::steady_clock::now(); };
}

// Only logs: every non-Ok result prints the same fixed message, whichever failure it was.
void BaseSoundSystem::CheckResult(Audio::Result result) {
    if (result == Audio::Result::Ok) return;
    std::cerr << "FMOD failed to load\n";
    Logger::getLoggerType()->info("Fmod failed to load");
}

// The key is overwritten even on failure, and then maps to an empty pointer; playSound and PlayBGM
// return early for such a key.
Audio::Result BaseSoundSystem::loadSound(const std::string& key, const std::string& path, unsigned mode) {
    SoundPtr sound;
    const Audio::Result result = mSystem.createSound(path, mode, sound);
    CheckResult(result);
    // The sound replaced here lives on while a channel still plays it.
    mSounds[key] = std::move(sound);
    return result;
}

// A null handle from the audio system is passed back as is. A null group puts the channel straight
// under the master.
AudioChannel BaseSoundSystem::start(const SoundPtr& sound, float volume, Audio::AudioGroup* group) {
    AudioChannel channel = mSystem.playSound(sound, nullptr, true);
    if (!channel) return channel;
    channel.setVolume(volume);
    channel.setChannelGroup(group);
    channel.setPaused(false);
    return channel;
}

void BaseSoundSystem::playSound(const std::string& name, float volume, bool isSFX, bool noRestart,
                                bool isDialogue) {
    const SoundPtr& sound = mSounds[name];
    if (!sound) return;
    if (noRestart) {
        // Only the effect table is asked, whatever group this play is for.
        auto it = mSFXChannels.find(name);
        if (it != mSFXChannels.end() && it->second && it->second.isPlaying()) return;
    }
    // isSFX wins over isDialogue; with neither set the play goes to the music group.
    Audio::AudioGroup* group = isSFX ? mSFXGroup : isDialogue ? mDIALGroup : mBGMGroup;
    ChannelTable& table = isSFX ? mSFXChannels : isDialogue ? mDIALChannels : mBGMChannels;
    AudioChannel channel = start(sound, volume, group);
    // Only the newest channel per name is kept, so an earlier play of the same name goes on
    // sounding but stopSound can no longer reach it.
    if (channel) table[name] = channel;
}

// The name is recorded even when no such sound is loaded, so the next PlayBGM or Free stops by
// that name.
void BaseSoundSystem::PlayBGM(const std::string& name) {
    if (!mCurrentBGM.empty()) stopSound(mCurrentBGM);
    mCurrentBGM = name;
    const SoundPtr& sound = mSounds[name];
    if (!sound) return;
    // Whether the music repeats is the sound's own loop flag.
    if (AudioChannel channel = start(sound, 1.0f, mBGMGroup)) mBGMChannels[name] = channel;
}

void BaseSoundSystem::stopSound(const std::string& name) {
    for (ChannelTable* table : {&mBGMChannels, &mDIALChannels, &mSFXChannels}) {
        auto it = table->find(name);
        if (it != table->end() && it->second) it->second.stop();
    }
    // mLoopStopped is set only when a loop channel existed under this name.
    auto it = mLoopChannels.find(name);
    if (it != mLoopChannels.end() && it->second) {
        it->second.stop();
        mLoopStopped = true;
    }
}

// Channels are stopped but their entries stay; stopping a handle whose voice has already ended
// does nothing.
void BaseSoundSystem::StopAllSounds() {
    for (ChannelTable* table : {&mSFXChannels, &mBGMChannels, &mDIALChannels, &mLoopChannels})
        for (auto& [name, channel] : *table) channel.stop();
    if (!mLoopChannels.empty()) mLoopStopped = true;
}

// Stopping the music group retires every voice assigned to it, including ones no table still
// holds. Effects still playing keep their entries, the rest are erased, and dialogue and loop
// channels are left untouched.
void BaseSoundSystem::ClearChannels() {
    if (mBGMGroup) mBGMGroup->stop();
    for (auto& [name, channel] : mBGMChannels) channel.stop();
    mBGMChannels.clear();
    for (auto it = mSFXChannels.begin(); it != mSFXChannels.end();) {
        if (it->second && it->second.isPlaying()) {
            ++it;
            continue;
        }
        it->second.stop();
        it = mSFXChannels.erase(it);
    }
}

// The name is taken out of every entity's Sound list even when no such sound is loaded. After
// that, channels under the name are stopped and erased from all four tables before the sound
// itself is released and dropped from mSounds.
void BaseSoundSystem::RemoveSound(const std::string& name) {
    for (Entity e : mEntitySet)
        std::erase_if(ECS.getComponent<Sound>(e).mSoundList,
                      [&name](const auto& entry) { return entry.second.mName == name; });
    auto found = mSounds.find(name);
    if (found == mSounds.end()) return;
    for (ChannelTable* table : {&mSFXChannels, &mDIALChannels, &mBGMChannels, &mLoopChannels}) {
        auto it = table->find(name);
        if (it == table->end()) continue;
        it->second.stop();
        table->erase(it);
    }
    if (found->second) found->second->release();
    mSounds.erase(found);
}

// Only channels this call paused are recorded, so a channel the game had paused itself stays
// paused after ResumeAll. A dead handle reads as not paused: its name is recorded, but the pause
// has no effect on it.
void BaseSoundSystem::PauseAll() {
    for (ChannelTable* table : {&mSFXChannels, &mBGMChannels, &mDIALChannels}) {
        for (auto& [name, channel] : *table) {
            if (channel.getPaused()) continue;
            mPausedNames.insert(name);
            channel.setPaused(true);
        }
    }
}

// A recorded name is resumed in all three tables, so a channel of the same name in another table
// is resumed as well.
void BaseSoundSystem::ResumeAll() {
    for (const std::string& name : mPausedNames) {
        for (ChannelTable* table : {&mSFXChannels, &mBGMChannels, &mDIALChannels}) {
            auto it = table->find(name);
            if (it != table->end()) it->second.setPaused(false);
        }
    }
    mPausedNames.clear();
}

// Example: value 0.8 gives the master group 0.8 × 0.75 = 0.6.
void BaseSoundSystem::MasterVolume(float value) {
    mMasterVolume = Audio::sanitizeVolume(value) * mMasterScale;
    mSystem.getMasterChannelGroup()->setVolume(mMasterVolume);
}

void BaseSoundSystem::fadeSoundIn(float target, float seconds) {
    target = Audio::sanitizeVolume(target);
    // Example: target 0.8 over 2 s climbs 0.4 per second from 0. Each step goes through
    // MasterVolume, so the master group itself rises from 0 to 0.6.
    const float rate = seconds > 0.0f ? target / seconds : 0.0f;
    mFadeTarget = target;
    if (!(rate > 0.0f) || !std::isfinite(rate)) {
        // Nothing to fade towards (or no time to fade in): arrive at once.
        mFadeVolume = target;
        mFadeRate = 0.0f;
        mFading = false;
        MasterVolume(target);
        return;
    }
    mFadeVolume = 0.0f;
    mFadeRate = rate;
    mFading = true;
}

void BaseSoundSystem::fadeSoundOut(float seconds) {
    // The master group's volume already holds the 0.75 factor; the fade then
    // applies it once more, as the fade-in does.
    mFadeVolume = mSystem.getMasterChannelGroup()->getVolume();
    mFadeTarget = 0.0f;
    // Example: a master group at 0.6 over 3 s falls 0.2 per second. After 1 s the fade volume is
    // 0.4, and MasterVolume puts the group at 0.3.
    const float rate = seconds > 0.0f ? -mFadeVolume / seconds : 0.0f;
    if (!(rate < 0.0f) || !std::isfinite(rate)) {
        // Already silent or no time given: a fade of rate 0 would never end.
        mFadeVolume = 0.0f;
        mFadeRate = 0.0f;
        mFading = false;
        MasterVolume(0.0f);
        return;
    }
    mFadeRate = rate;
    mFading = true;
}

void BaseSoundSystem::Update() {
    if (mFading) {
        mFadeVolume += static_cast<float>(mHooks.deltaTime()) * mFadeRate;
        // Clamping at the target stops a long frame from overshooting it, which also lets the test
        // below end the fade exactly.
        mFadeVolume = mFadeRate > 0.0f ? std::min(mFadeVolume, mFadeTarget) : std::max(mFadeVolume, mFadeTarget);
        MasterVolume(mFadeVolume);
        if ((mFadeRate > 0.0f && mFadeVolume >= mFadeTarget) || (mFadeRate < 0.0f && mFadeTarget >= mFadeVolume))
            mFading = false;
    }
    // The countdown runs only while a voice is waiting with a positive delay; a delay of 0 never
    // fires from here.
    if (mVoiceWaiting && mVoiceDelay > 0.0f) {
        mVoiceDelay -= static_cast<float>(mHooks.deltaTime());
        if (mVoiceDelay <= 0.0f) {
            mVoiceWaiting = false;
            playNextDialogueSound();
        }
    }
    // The audio system frees ended voices before updateEntities asks for new plays in the same
    // frame.
    mSystem.update();
    updateEntities();
}

// mIsPlaying is a request for this frame only and is cleared after each pass; an entry not
// requested has its timer reset. A looping entry's timer grows by g_dt and plays again only when
// it wraps. Example: loop time 1.0 with frames of 0.4 s requested each frame gives 0.4, 0.8, then
// 1.2, which wraps to 0 and plays. A non-looping entry's timer stays 0, so it plays on every frame
// it is requested.
void BaseSoundSystem::updateEntities() {
    for (Entity e : mEntitySet) {
        for (auto& [trigger, entry] : ECS.getComponent<Sound>(e).mSoundList) {
            if (!entry.mIsPlaying) {
                entry.mLoopTimer = 0.0f;
                continue;
            }
            if (entry.mIsLooping) {
                entry.mLoopTimer += static_cast<float>(g_dt);
                auto it = mSFXChannels.find(entry.mName);
                if (it != mSFXChannels.end()) it->second.setVolume(entry.mVolume);
                if (entry.mLoopTimer > entry.mLoopTime) entry.mLoopTimer = 0.0f;
            }
            if (entry.mLoopTimer == 0.0f) playSound(entry.mName, entry.mVolume, true, entry.mPlayOnce, false);
            entry.mIsPlaying = false;
        }
    }
}

// Channels are cleared before the groups are released, and the output is closed last.
void BaseSoundSystem::Shutdown() {
    ClearChannels();
    if (mSFXGroup) mSFXGroup->release();
    if (mBGMGroup) mBGMGroup->release();
    mSystem.close();
}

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
