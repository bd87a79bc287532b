// The dialogue voice babble and the timed loop of the sound system.
#include <algorithm>
#include <cmath>

#include "render/sound/sound_system.h"

using Audio::AudioChannel;
using Audio::SoundPtr;

namespace {

constexpr const char* kPause = "pause";
constexpr float kPickSeconds = 0.13f;    // one voice sound per 0.13 s of line
constexpr float kPauseSeconds = 0.05f;   // wait of a "pause" token
constexpr float kSoundSeconds = 0.08f;   // wait after a voice sound
constexpr float kVoiceVolume = 0.5f;
constexpr float kShortLineSeconds = 0.25f;
// Bounds the queue for absurd lengths: 10000 picks is over 20 minutes.
constexpr float kMaxPicks = 10000.0f;

}  // namespace

void BaseSoundSystem::playDialogueInit(const std::string& soundA, const std::string& soundB, int kind) {
    const float length = kind == 1 ? 0.275f : kind == 2 ? 2.675f : 0.0f;
    mVoiceQueue.clear();
    fillVoiceQueue(soundA, soundB, length);
}

void BaseSoundSystem::playDialogue(const std::string& soundA, const std::string& soundB, float seconds) {
    mVoiceQueue.clear();
    if (seconds < kShortLineSeconds) {
        mVoiceQueue.push_back(soundA);
        playNextDialogueSound();
        return;
    }
    fillVoiceQueue(soundA, soundB, seconds);
}

void BaseSoundSystem::fillVoiceQueue(const std::string& soundA, const std::string& soundB, float seconds) {
    const float picks = seconds / kPickSeconds;  // single precision, as the timing was tuned
    const int n = picks >= 0.0f ? static_cast<int>(std::min(picks, kMaxPicks)) : 0;  // NaN gives none
    auto pick = [&] { return (mHooks.random() % 2 != 0) ? soundB : soundA; };
    for (int i = 0; i < n; ++i) {
        mVoiceQueue.push_back(pick());
        mVoiceQueue.push_back(kPause);
    }
    if (!mVoiceQueue.empty() && mVoiceQueue.back() == kPause) {
        // Begin with a pause and end with a sound.
        mVoiceQueue.pop_front();
        mVoiceQueue.push_back(pick());
    }
    if (!mVoiceQueue.empty()) playNextDialogueSound();
}

void BaseSoundSystem::playNextDialogueSound() {
    if (mVoiceQueue.empty()) return;
    const std::string token = std::move(mVoiceQueue.front());
    mVoiceQueue.pop_front();
    if (token == kPause) {
        mVoiceDelay = kPauseSeconds;
        mVoiceWaiting = true;
        return;
    }
    const SoundPtr& sound = mSounds[token];
    if (sound) {
        // A voice sound already playing as an effect is skipped.
        auto it = mSFXChannels.find(token);
        const bool playingAsEffect = it != mSFXChannels.end() && it->second && it->second.isPlaying();
        if (!playingAsEffect) {
            if (AudioChannel channel = start(sound, kVoiceVolume, mDIALGroup)) mDIALChannels[token] = channel;
        }
    }
    mVoiceDelay = kSoundSeconds;
    mVoiceWaiting = true;
}

void BaseSoundSystem::stopDialogueSounds() {
    for (auto& [name, channel] : mDIALChannels)
        if (name.find("dial") != std::string::npos) channel.stop();
    mVoiceQueue.clear();
}

void BaseSoundSystem::playSoundLoop(const std::string& name, float volume, float seconds) {
    if (mLoopStarted) stopSoundLoop(name);
    mLoopStopped = false;
    mLoopStarted = true;
    mLoopVolume = volume;
    // Whole seconds only; a value beyond any sensible period is held there.
    const double whole = std::isfinite(seconds) ? std::trunc(static_cast<double>(seconds)) : 0.0;
    mLoopInterval = static_cast<std::int64_t>(std::clamp(whole, -1e12, 1e12)) * 1000;
    mLoopName = name;
    mLoopLastTime = mHooks.now();
    playLoopSound();
}

void BaseSoundSystem::playLoopSound() {
    const SoundPtr& sound = mSounds[mLoopName];
    if (!sound) return;
    AudioChannel channel = start(sound, mLoopVolume, nullptr);
    if (channel && mLoopChannels.find(mLoopName) == mLoopChannels.end()) mLoopChannels[mLoopName] = channel;
}

void BaseSoundSystem::debugSoundUpdate() {
    if (mLoopStopped) return;
    const auto now = mHooks.now();
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(now - mLoopLastTime).count();
    if (passed < mLoopInterval) return;
    playLoopSound();
    mLoopLastTime = now;
}

void BaseSoundSystem::stopSoundLoop(const std::string& name) {
    auto it = mLoopChannels.find(name);
    if (it == mLoopChannels.end() || !it->second) return;
    it->second.stop();
    mLoopChannels.erase(it);
    if (name == mLoopName) mLoopStopped = true;
}
