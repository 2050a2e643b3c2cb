/*
 * Turns a JSON file of sound recipes into an audio collection whose clips are synthesised from
 * layers and songs. Loading reads the text, parses it into checked recipe structs and then builds
 * clips that carry a render function rather than samples. The readers nest as the JSON does
 * (sound, clip, song or layer, voice) and share one error string: the first failure writes the
 * field's full path there, and false travels back up, so one bad field refuses the whole file.
 * With a real output device, a background thread then asks for the samples ahead of use.
 */
#include "content/audio/SoundCollection.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <mutex>
#include <set>
#include <thread>

#include "audio/AudioData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace content {

namespace {

using nlohmann::json;

// Bounds a layer's start and length, a clip's stated seconds and the computed end of all its
// layers.
constexpr float kMaxSeconds = 120.0f;

// Reads one JSON object, naming every field by its path for the error.
class Fields {
public:
    // Keeps references to the object and the error string, so both must outlive this reader.
    // Nested readers are given the same string.
    Fields(const json& obj, std::string path, std::string& error) : _obj(obj), _path(std::move(path)), _error(error) {}

    std::string Path(std::string_view field) const { return _path.empty() ? std::string(field) : _path + "." + std::string(field); }

    // Keeps only the first message, so a later failure can't hide the original cause. It returns
    // false so that a reader can end with return Fail(...).
    bool Fail(std::string_view field, const std::string& why) {
        if (_error.empty()) _error = Path(field) + " " + why;
        return false;
    }

    // Refuses fields not in the list.
    bool Only(std::initializer_list<const char*> known) {
        for (auto it = _obj.begin(); it != _obj.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) return Fail(it.key(), "is not a known field");
        }
        return true;
    }

    const json* Get(const char* field) const {
        auto it = _obj.find(field);
        return it == _obj.end() ? nullptr : &*it;
    }

    // An absent field counts as success and leaves out untouched, so the default already in the
    // struct stands. The other typed readers treat optional fields the same way.
    bool Number(const char* field, float lo, float hi, float& out) {
        const json* v = Get(field);
        if (!v) return true;
        // The float limits widen to double for the comparison. The limit 0.01f is about
        // 0.0099999998 and 0.99f about 0.9900000095, so 0.01 and 0.99 written in the file are both
        // accepted.
        if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < lo || v->get<double>() > hi) {
            return Fail(field, "must be a number from " + Show(lo) + " to " + Show(hi));
        }
        out = static_cast<float>(v->get<double>());
        return true;
    }
    // Above lo (not equal), up to hi.
    bool Positive(const char* field, float hi, float& out) {
        const json* v = Get(field);
        if (!v) return true;
        // Written as a negated comparison so that NaN would fail too, which a plain <= 0 test
        // would let through.
        if (!v->is_number() || !(v->get<double>() > 0.0) || v->get<double>() > hi) {
            return Fail(field, "must be a number above 0 and at most " + Show(hi));
        }
        out = static_cast<float>(v->get<double>());
        return true;
    }
    bool Integer(const char* field, int lo, int hi, int& out) {
        const json* v = Get(field);
        if (!v) return true;
        // The JSON library tells integers from floats by how they are written: 4 passes, 4.0 is
        // refused.
        if (!v->is_number_integer() || v->get<int64_t>() < lo || v->get<int64_t>() > hi) {
            return Fail(field, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        }
        out = static_cast<int>(v->get<int64_t>());
        return true;
    }
    bool Bool(const char* field, bool& out) {
        const json* v = Get(field);
        if (!v) return true;
        if (!v->is_boolean()) return Fail(field, "must be true or false");
        out = v->get<bool>();
        return true;
    }
    bool String(const char* field, bool required, std::string& out) {
        const json* v = Get(field);
        if (!v) return required ? Fail(field, "is missing") : true;
        // Refusing empty text lets callers read a still empty string as "the field was absent".
        if (!v->is_string() || v->get_ref<const std::string&>().empty()) return Fail(field, "must be a non-empty text");
        out = v->get<std::string>();
        return true;
    }
    // A required non-empty array of objects.
    const json* Objects(const char* field) {
        const json* v = Get(field);
        if (!v) {
            Fail(field, "is missing");
            return nullptr;
        }
        if (!v->is_array() || v->empty()) {
            Fail(field, "must be a non-empty list");
            return nullptr;
        }
        // The readers walk each element by key, which the JSON library allows only on objects, so
        // the type is checked here first.
        for (size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_object()) {
                Fail(std::string(field) + "[" + std::to_string(i) + "]", "must be an object");
                return nullptr;
            }
        }
        return v;
    }

