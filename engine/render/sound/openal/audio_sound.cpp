/*
 * Sends a sound's destruction and release on to its owning system while the owner pointer is set,
 * and derives its length as frames over sample rate.
 */
#include "render/sound/openal/audio_sound.h"

#include "render/sound/openal/audio_system.h"

namespace Audio {

AudioSound::AudioSound(AudioSystem* owner, std::string path, unsigned mode)
    : mOwner(owner), mPath(std::move(path)), mMode(mode) {}

AudioSound::~AudioSound() {
    if (mOwner) mOwner->forgetSound(this);
}

double AudioSound::lengthSeconds() const {
    return mSampleRate > 0 ? static_cast<double>(mFrames) / mSampleRate : 0.0;
}

void AudioSound::release() {
    if (mOwner) mOwner->releaseSound(this);
}

}  // namespace Audio
