#pragma once

#include <cstdint>

#include "render/sound/openal/audio_types.h"

namespace Audio {

// A handle to one playing sound. It names a voice slot and the generation of
// the play it was given for: once that play ended, was stopped or its voice
// was taken by a newer play, the handle answers isPlaying false, ignores every
// setter and never reaches the newer play in the same slot. A default handle
// names nothing (false in a boolean test). Copying a handle is free.
class AudioChannel {
public:
    AudioChannel() = default;

    // True when the handle was given for a play, whether or not it still runs.
    explicit operator bool() const { return mSystem != nullptr; }

    // True while the sound plays, paused or not.
    bool isPlaying() const;
    bool getPaused() const;
    void setPaused(bool paused);
    // Linear gain; below 0 (or not a finite number) is taken as 0.
    void setVolume(float volume);
    float getVolume() const;
    // The gain the output receives: channel × group × master; 0 once ended.
    float effectiveVolume() const;
    void stop();
    // Null moves the channel straight under the master group.
    void setChannelGroup(AudioGroup* group);
    AudioGroup* getChannelGroup() const;

    bool operator==(const AudioChannel& other) const = default;

private:
    friend class AudioSystem;
    AudioChannel(AudioSystem* system, std::uint32_t slot, std::uint32_t generation)
        : mSystem(system), mSlot(slot), mGeneration(generation) {}

    AudioSystem* mSystem = nullptr;
    std::uint32_t mSlot = 0;
    std::uint32_t mGeneration = 0;
};

}  // namespace Audio