private:
    // Formats a limit for an error message without trailing zeros: 0.99 goes from "0.990000" to
    // "0.99", and 120 from "120.000000" to "120." to "120". The decimal point stops the stripping,
    // so the zero of 120 itself survives.
    static std::string Show(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const json& _obj;
    std::string _path;
    std::string& _error;
};

// Fields a layer and a song track share: how a voice sounds.
constexpr std::initializer_list<const char*> kVoiceFields = {
    "wave", "gain", "attack", "decay", "sustain", "release", "duty", "vibratoHz", "vibratoSemitones",
    "tremoloHz", "tremoloDepth", "filter", "cutoff"};

// Fills the sound-shaping part of a layer, for plain layers and song tracks alike. It doesn't look
// for unknown fields, because the two callers allow different extra ones and check that themselves
// beforehand.
bool ReadVoice(Fields& f, float nyquist, synth::Layer& l) {
    std::string wave, filter;
    if (!f.String("wave", false, wave)) return false;
    if (!wave.empty()) {
        if (wave == "sine") l.wave = synth::Wave::Sine;
        else if (wave == "square") l.wave = synth::Wave::Square;
        else if (wave == "triangle") l.wave = synth::Wave::Triangle;
        else if (wave == "saw") l.wave = synth::Wave::Saw;
        else if (wave == "noise") l.wave = synth::Wave::Noise;
        else return f.Fail("wave", "must be one of sine, square, triangle, saw, noise");
    }
    if (!f.String("filter", false, filter)) return false;
    if (!filter.empty()) {
        if (filter == "none") l.filter = synth::Filter::None;
        else if (filter == "lowpass") l.filter = synth::Filter::LowPass;
        else if (filter == "highpass") l.filter = synth::Filter::HighPass;
        else return f.Fail("filter", "must be one of none, lowpass, highpass");
    }
    // The chain stops at the first bad field, so fields before it are already stored in l. Callers
    // drop the half-filled layer on false.
    return f.Number("gain", 0, 1, l.gain) && f.Number("attack", 0, 60, l.attack) && f.Number("decay", 0, 60, l.decay) &&
           f.Number("sustain", 0, 1, l.sustain) && f.Number("release", 0, 60, l.release) &&
           f.Number("duty", 0.01f, 0.99f, l.duty) && f.Number("vibratoHz", 0, 50, l.vibratoHz) &&
           f.Number("vibratoSemitones", -12, 12, l.vibratoSemitones) && f.Number("tremoloHz", 0, 100, l.tremoloHz) &&
           f.Number("tremoloDepth", 0, 1, l.tremoloDepth) && f.Positive("cutoff", nyquist, l.cutoff);
}

