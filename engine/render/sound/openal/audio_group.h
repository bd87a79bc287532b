#pragma once

#include <string>

#include "render/sound/openal/audio_types.h"

namespace Audio {

// A named channel group under the master group. Its volume scales every
// channel in it; stopping it stops them all. Owned by its AudioSystem: the
// pointer stays valid as long as the system object lives, and every call on a
// released group (or one of a closed system) does nothing.
class AudioGroup {
public:
    AudioGroup(const AudioGroup&) = delete;
    AudioGroup& operator=(const AudioGroup&) = delete;

    const std::string& name() const { return mName; }
    bool isMaster() const { return mMaster; }
    bool isReleased() const { return mReleased; }

    // Linear gain; below 0 (or not a finite number) is taken as 0.
    void setVolume(float volume);
    float getVolume() const { return mVolume; }

    // Stops every channel in the group.
    void stop();

    // Moves the group's channels to the master group and retires the group.
    // The master group is released only with the system.
    void release();

private:
    friend class AudioSystem;
    AudioGroup(AudioSystem* system, std::string name, bool master);

    AudioSystem* mSystem;
    std::string mName;
    bool mMaster;
    float mVolume = 1.0f;
    bool mReleased = false;
};

}  // namespace Audio
