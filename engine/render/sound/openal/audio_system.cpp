/*
 * Plays sound through OpenAL. init opens a real output device or, failing that, a loopback device
 * rendered into a scratch buffer as a silent device, then makes a fixed pool of sources called
 * voices. createSound decodes a WAV file into one buffer per sound, and playSound puts it on a
 * free voice or takes the voice with the lowest serial, returning a handle of slot and generation.
 * update must be called regularly: on the silent device it renders the frames the clock says have
 * passed, then it calls sweep. close frees voices, buffers, context and device, and marks every
 * group released.
 */
#include "render/sound/openal/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>

#include "core/log/logger.h"
#include "render/sound/openal/wav_decoder.h"

namespace Audio {

namespace {

// The default clock, in seconds on the steady clock; its origin is arbitrary, so only differences
// between readings are used.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Longest stretch the silent device catches up in one update; a longer stall
// (a debugger break) is skipped rather than rendered.
constexpr double kMaxCatchUpSeconds = 10.0;
// Frames rendered per call on the silent device; the scratch buffer holds this many stereo float
// frames, 2048 floats.
constexpr int kRenderChunkFrames = 1024;

}  // namespace

const char* resultText(Result result) {
    switch (result) {
        case Result::Ok: return "ok";
        case Result::NoDevice: return "no audio device";
        case Result::FileNotFound: return "file not found";
        case Result::NotWav: return "not a WAV file";
        case Result::Malformed: return "malformed WAV file";
        case Result::Truncated: return "truncated WAV file";
        case Result::Empty: return "empty sound file";
        case Result::Unsupported: return "unsupported WAV file";
        case Result::Failed: return "audio output error";
    }
    // Reached only for a value outside the listed enumerators.
    return "unknown";
}

AudioSystem::AudioSystem() {
    // The master group is made first and stays at the front of mGroups; createChannelGroup reads
    // its released flag to tell that the system has closed.
    mGroups.push_back(std::unique_ptr<AudioGroup>(new AudioGroup(this, "Master", true)));
}

AudioSystem::~AudioSystem() { close(); }

namespace {
ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }
}  // namespace

void AudioSystem::makeCurrent() const {
    // The switch is skipped when this context is already current.
    if (mContext && alcGetCurrentContext() != mContext) alcMakeContextCurrent(ctx(mContext));
}

bool AudioSystem::openOutputDevice() {
    // Null asks for the default output device.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return false;
    }
    mDevice = device;
    mContext = context;
    mKind = DeviceKind::Output;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    mDeviceName = name ? name : "default device";
    return true;
}

bool AudioSystem::openSilentDevice(int sampleRate) {
    // Without the loopback extension there is no silent device, and init fails when no output
    // device opens either.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !render) return false;
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return false;
    // Stereo float frames at the chosen rate, two floats per frame, which is how the scratch
    // buffer is sized.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return false;
    }
    mDevice = device;
    mContext = context;
    mKind = DeviceKind::Silent;
    mDeviceName = "silent device";
    mRenderSamples = reinterpret_cast<void*>(render);
    mSampleRate = sampleRate;
    mScratch.assign(static_cast<std::size_t>(kRenderChunkFrames) * 2, 0.0f);
    return true;
}