// A layer allows the shared voice fields plus its own timing and frequency fields, so the known
// set is merged from both lists.
bool ReadLayer(const json& obj, const std::string& path, float nyquist, synth::Layer& l, std::string& error) {
    Fields f(obj, path, error);
    std::initializer_list<const char*> own = {"from", "to", "start", "length", "repeat", "every", "stepSemitones"};
    std::set<std::string> known(kVoiceFields.begin(), kVoiceFields.end());
    known.insert(own.begin(), own.end());
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (!known.count(it.key())) return f.Fail(it.key(), "is not a known field");
    }
    if (!ReadVoice(f, nyquist, l) || !f.Positive("from", nyquist, l.from)) return false;
    // Must come after "from" is read and before "to": a layer with "from" 440 and no "to" ends at
    // 440 as well, instead of at the struct's default.
    l.to = l.from;
    return f.Positive("to", nyquist, l.to) && f.Number("start", 0, kMaxSeconds, l.start) &&
           f.Positive("length", kMaxSeconds, l.length) && f.Integer("repeat", 1, 64, l.repeat) &&
           f.Number("every", 0, 60, l.every) && f.Number("stepSemitones", -24, 24, l.stepSemitones);
}

// Checks a song's fields and collects its tracks. The step text is only required to be non-empty
// here; its notation is left to SongToLayers, which ReadClip calls next.
bool ReadSong(const json& obj, const std::string& path, float nyquist, synth::Song& song, std::string& error) {
    Fields f(obj, path, error);
    if (!f.Only({"bpm", "stepsPerBeat", "tracks"}) || !f.Number("bpm", 20, 300, song.bpm) ||
        !f.Integer("stepsPerBeat", 1, 8, song.stepsPerBeat)) {
        return false;
    }
    const json* tracks = f.Objects("tracks");
    if (!tracks) return false;
    for (size_t i = 0; i < tracks->size(); ++i) {
        const json& t = (*tracks)[i];
        // Paths grow with the nesting, so an error deep in the file reads like
        // "sounds[0].clips[1].song.tracks[2].steps is missing".
        Fields tf(t, f.Path("tracks[" + std::to_string(i) + "]"), error);
        std::set<std::string> known(kVoiceFields.begin(), kVoiceFields.end());
        known.insert({"drum", "steps"});
        for (auto it = t.begin(); it != t.end(); ++it) {
            if (!known.count(it.key())) return tf.Fail(it.key(), "is not a known field");
        }
        synth::Track track;
        std::string drum;
        if (!ReadVoice(tf, nyquist, track.voice) || !tf.String("drum", false, drum) ||
            !tf.String("steps", true, track.steps)) {
            return false;
        }
        // Without "drum" the track keeps the struct's default for it.
        if (!drum.empty()) {
            if (drum == "kick") track.drum = synth::Drum::Kick;
            else if (drum == "snare") track.drum = synth::Drum::Snare;
            else if (drum == "hat") track.drum = synth::Drum::Hat;
            else return tf.Fail("drum", "must be one of kick, snare, hat");
        }
        song.tracks.push_back(std::move(track));
    }
    return true;
}

// A clip may have a song, layers or both. The song is converted first and the explicit layers are
// added after it, while end tracks the latest finish of either.
bool ReadClip(const json& obj, const std::string& path, float nyquist, synth::ClipRecipe& clip, std::string& error) {
    Fields f(obj, path, error);
    if (!f.Only({"seconds", "loop", "layers", "song"}) || !f.Bool("loop", clip.loop)) return false;
    float end = 0.0f;
    if (f.Get("song")) {
        synth::Song song;
        if (!ReadSong(*f.Get("song"), f.Path("song"), nyquist, song, error)) return false;
        float length = 0.0f;
        std::string why;
        if (!synth::SongToLayers(song, clip.layers, length, why)) {
            // The converter's text is joined on after "song.", so it has to begin with a field
            // name to read as a path.
            if (error.empty()) error = f.Path("song") + "." + why;
            return false;
        }
        end = length;
    }
    // Presence is tested first because Objects reports a missing list as an error, and a clip with
    // only a song is valid.
    if (f.Get("layers")) {
        const json* layers = f.Objects("layers");
        if (!layers) return false;
        for (size_t i = 0; i < layers->size(); ++i) {
            synth::Layer l;
            if (!ReadLayer((*layers)[i], f.Path("layers[" + std::to_string(i) + "]"), nyquist, l, error)) return false;
            end = std::max(end, l.end());
            clip.layers.push_back(l);
        }
    }
    // The message continues the path, giving "sounds[0].clips[0].layers or song must give the clip
    // something to play".
    if (clip.layers.empty()) return f.Fail("layers", "or song must give the clip something to play");
    // The computed end is the default and "seconds" overrides it. A song of 8 seconds with a layer
    // ending at 9.5 gives 9.5, or 8 if the file says "seconds": 8.
    clip.seconds = end;
    if (!f.Positive("seconds", kMaxSeconds, clip.seconds)) return false;
    // Tested on the computed end, so a short "seconds" doesn't excuse layers that run past the
    // limit.
    if (end > kMaxSeconds) return f.Fail("layers", "end after " + std::to_string(int(kMaxSeconds)) + " seconds");
    return true;
}

