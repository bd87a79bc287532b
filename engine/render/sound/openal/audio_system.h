#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "render/sound/openal/audio_channel.h"
#include "render/sound/openal/audio_group.h"
#include "render/sound/openal/audio_sound.h"
#include "render/sound/openal/audio_types.h"

namespace Audio {

// Volumes are linear gains; a negative, infinite or non-numeric one counts as 0.
inline float sanitizeVolume(float volume) { return std::isfinite(volume) && volume > 0.0f ? volume : 0.0f; }

struct AudioOptions {
    int maxVoices = 64;
    // Skip the sound card and play on the silent device (tests, servers).
    bool silentOnly = false;
    // Seconds on any steady time line; drives the silent device's playback.
    // Empty: the steady clock.
    std::function<double()> clock;
    int silentSampleRate = 44100;
};

enum class DeviceKind { None, Output, Silent };

// The output device, its voices, sounds and channel groups. Main thread only.
// A sound card is tried first; without one a silent device takes its place
// whose playback time follows the clock at each update, so sounds still end
// and everything else behaves the same. Sound never stops the caller: with no
// device at all every operation does nothing.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens a device and makes the voices; logs once which device plays.
    // False only when no device at all could be opened.
    bool init(const AudioOptions& options = {});
    // Stops everything, frees every buffer and closes the device. Handles,
    // sounds and groups stay safe to call; they do nothing from then on.
    void close();
    bool isOpen() const { return mContext != nullptr; }
    DeviceKind deviceKind() const { return mKind; }
    const std::string& deviceName() const { return mDeviceName; }

    // Decodes a WAV file into a new sound. On failure logs one error line
    // naming the file and leaves `out` empty.
    Result createSound(const std::string& path, unsigned mode, SoundPtr& out);

    // Starts the sound on a free voice (the oldest voice is taken when all are
    // busy). A null group means the master group. Returns a null handle when
    // nothing could start.
    AudioChannel playSound(const SoundPtr& sound, AudioGroup* group = nullptr, bool paused = false);

    AudioGroup* createChannelGroup(const std::string& name);
    // The group every channel and group ends in. Never null.
    AudioGroup* getMasterChannelGroup() { return mGroups.front().get(); }

    // Advances the silent device to the clock and frees voices whose sound ended.
    void update();

    int maxVoices() const { return static_cast<int>(mVoices.size()); }
    // Voices playing or paused, after freeing those whose sound ended.
    int activeVoices();
    // Sounds whose buffers still exist.
    std::size_t liveSounds() const { return mSounds.size(); }

private:
    friend class AudioChannel;
    friend class AudioGroup;
    friend class AudioSound;

    struct Voice {
        unsigned int source = 0;
        std::uint32_t generation = 1;
        bool active = false;
        bool paused = false;
        float volume = 1.0f;
        AudioGroup* group = nullptr;  // null: straight under the master group
        SoundPtr sound;
        std::uint64_t serial = 0;  // start order, for taking the oldest
    };

    void makeCurrent() const;
    bool openOutputDevice();
    bool openSilentDevice(int sampleRate);
    void renderSilent();
    Voice* liveVoice(const AudioChannel& channel);
    bool refresh(Voice& voice);  // false when the voice ended and was freed
    void retire(Voice& voice);
    void sweep();
    float gainOf(const Voice& voice);
    void applyGain(Voice& voice);
    void refreshGains();
    void stopGroup(AudioGroup* group);
    void releaseGroup(AudioGroup* group);
    void forgetSound(AudioSound* sound);
    void releaseSound(AudioSound* sound);

    bool channelIsPlaying(const AudioChannel& channel);
    bool channelPaused(const AudioChannel& channel);
    void channelSetPaused(const AudioChannel& channel, bool paused);
    void channelSetVolume(const AudioChannel& channel, float volume);
    float channelVolume(const AudioChannel& channel);
    float channelEffectiveVolume(const AudioChannel& channel);
    void channelStop(const AudioChannel& channel);
    void channelSetGroup(const AudioChannel& channel, AudioGroup* group);
    AudioGroup* channelGroup(const AudioChannel& channel);

    // The output library's device and context, kept opaque here.
    void* mDevice = nullptr;
    void* mContext = nullptr;
    DeviceKind mKind = DeviceKind::None;
    std::string mDeviceName;
    void* mRenderSamples = nullptr;  // the loopback extension's render call
    std::function<double()> mClock;
    double mLastRender = 0.0;
    double mPendingFrames = 0.0;
    int mSampleRate = 0;
    std::vector<float> mScratch;

    std::vector<Voice> mVoices;
    std::uint64_t mNextSerial = 0;
    std::vector<std::unique_ptr<AudioGroup>> mGroups;  // [0] is the master group
    std::unordered_set<AudioSound*> mSounds;
};

}  // namespace Audio