bool AudioSystem::init(const AudioOptions& options) {
    // A second init on an open system changes nothing, not even the clock.
    if (isOpen()) return true;
    mClock = options.clock ? options.clock : std::function<double()>(steadySeconds);
    const int rate = options.silentSampleRate > 0 ? options.silentSampleRate : 44100;
    // silentOnly skips the output device; otherwise the silent device is tried only when the
    // output device fails to open, so with no sound card but loopback support, init still succeeds
    // with mKind Silent.
    if ((options.silentOnly || !openOutputDevice()) && !openSilentDevice(rate)) {
        Logger::getLoggerType()->error("Audio: no sound device could be opened; the game runs without sound");
        return false;
    }
    if (mKind == DeviceKind::Output)
        Logger::getLoggerType()->info("Audio: playing on \"{}\"", mDeviceName);
    else
        Logger::getLoggerType()->info("Audio: no sound device; playing on a silent device");

    makeCurrent();
    alListenerf(AL_GAIN, 1.0f);
    // At least one voice, even when maxVoices is 0 or negative.
    const int voices = std::max(1, options.maxVoices);
    mVoices.assign(static_cast<std::size_t>(voices), Voice{});
    for (Voice& voice : mVoices) {
        // Clears any earlier error so the check below sees only alGenSources.
        alGetError();
        alGenSources(1, &voice.source);
        if (alGetError() != AL_NO_ERROR) {
            voice.source = 0;
            continue;
        }
        // Plain stereo playback: no position, no distance fall-off.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // Drop the voice slots the library refused, so every slot has a source.
    std::erase_if(mVoices, [](const Voice& v) { return v.source == 0; });
    // Starts the render clock now, so the first update renders only the time since init.
    mLastRender = mClock();
    mPendingFrames = 0.0;
    return true;
}

void AudioSystem::close() {
    // Groups are marked released before the early return, so calls on them do nothing even when
    // the system never opened.
    for (auto& group : mGroups) group->mReleased = true;
    if (!mContext) return;
    makeCurrent();
    for (Voice& voice : mVoices) {
        if (voice.active) retire(voice);
        if (voice.source) alDeleteSources(1, &voice.source);
        voice.source = 0;
    }
    for (AudioSound* sound : mSounds) {
        if (sound->mBuffer) alDeleteBuffers(1, &sound->mBuffer);
        sound->mBuffer = 0;
        // Sounds can outlive the system through SoundPtr; clearing mOwner stops their destructor
        // and release from calling back into it.
        sound->mOwner = nullptr;
    }
    mSounds.clear();
    // The context is made non-current before it is destroyed.
    if (alcGetCurrentContext() == mContext) alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx(mContext));
    alcCloseDevice(dev(mDevice));
    mContext = nullptr;
    mDevice = nullptr;
    mKind = DeviceKind::None;
    mRenderSamples = nullptr;
}

Result AudioSystem::createSound(const std::string& path, unsigned mode, SoundPtr& out) {
    // Reset first, so every failure path leaves `out` empty.
    out.reset();
    if (!isOpen()) {
        Logger::getLoggerType()->error("Could not load sound \"{}\": no audio device", path);
        return Result::NoDevice;
    }
    PcmData pcm;
    std::string detail;
    if (Result r = decodeWav(path, pcm, detail); r != Result::Ok) {
        Logger::getLoggerType()->error("Could not load sound \"{}\": {}", path, detail);
        return r;
    }
    // Defaults are filled in: no loop flag means ModeLoopOff, ModeLoopNormal wins when both loop
    // flags are set, and no load flag means ModeSample; ModeLoopOff | ModeLoopNormal becomes
    // ModeLoopNormal alone.
    if (!(mode & (ModeLoopOff | ModeLoopNormal))) mode |= ModeLoopOff;
    if (mode & ModeLoopNormal) mode &= ~static_cast<unsigned>(ModeLoopOff);
    if (!(mode & (ModeStream | ModeSample))) mode |= ModeSample;

    makeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
        // Any channel count other than 1 is sent as 16-bit stereo; the size in bytes is the sample
        // count times 2.
        alBufferData(buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
    }
    // One check covers both a failed alGenBuffers and a refused alBufferData, because alBufferData
    // is skipped when generation failed.
    if (alGetError() != AL_NO_ERROR) {
        if (buffer) alDeleteBuffers(1, &buffer);
        Logger::getLoggerType()->error("Could not load sound \"{}\": the audio output refused the data", path);
        return Result::Failed;
    }
    SoundPtr sound(new AudioSound(this, path, mode));
    sound->mBuffer = buffer;
    sound->mChannels = pcm.channels;
    sound->mSampleRate = pcm.sampleRate;
    sound->mFrames = pcm.frames;
    // mSounds keeps raw pointers so close can free each buffer; the sound's destructor calls
    // forgetSound on its owner.
    mSounds.insert(sound.get());
    out = std::move(sound);
    return Result::Ok;
}

