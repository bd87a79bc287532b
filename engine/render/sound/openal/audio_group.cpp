/*
 * Passes group volume, stop and release on to the owning AudioSystem; each call does nothing once
 * the group is released, and release also leaves the master group alone.
 */
#include "render/sound/openal/audio_group.h"

#include "render/sound/openal/audio_system.h"

namespace Audio {

AudioGroup::AudioGroup(AudioSystem* system, std::string name, bool master)
    : mSystem(system), mName(std::move(name)), mMaster(master) {}

void AudioGroup::setVolume(float volume) {
    if (mReleased) return;
    mVolume = sanitizeVolume(volume);
    mSystem->refreshGains();
}

void AudioGroup::stop() {
    if (!mReleased) mSystem->stopGroup(this);
}

void AudioGroup::release() {
    if (!mReleased && !mMaster) mSystem->releaseGroup(this);
}

}  // namespace Audio
