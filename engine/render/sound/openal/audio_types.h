#pragma once

#include <memory>

// The engine's own small audio layer: sounds decoded from WAV files, played on
// a fixed number of voices through OpenAL Soft, mixed into named channel
// groups under one master group.
namespace Audio {

// Outcome of an audio-layer operation that can fail.
enum class Result {
    Ok,
    NoDevice,      // the layer has no open output device
    FileNotFound,  // the file cannot be opened
    NotWav,        // the file is not a RIFF/WAVE file
    Malformed,     // the WAVE structure is broken or its data cannot be decoded
    Truncated,     // the file ends before the data its header announces
    Empty,         // the file holds no sample frames
    Unsupported,   // a WAV the layer cannot play (channel count, size)
    Failed,        // the output library refused the data
};

// A short English text for a result, for log lines.
const char* resultText(Result result);

// Creation flags of a sound; one of each pair is meant, combined with |.
enum ModeFlags : unsigned {
    ModeLoopOff = 0x1,     // play once
    ModeLoopNormal = 0x2,  // repeat from the start until stopped
    ModeStream = 0x4,      // long music: may be streamed (decoded whole here)
    ModeSample = 0x8,      // short effect, kept in memory
};

class AudioSound;
class AudioGroup;
class AudioChannel;
class AudioSystem;

// Sounds are shared: a channel keeps the sound it plays alive, so replacing a
// sound in a table never cuts a channel still playing the old one.
using SoundPtr = std::shared_ptr<AudioSound>;

}  // namespace Audio