AudioChannel AudioSystem::playSound(const SoundPtr& sound, AudioGroup* group, bool paused) {
    // An empty handle comes back when the system is closed, for a null, foreign or released sound,
    // or when there are no voices.
    if (!isOpen() || !sound || sound->mOwner != this || !sound->mBuffer || mVoices.empty()) return {};
    makeCurrent();
    sweep();
    auto it = std::find_if(mVoices.begin(), mVoices.end(), [](const Voice& v) { return !v.active; });
    if (it == mVoices.end()) {
        // With no free voice, the one with the lowest serial, the oldest play, is retired and
        // taken; serials 4, 9 and 6 give up the voice with 4.
        it = std::min_element(mVoices.begin(), mVoices.end(),
                              [](const Voice& a, const Voice& b) { return a.serial < b.serial; });
        retire(*it);
    }
    Voice& voice = *it;
    voice.active = true;
    voice.paused = paused;
    voice.volume = 1.0f;
    // A null, released, master or foreign group is stored as null, which puts the channel straight
    // under master.
    voice.group = (group && !group->mReleased && !group->mMaster && group->mSystem == this) ? group : nullptr;
    voice.sound = sound;
    // Serials only grow, so this voice is the last to be taken by a later steal.
    voice.serial = ++mNextSerial;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(sound->mBuffer));
    alSourcei(voice.source, AL_LOOPING, sound->isLooping() ? AL_TRUE : AL_FALSE);
    // Restarts from the beginning, since the voice may have held another play.
    alSourcef(voice.source, AL_SEC_OFFSET, 0.0f);
    applyGain(voice);
    if (!paused) alSourcePlay(voice.source);
    return AudioChannel(this, static_cast<std::uint32_t>(it - mVoices.begin()), voice.generation);
}

AudioGroup* AudioSystem::createChannelGroup(const std::string& name) {
    mGroups.push_back(std::unique_ptr<AudioGroup>(new AudioGroup(this, name, false)));
    AudioGroup* group = mGroups.back().get();
    if (mGroups.front()->mReleased) group->mReleased = true;  // made after close: nothing can play in it
    return group;
}

void AudioSystem::update() {
    if (!isOpen()) return;
    makeCurrent();
    // Only the silent device needs rendering here; a real output device plays on its own.
    if (mKind == DeviceKind::Silent) renderSilent();
    sweep();
}

int AudioSystem::activeVoices() {
    if (!isOpen()) return 0;
    makeCurrent();
    sweep();
    return static_cast<int>(std::count_if(mVoices.begin(), mVoices.end(), [](const Voice& v) { return v.active; }));
}

void AudioSystem::renderSilent() {
    const double now = mClock();
    double elapsed = now - mLastRender;
    mLastRender = now;
    // A clock that stood still or ran backwards renders nothing; the negated test also catches
    // NaN.
    if (!(elapsed > 0.0)) return;
    elapsed = std::min(elapsed, kMaxCatchUpSeconds);
    // Fractional frames carry over: at 44100 Hz, 0.01001 s gives 441.441 frames, so 441 are
    // rendered and 0.441 kept for the next update.
    mPendingFrames += elapsed * mSampleRate;
    auto frames = static_cast<long long>(mPendingFrames);
    mPendingFrames -= static_cast<double>(frames);
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(mRenderSamples);
    while (frames > 0) {
        // Chunks of at most kRenderChunkFrames keep the scratch buffer from overflowing; a 10 s
        // catch-up at 44100 Hz is 441000 frames, or 431 calls.
        const int chunk = static_cast<int>(std::min<long long>(frames, kRenderChunkFrames));
        render(dev(mDevice), mScratch.data(), chunk);
        frames -= chunk;
    }
}

}  // namespace Audio
