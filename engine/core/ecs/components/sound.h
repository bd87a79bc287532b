#pragma once

#include <map>
#include <string>

#include "core/api/export.h"

// One sound an entity can play, under a trigger name of its Sound list.
struct OMBRELUNE_API SoundEntry {
    // Name of the sound asset.
    std::string mName;
    // Play request: set by a play-sound message, cleared by a stop-sound
    // message and by the sound system once it has served the request.
    bool mIsPlaying = false;
    bool mIsLooping = false;
    // Do not restart the sound while it still plays.
    bool mPlayOnce = false;
    // Repeat period in seconds and the time gathered towards it.
    float mLoopTime = 0.0f;
    float mLoopTimer = 0.0f;
    float mVolume = 0.0f;
};

// The sounds of an entity (component type id 6), by trigger name.
struct OMBRELUNE_API Sound {
    std::map<std::string, SoundEntry> mSoundList;
};