// Reads the playback settings, then the clips. At least one clip is required, since Objects
// refuses a missing or empty list.
bool ReadSound(const json& obj, const std::string& path, float nyquist, SoundRecipe& sound, std::string& error) {
    Fields f(obj, path, error);
    if (!f.Only({"name", "volume", "pitch", "randomPitch", "music", "clips"}) || !f.String("name", true, sound.name) ||
        !f.Number("volume", 0, 1, sound.volume) || !f.Number("pitch", 0.01f, 3, sound.pitch) ||
        !f.Bool("randomPitch", sound.randomPitch) || !f.Bool("music", sound.isMusic)) {
        return false;
    }
    const json* clips = f.Objects("clips");
    if (!clips) return false;
    for (size_t i = 0; i < clips->size(); ++i) {
        synth::ClipRecipe clip;
        if (!ReadClip((*clips)[i], f.Path("clips[" + std::to_string(i) + "]"), nyquist, clip, error)) return false;
        sound.clips.push_back(std::move(clip));
    }
    return true;
}

// FNV-1a: each clip's noise is seeded by its name, so editing one recipe changes no other clip.
uint32_t SeedOf(std::string_view name) {
    uint32_t h = 2166136261u;
    // The unsigned product wraps modulo 2^32, as the hash intends. The cast keeps bytes above 127
    // from being sign-extended where char is signed, which would change the seed between
    // platforms.
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

}  // namespace

std::optional<SoundRecipes> ParseSoundRecipes(std::string_view text, std::string& error) {
    error.clear();
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // that the next line tests.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SoundRecipes out;
    Fields f(doc, "", error);
    if (!f.Only({"sampleRate", "sounds"}) || !f.Integer("sampleRate", 8000, 48000, out.sampleRate)) return std::nullopt;
    // Half the sample rate is the highest frequency the samples can represent: a rate of 44100
    // allows up to 22050. The rate must therefore be read before any sound.
    const float nyquist = static_cast<float>(out.sampleRate) / 2.0f;
    const json* sounds = f.Objects("sounds");
    if (!sounds) return std::nullopt;
    std::set<std::string> names;
    for (size_t i = 0; i < sounds->size(); ++i) {
        const std::string path = "sounds[" + std::to_string(i) + "]";
        SoundRecipe sound;
        if (!ReadSound((*sounds)[i], path, nyquist, sound, error)) return std::nullopt;
        // Names must be unique because clip names, and through them the noise seeds, are derived
        // from them.
        if (!names.insert(sound.name).second) {
            error = path + ".name '" + sound.name + "' is already used by an earlier sound";
            return std::nullopt;
        }
        out.sounds.push_back(std::move(sound));
    }
    return out;
}

