/*
 * Turns clip recipes into 16-bit samples, and songs into the layers such recipes are made of.
 * Render sizes a float mix buffer, RenderLayer adds the repeats of each layer into it, and the
 * finished sum is scaled and converted to integers. SongToLayers does no audio work: it reads the
 * step text and appends one layer per note, or one or two per drum hit, with a length in seconds
 * that fits the clip around them. No state outlives a call; the noise depends only on the clip's
 * seed, the layer's position and the repeat.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace content::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// xorshift32: our own noise, the same everywhere.
struct Noise {
    uint32_t state;
    // Xorshift maps zero to zero, so a zero seed would yield -1 forever. From any other state it
    // never reaches zero.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// The phase counts cycles, not radians, and only its fraction matters. Noise ignores it and draws
// one value per call, so sweeps and vibrato do not change a noise layer.
float Oscillator(Wave wave, double phase, float duty, Noise& noise) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Square: return p < duty ? 1.0f : -1.0f;
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
        case Wave::Noise: return noise.Next();
    }
    return 0.0f;
}

float Envelope(const Layer& l, float t) {
    float level;
    if (l.attack > 0.0f && t < l.attack) {
        level = t / l.attack;
    } else if (l.decay > 0.0f && t < l.attack + l.decay) {
        level = 1.0f + (l.sustain - 1.0f) * (t - l.attack) / l.decay;
    } else {
        level = l.sustain;
    }
    const float left = l.length - t;
    // The release multiplies whichever stage is running, so it also fades a layer too short to
    // finish its attack or decay. With release 0.02 and 0.01 s left, the level is halved.
    if (l.release > 0.0f && left < l.release) level *= std::max(0.0f, left / l.release);
    return level;
}

// A rate nudged to a whole number of cycles over the loop (at least one).
float WholeCycles(float hz, float loopSeconds) {
    // Zero comes back unchanged, or a vibrato that is switched off would be raised to one cycle
    // per loop. Otherwise 440.3 Hz over 2 s is 880.6 cycles, rounded to 881, giving 440.5 Hz.
    if (hz <= 0.0f || loopSeconds <= 0.0f) return hz;
    return std::max(1.0f, std::round(hz * loopSeconds)) / loopSeconds;
}

void RenderLayer(const Layer& base, const ClipRecipe& clip, int rate, int64_t frames, uint32_t seed,
                 std::vector<float>& mix) {
    for (int r = 0; r < std::max(1, base.repeat); ++r) {
        // Each repeat starts from a fresh copy, so transposition and delay are computed from r and
        // do not build up.
        Layer l = base;
        const float transpose = std::pow(2.0f, l.stepSemitones * static_cast<float>(r) / 12.0f);
        l.from *= transpose;
        l.to *= transpose;
        l.start += l.every * static_cast<float>(r);
        if (clip.loop) {
            // Only a steady tone that fills the loop is retuned. A shorter one keeps its exact
            // pitch, since its wrapped tail carries its own phase across the seam.
            const bool covers = l.start <= 0.0f && l.length >= clip.seconds;
            if (covers && l.from == l.to) l.from = l.to = WholeCycles(l.from, clip.seconds);
            l.vibratoHz = WholeCycles(l.vibratoHz, clip.seconds);
            l.tremoloHz = WholeCycles(l.tremoloHz, clip.seconds);
        }
        Noise noise(seed * 2654435761u + static_cast<uint32_t>(r) * 40503u + 1u);
        const int64_t first = static_cast<int64_t>(std::llround(static_cast<double>(l.start) * rate));
        const int64_t count = static_cast<int64_t>(std::llround(static_cast<double>(l.length) * rate));
        // The exponential sweep as a per-sample ratio, so a steady tone costs no exp per sample.
        const double sweep = (l.from > 0.0f && l.to > 0.0f && count > 1)
                                 ? std::exp(std::log(static_cast<double>(l.to) / l.from) / static_cast<double>(count - 1))
                                 : 1.0;
        // The one-pole coefficient: 1000 Hz at 22050 samples a second gives about 0.25, and a
        // higher cutoff brings it nearer 1, where the filter follows its input.
        const float filterA = 1.0f - std::exp(static_cast<float>(-kTwoPi) * l.cutoff / static_cast<float>(rate));
        double phase = 0.0;
        // Multiplied by the same ratio after each sample, so it reaches l.to on the last one. A
        // sweep from 150 to 40 Hz passes about 77 Hz halfway, not 95.
        double sweptHz = l.from;
        float low = 0.0f;
        for (int64_t i = 0; i < count; ++i, sweptHz *= sweep) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            double hz = sweptHz;
            if (l.vibratoHz > 0.0f && l.vibratoSemitones != 0.0f) {
                hz *= std::pow(2.0, l.vibratoSemitones / 12.0 * std::sin(kTwoPi * l.vibratoHz * t));
            }
            float v = Oscillator(l.wave, phase, l.duty, noise);
            // Adding up the phase keeps the wave continuous while the pitch moves; computing it as
            // hz times t would make it jump.
            phase += hz / rate;
            if (l.filter != Filter::None) {
                low += filterA * (v - low);
                v = l.filter == Filter::LowPass ? low : v - low;
            }
            float amp = l.gain * Envelope(l, t);
            if (l.tremoloHz > 0.0f && l.tremoloDepth > 0.0f) {
                amp *= 1.0f - l.tremoloDepth * 0.5f * (1.0f - std::cos(static_cast<float>(kTwoPi) * l.tremoloHz * t));
            }
            int64_t at = first + i;
            if (at >= frames) {
                // A one-shot clip drops everything past its end, while a loop adds it back at the
                // start, going round more than once if the layer is that long.
                if (!clip.loop || frames == 0) break;
                at %= frames;
            }
            // With a negative start the early samples are skipped, but phase, filter and envelope
            // have still advanced.
            if (at >= 0) mix[static_cast<size_t>(at)] += v * amp;
        }
    }
}

}  // namespace

int64_t FrameCount(const ClipRecipe& recipe, int sampleRate) {
    // At least one frame, even for zero seconds, so the buffer is never empty.
    return std::max<int64_t>(1, static_cast<int64_t>(std::llround(static_cast<double>(recipe.seconds) * sampleRate)));
}

std::vector<int16_t> Render(const ClipRecipe& recipe, int sampleRate) {
    const int64_t frames = FrameCount(recipe, sampleRate);
    std::vector<float> mix(static_cast<size_t>(frames), 0.0f);
    uint32_t layerSeed = recipe.seed;
    // Layers get seed + 1, seed + 2 and so on, so inserting or reordering layers changes the noise
    // of those that move.
    for (const Layer& l : recipe.layers) RenderLayer(l, recipe, sampleRate, frames, ++layerSeed, mix);

    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    // A peak of 1.5 gives 0.6 for the whole clip, keeping the balance between layers; a peak of
    // 0.9 or less is left alone.
    const float scale = peak > 0.9f ? 0.9f / peak : 1.0f;
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale, -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
}

// ----- Songs ----------------------------------------------------------------------------------

bool NoteFrequency(const std::string& note, float& hz) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return false;
    int semitone = kSemitone[note[0] - 'A'];
    size_t at = 1;
    if (note[at] == '#') {
        ++semitone;
        ++at;
    } else if (note[at] == 'b') {
        --semitone;
        ++at;
    }
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') return false;
    // C4 is 60 and A4 is 69. An accidental may cross the octave: Cb4 is 60 - 1 = 59, the same as
    // B3.
    const int midi = 12 * (note[at] - '0' + 1) + semitone;
    hz = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    return true;
}

namespace {

std::vector<std::string> Steps(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        if (token != "|") out.push_back(token);
    }
    return out;
}

// Overwrites the voice's envelope, and its wave and filter by drum, but keeps fields such as
// tremolo and repeat. Each decay ends before its length does, so with sustain 0 the hit is silent
// before it is cut.
void AddDrum(Drum drum, const Layer& voice, float start, float accent, std::vector<Layer>& out) {
    Layer l = voice;
    l.start = start;
    l.gain = std::min(1.0f, voice.gain * accent);
    l.attack = 0.001f;
    l.sustain = 0.0f;
    l.release = 0.01f;
    switch (drum) {
        case Drum::Kick:
            l.wave = Wave::Sine;
            l.from = 150.0f;
            l.to = 40.0f;
            l.length = 0.28f;
            l.decay = 0.26f;
            l.filter = Filter::None;
            out.push_back(l);
            break;
        case Drum::Snare: {
            l.wave = Wave::Noise;
            l.length = 0.18f;
            l.decay = 0.16f;
            l.filter = Filter::HighPass;
            l.cutoff = 1200.0f;
            out.push_back(l);
            Layer body = l;
            body.wave = Wave::Triangle;
            body.from = 200.0f;
            body.to = 160.0f;
            body.length = 0.1f;
            body.decay = 0.09f;
            body.gain = l.gain * 0.6f;
            body.filter = Filter::None;
            out.push_back(body);
            break;
        }
        case Drum::Hat:
            l.wave = Wave::Noise;
            l.length = 0.05f;
            l.decay = 0.045f;
            l.filter = Filter::HighPass;
            l.cutoff = 6000.0f;
            out.push_back(l);
            break;
        case Drum::None: break;
    }
}

}  // namespace

// Needs bpm and stepsPerBeat above zero, as both are divisors. Layers are appended to out, and
// those added before a bad step stay there on failure.
bool SongToLayers(const Song& song, std::vector<Layer>& out, float& seconds, std::string& error) {
    // At 120 bpm with 2 steps per beat, a step lasts 0.25 s.
    const float step = 60.0f / song.bpm / static_cast<float>(song.stepsPerBeat);
    std::vector<std::vector<std::string>> tracks;
    size_t longest = 0;
    for (const Track& t : song.tracks) {
        tracks.push_back(Steps(t.steps));
        longest = std::max(longest, tracks.back().size());
    }
    seconds = step * static_cast<float>(longest);
    for (size_t ti = 0; ti < song.tracks.size(); ++ti) {
        const Track& track = song.tracks[ti];
        const auto& steps = tracks[ti];
        if (steps.empty()) continue;
        // Notes sounding now, as indices into out, so a "-" can lengthen them.
        std::vector<size_t> held;
        for (size_t i = 0; i < longest; ++i) {
            const std::string& s = steps[i % steps.size()];
            const float start = step * static_cast<float>(i);
            auto bad = [&](const std::string& why) {
                error = "tracks[" + std::to_string(ti) + "].steps: step " + std::to_string(i % steps.size() + 1) +
                        " '" + s + "' " + why;
                return false;
            };
            if (s == ".") {
                held.clear();
                continue;
            }
            if (track.drum != Drum::None) {
                if (s != "x" && s != "X") return bad("is not a drum hit (x, X or .)");
                AddDrum(track.drum, track.voice, start, s == "X" ? 1.4f : 1.0f, out);
                continue;
            }
            if (s == "-") {
                // Also true where a short track starts over, so a hold cannot reach back across
                // the repeat.
                if (i % steps.size() == 0) return bad("holds a note before any is played");
                // All notes of a chord grow together: "C4+E4 - -" gives two layers of three steps
                // each. After a rest held is empty and nothing grows.
                for (size_t at : held) out[at].length += step;
                continue;
            }
            held.clear();
            std::istringstream chord(s);
            for (std::string note; std::getline(chord, note, '+');) {
                float hz = 0.0f;
                if (!NoteFrequency(note, hz)) return bad("is not a note such as C4, F#3 or Bb2");
                Layer l = track.voice;
                l.from = l.to = hz;
                l.start = start;
                l.length = step;
                // Taken before the push, so it is the new layer's index. An index stays valid when
                // out reallocates; a pointer would not.
                held.push_back(out.size());
                out.push_back(l);
            }
        }
    }
    return true;
}

}  // namespace content::synth
