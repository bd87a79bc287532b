// Voices, channel handles and group effects of the audio system.
#include <AL/al.h>
#include <AL/alc.h>

#include "render/sound/openal/audio_system.h"

namespace Audio {

// Resolves a handle to its voice only while that same play is still going. The handle must come
// from this system, the device must be open, the slot must exist, and the voice's generation must
// equal the one stamped in the handle; each check turns away a different stale handle. The context
// is made current before any source query. refresh can still retire a voice whose source has
// stopped, so a sound that ended is reported dead here without waiting for update().
AudioSystem::Voice* AudioSystem::liveVoice(const AudioChannel& channel) {
    if (channel.mSystem != this || !isOpen() || channel.mSlot >= mVoices.size()) return nullptr;
    Voice& voice = mVoices[channel.mSlot];
    if (!voice.active || voice.generation != channel.mGeneration) return nullptr;
    makeCurrent();
    return refresh(voice) ? &voice : nullptr;
}

// Only AL_STOPPED frees the voice; a playing or paused source, or one left in its initial state by
// a play begun paused, keeps it.
bool AudioSystem::refresh(Voice& voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return true;
    retire(voice);
    return false;
}

void AudioSystem::retire(Voice& voice) {
    // Rewinding leaves the source in its initial state, so a later play that
    // starts paused is not taken for one that has already ended.
    alSourceRewind(voice.source);
    // The buffer is detached before the voice lets go of its sound, so the buffer can be deleted
    // if that was the last owner; OpenAL refuses to delete a buffer still attached to a source.
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.active = false;
    voice.paused = false;
    voice.group = nullptr;
    ++voice.generation;  // every handle of this play goes dead
    SoundPtr last = std::move(voice.sound);
    // `last` may be the final owner: the buffer is freed here, now detached.
}

// refresh's result is not needed here, only its side effect of retiring voices whose source has
// stopped.
void AudioSystem::sweep() {
    for (Voice& voice : mVoices)
        if (voice.active) refresh(voice);
}

// The gain is the product of three linear volumes. Example: voice 0.8 in a group at 0.5 under a
// master at 0.75 gives 0.8 × 0.5 × 0.75 = 0.3. With no group the middle factor is 1, so only the
// master applies.
float AudioSystem::gainOf(const Voice& voice) {
    const float group = voice.group ? voice.group->mVolume : 1.0f;
    return voice.volume * group * getMasterChannelGroup()->mVolume;
}

void AudioSystem::applyGain(Voice& voice) { alSourcef(voice.source, AL_GAIN, gainOf(voice)); }

// Recomputes every active voice's gain, so a change to any group's volume reaches voices that are
// already playing.
void AudioSystem::refreshGains() {
    if (!isOpen()) return;
    makeCurrent();
    for (Voice& voice : mVoices)
        if (voice.active) applyGain(voice);
}

// Every voice ends in the master group, so stopping the master retires all active voices; any
// other group retires only the voices assigned directly to it.
void AudioSystem::stopGroup(AudioGroup* group) {
    if (!isOpen()) return;
    makeCurrent();
    for (Voice& voice : mVoices)
        if (voice.active && (group->mMaster || voice.group == group)) retire(voice);
}

// The released flag is set first, even with no device, so channelSetGroup refuses this group from
// then on. Its voices move straight under the master group and lose the group's volume factor in
// their gain.
void AudioSystem::releaseGroup(AudioGroup* group) {
    group->mReleased = true;
    if (!isOpen()) return;
    makeCurrent();
    for (Voice& voice : mVoices) {
        if (voice.active && voice.group == group) {
            voice.group = nullptr;
            applyGain(voice);
        }
    }
}

// The sound leaves the live set and has its buffer and owner cleared whether or not the device is
// open; the AL delete happens only while a context exists to take it.
void AudioSystem::forgetSound(AudioSound* sound) {
    mSounds.erase(sound);
    if (sound->mBuffer && isOpen()) {
        makeCurrent();
        alDeleteBuffers(1, &sound->mBuffer);
    }
    sound->mBuffer = 0;
    sound->mOwner = nullptr;
}

void AudioSystem::releaseSound(AudioSound* sound) {
    // `keep` holds the sound while retire drops the voices' references, so `sound` stays valid
    // through forgetSound.
    SoundPtr keep = sound->weak_from_this().lock();  // outlive the voices' references
    if (isOpen()) {
        makeCurrent();
        for (Voice& voice : mVoices)
            if (voice.active && voice.sound.get() == sound) retire(voice);
    }
    forgetSound(sound);
}

bool AudioSystem::channelIsPlaying(const AudioChannel& channel) { return liveVoice(channel) != nullptr; }

bool AudioSystem::channelPaused(const AudioChannel& channel) {
    Voice* voice = liveVoice(channel);
    return voice && voice->paused;
}

void AudioSystem::channelSetPaused(const AudioChannel& channel, bool paused) {
    Voice* voice = liveVoice(channel);
    // Returning when the state already matches means an AL call is made only on a real change.
    if (!voice || voice->paused == paused) return;
    voice->paused = paused;
    if (paused)
        alSourcePause(voice->source);
    else
        alSourcePlay(voice->source);  // resumes where it paused, or starts one begun paused
}

void AudioSystem::channelSetVolume(const AudioChannel& channel, float volume) {
    if (Voice* voice = liveVoice(channel)) {
        // The stored volume is sanitised first, so a negative or non-finite request plays the
        // voice at 0.
        voice->volume = sanitizeVolume(volume);
        applyGain(*voice);
    }
}

float AudioSystem::channelVolume(const AudioChannel& channel) {
    Voice* voice = liveVoice(channel);
    return voice ? voice->volume : 0.0f;
}

// Returns the product from gainOf (voice × group × master), not the voice's own volume; a dead
// handle reads 0.
float AudioSystem::channelEffectiveVolume(const AudioChannel& channel) {
    Voice* voice = liveVoice(channel);
    return voice ? gainOf(*voice) : 0.0f;
}

void AudioSystem::channelStop(const AudioChannel& channel) {
    if (Voice* voice = liveVoice(channel)) retire(*voice);
}

void AudioSystem::channelSetGroup(const AudioChannel& channel, AudioGroup* group) {
    if (Voice* voice = liveVoice(channel)) {
        // Anything unusable, including the master group itself, is stored as null, which means
        // straight under the master. This keeps the master volume from being counted twice in
        // gainOf.
        const bool usable = group && group->mSystem == this && !group->mReleased && !group->mMaster;
        voice->group = usable ? group : nullptr;
        applyGain(*voice);
    }
}

// A live channel never reports a null group, because null is shown as the master group; null comes
// back only for a dead handle.
AudioGroup* AudioSystem::channelGroup(const AudioChannel& channel) {
    Voice* voice = liveVoice(channel);
    if (!voice) return nullptr;
    return voice->group ? voice->group : getMasterChannelGroup();
}

// The handle forwards to the system that gave it; a null handle does nothing.
bool AudioChannel::isPlaying() const { return mSystem && mSystem->channelIsPlaying(*this); }
bool AudioChannel::getPaused() const { return mSystem && mSystem->channelPaused(*this); }
void AudioChannel::setPaused(bool paused) {
    if (mSystem) mSystem->channelSetPaused(*this, paused);
}
void AudioChannel::setVolume(float volume) {
    if (mSystem) mSystem->channelSetVolume(*this, volume);
}
float AudioChannel::getVolume() const { return mSystem ? mSystem->channelVolume(*this) : 0.0f; }
float AudioChannel::effectiveVolume() const { return mSystem ? mSystem->channelEffectiveVolume(*this) : 0.0f; }
// Stopping a dead or stale handle does nothing, because liveVoice returns null for it.
void AudioChannel::stop() {
    if (mSystem) mSystem->channelStop(*this);
}
void AudioChannel::setChannelGroup(AudioGroup* group) {
    if (mSystem) mSystem->channelSetGroup(*this, group);
}
AudioGroup* AudioChannel::getChannelGroup() const { return mSystem ? mSystem->channelGroup(*this) : nullptr; }

}  // namespace Audio
