// The synthesizer: pitch, sweeps, envelopes, repeats, loop seams and songs.
#include <gtest/gtest.h>

#include <cmath>

#include "content/audio/Synth.h"

using namespace content::synth;

namespace {

// Renders small recipes at 8000 samples a second and measures the samples that come back. One
// wraps a layer into a clip, Render turns it into 16-bit samples, and Cycles and Level read pitch
// and loudness from a stretch given in seconds, which kRate turns into sample indices. The last
// two tests render nothing: they check how note names become frequencies and how song tracks
// become layers with start times and lengths.
constexpr int kRate = 8000;

// Upward zero crossings between two times: the number of cycles of a clean tone.
int Cycles(const std::vector<int16_t>& pcm, float from, float to) {
    int n = 0;
    // Starts one sample late because each step looks back at the sample before it. Silence adds
    // nothing, since a crossing needs a sample below zero first.
    for (size_t i = size_t(from * kRate) + 1; i < size_t(to * kRate) && i < pcm.size(); ++i) {
        n += pcm[i - 1] < 0 && pcm[i] >= 0;
    }
    return n;
}

// Root mean square between two times, with full scale as 1, so a full-scale sine reads about 0.71.
// A stretch without samples reads 0.
float Level(const std::vector<int16_t>& pcm, float from, float to) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = size_t(from * kRate); i < size_t(to * kRate) && i < pcm.size(); ++i, ++n) sum += double(pcm[i]) * pcm[i];
    return n ? float(std::sqrt(sum / n) / 32768.0) : 0.0f;
}

// Sets the clip length outright, so it can differ from the layer's end: a longer clip ends in
// silence and a shorter one cuts or wraps the layer.
ClipRecipe One(Layer l, float seconds) {
    ClipRecipe c;
    c.seconds = seconds;
    c.layers = {l};
    return c;
}

TEST(SynthTest, TonesSweepsAndRepeatsLandAtTheirPitchAndTime) {
    Layer tone;
    tone.from = tone.to = 500;
    tone.length = 1.0f;
    auto pcm = Render(One(tone, 1.0f), kRate);
    ASSERT_EQ(pcm.size(), size_t(kRate));
    EXPECT_NEAR(Cycles(pcm, 0, 1), 500, 2);

    Layer sweep = tone;
    sweep.from = 200;
    sweep.to = 800;
    pcm = Render(One(sweep, 1.0f), kRate);
    EXPECT_NEAR(Cycles(pcm, 0.0f, 0.1f), 21, 3);  // about 200 Hz at the start
    EXPECT_NEAR(Cycles(pcm, 0.9f, 1.0f), 76, 4);  // about 800 Hz at the end

    // Three beeps of 0.1 s start at 0, 0.3 and 0.6 s. Twelve semitones double the pitch each time,
    // giving 400, 800 and 1600 Hz, hence 40, 80 and 160 cycles. The silent stretches are measured
    // 0.02 s clear of the beeps.
    Layer beeps = tone;
    beeps.from = beeps.to = 400;
    beeps.length = 0.1f;
    beeps.repeat = 3;
    beeps.every = 0.3f;
    beeps.stepSemitones = 12;
    pcm = Render(One(beeps, 1.0f), kRate);
    EXPECT_NEAR(Cycles(pcm, 0.0f, 0.1f), 40, 2);
    EXPECT_LT(Level(pcm, 0.12f, 0.28f), 1e-4);
    EXPECT_NEAR(Cycles(pcm, 0.3f, 0.4f), 80, 2);   // an octave up
    EXPECT_NEAR(Cycles(pcm, 0.6f, 0.7f), 160, 3);  // two octaves up
    EXPECT_LT(Level(pcm, 0.72f, 1.0f), 1e-4);
}

TEST(SynthTest, EnvelopeRisesDecaysToItsSustainAndReleasesAtTheEnd) {
    Layer l;
    l.from = l.to = 1000;
    l.length = 1.0f;
    l.gain = 0.5f;
    l.attack = 0.1f;
    l.decay = 0.2f;
    l.sustain = 0.5f;
    l.release = 0.2f;
    auto pcm = Render(One(l, 1.0f), kRate);
    const float full = 0.5f / std::sqrt(2.0f);  // a sine's level at gain 0.5
    EXPECT_LT(Level(pcm, 0.0f, 0.02f), 0.2f * full);
    // The attack peaks at 0.1 s, the decay reaches half level at 0.3 s, and the release starts at
    // 0.8 s, so the next window holds the sustain alone.
    EXPECT_NEAR(Level(pcm, 0.09f, 0.11f), full, 0.1f * full);
    EXPECT_NEAR(Level(pcm, 0.4f, 0.8f), 0.5f * full, 0.05f * full);
    EXPECT_LT(Level(pcm, 0.98f, 1.0f), 0.1f * full);
}

TEST(SynthTest, LoudSumsAreScaledBelowClippingAndQuietOnesKeepTheirLevel) {
    Layer l;
    l.from = l.to = 300;
    l.length = 0.5f;
    l.gain = 1.0f;
    ClipRecipe loud = One(l, 0.5f);
    // Three identical layers at gain 1 add up to about three times full scale, which must come
    // back scaled to a peak near 0.9, about 29490.
    loud.layers.push_back(l);
    loud.layers.push_back(l);
    int peak = 0;
    for (int16_t s : Render(loud, kRate)) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LE(peak, int(0.9f * 32767) + 1);
    EXPECT_GT(peak, int(0.85f * 32767));

    l.gain = 0.2f;
    peak = 0;
    for (int16_t s : Render(One(l, 0.5f), kRate)) peak = std::max(peak, std::abs(int(s)));
    EXPECT_NEAR(peak, 0.2f * 32767, 0.01f * 32767);
}

