#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "render/sound/openal/audio_types.h"

namespace Audio {

// One decoded sound held in an output buffer. Made only by
// AudioSystem::createSound and shared through SoundPtr; the buffer goes when
// the last owner lets go (a playing channel is one) or at release().
class AudioSound : public std::enable_shared_from_this<AudioSound> {
public:
    ~AudioSound();
    AudioSound(const AudioSound&) = delete;
    AudioSound& operator=(const AudioSound&) = delete;

    // The creation flags (ModeFlags) after defaults were filled in.
    unsigned getMode() const { return mMode; }
    bool isLooping() const { return (mMode & ModeLoopNormal) != 0; }
    const std::string& path() const { return mPath; }
    double lengthSeconds() const;
    int channels() const { return mChannels; }
    int sampleRate() const { return mSampleRate; }

    // Stops every channel playing this sound and frees its buffer at once.
    // Later plays of it start nothing.
    void release();
    bool isReleased() const { return mBuffer == 0; }

private:
    friend class AudioSystem;
    AudioSound(AudioSystem* owner, std::string path, unsigned mode);

    AudioSystem* mOwner;  // null once the system has closed
    std::string mPath;
    unsigned mMode;
    unsigned int mBuffer = 0;
    int mChannels = 0;
    int mSampleRate = 0;
    std::int64_t mFrames = 0;
};

}  // namespace Audio
