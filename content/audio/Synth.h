#pragma once
// A small deterministic synthesizer: clips are sums of layers (a tone or noise with a pitch
// sweep, an envelope, vibrato, tremolo and a one-pole filter), and songs are step sequences of
// notes and drums that turn into layers.
//
// Design decisions:
// - The same recipe gives the same samples on every machine: the noise is our own generator
//   seeded per clip and layer, and nothing draws from the game's random generator (clips are
//   made lazily, and a draw there would change a seeded round).
// - A looping clip wraps every tail past its end back to its start, and its steady tones,
//   vibratos and tremolos are nudged to a whole number of cycles per loop, so the seam is
//   inaudible.
// - The sum is scaled down only when it would clip, so recipes keep their own loudness.

#include <cstdint>
#include <string>
#include <vector>

namespace content::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Filter { None, LowPass, HighPass };

struct Layer {
    Wave wave = Wave::Sine;
    float from = 440.0f;  // Hz at the layer's start
    float to = 440.0f;    // Hz at its end; the sweep is exponential
    float start = 0.0f;   // seconds into the clip
    float length = 0.1f;  // seconds
    float gain = 0.5f;    // 0..1
    // Envelope in seconds (sustain is a level): the release ends with the layer.
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
    float duty = 0.5f;           // share of a square wave's cycle that is high
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f;  // 0..1
    Filter filter = Filter::None;
    float cutoff = 1000.0f;  // Hz
    // The layer sounds `repeat` times, `every` seconds apart, each time `stepSemitones` higher.
    int repeat = 1;
    float every = 0.0f;
    float stepSemitones = 0.0f;

    // Seconds from the clip's start to the end of the last repeat.
    float end() const { return start + length + static_cast<float>(repeat - 1) * every; }
};

struct ClipRecipe {
    float seconds = 0.0f;  // the clip's length
    bool loop = false;     // made to loop seamlessly
    std::vector<Layer> layers;
    uint32_t seed = 1;
};

int64_t FrameCount(const ClipRecipe& recipe, int sampleRate);
// Mono 16-bit PCM of FrameCount frames.
std::vector<int16_t> Render(const ClipRecipe& recipe, int sampleRate);

// ----- Songs ----------------------------------------------------------------------------------

enum class Drum { None, Kick, Snare, Hat };

// One instrument of a song: a layer template whose pitch, start and length come from the steps.
struct Track {
    Layer voice;
    Drum drum = Drum::None;
    // Whitespace-separated steps: a note ("C4", "F#3", "Bb2") or a chord ("C4+E4+G4"), "-" to
    // hold the previous step's notes one step longer, "." for a rest; drum tracks use "x" (a hit),
    // "X" (an accented hit) and ".". "|" marks bars and is skipped. A track shorter than the song
    // repeats.
    std::string steps;
};

struct Song {
    float bpm = 120.0f;
    int stepsPerBeat = 2;
    std::vector<Track> tracks;
};

// Frequency of a note name ("A4" = 440 Hz); false when it is not one.
bool NoteFrequency(const std::string& note, float& hz);
// The song as layers; seconds gets its length (the longest track's steps). False, with error
// naming the step, when a step cannot be read.
bool SongToLayers(const Song& song, std::vector<Layer>& out, float& seconds, std::string& error);

}  // namespace content::synth