// Copies each sound's settings and makes its clips without rendering them. It checks nothing
// itself and relies on recipes that passed the parser.
std::shared_ptr<AudioDataCollection> BuildAudioCollection(const SoundRecipes& recipes) {
    auto collection = std::make_shared<AudioDataCollection>();
    const int rate = recipes.sampleRate;
    for (const SoundRecipe& sound : recipes.sounds) {
        AudioData data;
        data.AudioName = sound.name;
        data.volume = sound.volume;
        data.pitch = sound.pitch;
        data.randomPitch = sound.randomPitch;
        data.isMusic = sound.isMusic;
        for (size_t i = 0; i < sound.clips.size(); ++i) {
            // The first clip takes the sound's name and later ones count from 2: a sound "horn"
            // with three clips gives "horn", "horn_2" and "horn_3". Renaming a sound or reordering
            // its clips thus changes their seeds.
            std::string name = i == 0 ? sound.name : sound.name + "_" + std::to_string(i + 1);
            synth::ClipRecipe clip = sound.clips[i];
            // The seed must be set before the lambda below copies the clip, and before name is
            // moved away.
            clip.seed = SeedOf(name);
            const int64_t frames = synth::FrameCount(clip, rate);
            // The frame count is worked out now, while the samples wait for the render function.
            // That function owns copies of the recipe and rate, so it can run after recipes is
            // gone.
            data.clips.push_back(std::make_shared<engine::AudioClip>(
                std::move(name), rate, 1, frames, [clip, rate] { return synth::Render(clip, rate); }));
        }
        collection->audioDatas.push_back(std::move(data));
    }
    return collection;
}

// Returns null on failure, with an error that starts with the file's name so the caller can log it
// as it is.
std::shared_ptr<AudioDataCollection> LoadAudioCollection(std::string& error) {
    auto text = engine::Resources::ReadDataFile(kSoundRecipesFile);
    if (!text) {
        error = std::string(kSoundRecipesFile) + ": the file is missing";
        return nullptr;
    }
    std::string why;
    auto recipes = ParseSoundRecipes(*text, why);
    if (!recipes) {
        error = std::string(kSoundRecipesFile) + ": " + why;
        return nullptr;
    }
    return BuildAudioCollection(*recipes);
}

namespace {

// Warm-up threads; joined (after being asked to stop) when the process exits.
struct Warmers {
    // Guards the thread list only; the warm-up work itself runs outside it.
    std::mutex lock;
    // Destroying a jthread requests its stop and joins it. Finished threads stay in the list until
    // then.
    std::vector<std::jthread> threads;
};

Warmers& TheWarmers() {
    static Warmers w;
    return w;
}

}  // namespace

// Starts one thread per call and returns at once. The thread holds its own share of the
// collection, so the clips stay alive even if the caller lets go of them.
void WarmAudioCollection(std::shared_ptr<const AudioDataCollection> collection) {
    if (!collection) return;
    Warmers& w = TheWarmers();
    std::lock_guard<std::mutex> hold(w.lock);
    w.threads.emplace_back([collection = std::move(collection)](std::stop_token stop) {
        // Two passes over the collection, music first and the other sounds after it.
        for (bool music : {true, false}) {
            for (const AudioData& data : collection->audioDatas) {
                if (data.isMusic != music) continue;
                for (const auto& clip : data.clips) {
                    // Checked before each clip, so process exit waits for at most the clip in
                    // progress and not the whole collection.
                    if (stop.stop_requested()) return;
                    if (clip) clip->data();
                }
            }
        }
    });
}

// Registers the loader only; reading and parsing happen when it runs. A bad file is logged and
// yields null, and also quits with code 1 when a world exists to quit.
void RegisterAudioCollection() {
    engine::Resources::RegisterLoader<AudioDataCollection>(AudioDataCollection::kResourcePath, [] {
        std::string error;
        auto collection = LoadAudioCollection(error);
        if (!collection) {
            engine::Log::Error("Cannot use data file " + error);
            if (engine::World::HasCurrent()) engine::Application::Quit(1);
        } else if (engine::AudioSystem::defaultOutput() == engine::AudioOutput::Device) {
            // Only a real device gets the warm-up thread, so runs with another output don't spend
            // time rendering sounds in advance.
            WarmAudioCollection(collection);
        }
        return collection;
    });
}

}  // namespace content