TEST(SynthTest, LoopingClipsJoinWithoutASeamAndWrapTheirTails) {
    Layer hum;
    hum.from = hum.to = 441.3f;  // not a whole number of cycles in a second
    hum.length = 1.0f;
    // Without attack and release there is no fade to silence at the ends, which would hide a jump
    // at the seam.
    hum.attack = hum.release = 0.0f;
    ClipRecipe clip = One(hum, 1.0f);
    clip.loop = true;
    auto pcm = Render(clip, kRate);
    // The step across the seam is no bigger than any other step of the tone.
    int steepest = 0;
    for (size_t i = 1; i < pcm.size(); ++i) steepest = std::max(steepest, std::abs(pcm[i] - pcm[i - 1]));
    EXPECT_LE(std::abs(pcm.front() - pcm.back()), steepest);

    Layer tail;
    tail.from = tail.to = 500;
    tail.start = 0.8f;
    tail.length = 0.4f;  // runs 0.2 s past the end
    ClipRecipe wrapped = One(tail, 1.0f);
    wrapped.loop = true;
    pcm = Render(wrapped, kRate);
    EXPECT_GT(Level(pcm, 0.0f, 0.15f), 0.1f) << "the tail comes round to the start";
    EXPECT_LT(Level(pcm, 0.25f, 0.75f), 1e-4);
    // The same layer from 0.8 to 1.2 s, now without looping, must leave the start silent.
    wrapped.loop = false;
    EXPECT_LT(Level(Render(wrapped, kRate), 0.0f, 0.15f), 1e-4) << "a one-shot cuts it";
}

TEST(SynthTest, NoiseIsTheSameOnEveryRenderAndDiffersBySeed) {
    Layer n;
    n.wave = Wave::Noise;
    n.length = 0.2f;
    ClipRecipe a = One(n, 0.2f);
    EXPECT_EQ(Render(a, kRate), Render(a, kRate));
    ClipRecipe b = a;
    b.seed = 7;
    EXPECT_NE(Render(a, kRate), Render(b, kRate));
    EXPECT_GT(Level(Render(a, kRate), 0.05f, 0.15f), 0.1f);
}

TEST(SynthTest, NoteNames) {
    struct Case {
        const char* note;
        float hz;
    };
    for (Case c : {Case{"A4", 440.0f}, Case{"A3", 220.0f}, Case{"C4", 261.63f}, Case{"F#3", 185.0f}, Case{"Bb2", 116.54f},
                   Case{"C0", 16.35f}}) {
        float hz = 0;
        ASSERT_TRUE(NoteFrequency(c.note, hz)) << c.note;
        EXPECT_NEAR(hz, c.hz, 0.01f) << c.note;
    }
    // Each breaks one rule: a letter past G, a missing octave, an octave above the range, a
    // lower-case letter, a second digit or a negative octave.
    for (const char* bad : {"", "H4", "A", "A9", "C#", "c4", "A44", "Ab-1"}) {
        float hz = 0;
        EXPECT_FALSE(NoteFrequency(bad, hz)) << bad;
    }
}

TEST(SynthTest, SongStepsBecomeNotesChordsHoldsRestsAndDrums) {
    Song song;
    song.bpm = 120;
    song.stepsPerBeat = 2;  // 0.25 s a step
    Track lead;
    lead.steps = "C4 - | . E4+G4 -";
    Track beat;
    beat.drum = Drum::Kick;
    beat.steps = "x .";  // repeats to the song's length
    song.tracks = {lead, beat};
    std::vector<Layer> layers;
    float seconds = 0;
    std::string error;
    ASSERT_TRUE(SongToLayers(song, layers, seconds, error)) << error;
    // Five steps of 0.25 s: C4, its hold, a rest, the chord and its hold. The bar line takes no
    // time.
    EXPECT_FLOAT_EQ(seconds, 1.25f);
    ASSERT_EQ(layers.size(), 6u);  // C4, E4, G4, and kicks at 0, 0.5, 1.0
    EXPECT_NEAR(layers[0].from, 261.63f, 0.01f);
    EXPECT_FLOAT_EQ(layers[0].length, 0.5f);
    EXPECT_FLOAT_EQ(layers[1].start, 0.75f);
    EXPECT_FLOAT_EQ(layers[1].length, 0.5f);
    EXPECT_FLOAT_EQ(layers[2].start, 0.75f);
    EXPECT_FLOAT_EQ(layers[2].length, 0.5f);
    // The lead's three layers come first, then the drum's. Its two-step pattern hits on steps 0, 2
    // and 4 and stops with the lead.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(layers[3 + i].start, 0.5f * i);

    struct Bad {
        const char* steps;
        Drum drum;
        const char* error;
    };
    // Steps are counted from 1 in the messages, while tracks are counted from 0.
    for (Bad b : {Bad{"C4 H4", Drum::None, "tracks[0].steps: step 2 'H4' is not a note such as C4, F#3 or Bb2"},
                  Bad{"- C4", Drum::None, "tracks[0].steps: step 1 '-' holds a note before any is played"},
                  Bad{"x C4", Drum::Hat, "tracks[0].steps: step 2 'C4' is not a drum hit (x, X or .)"}}) {
        Song s;
        Track t;
        t.steps = b.steps;
        t.drum = b.drum;
        s.tracks = {t};
        std::vector<Layer> out;
        std::string why;
        EXPECT_FALSE(SongToLayers(s, out, seconds, why));
        EXPECT_EQ(why, b.error);
    }
}

}  // namespace
