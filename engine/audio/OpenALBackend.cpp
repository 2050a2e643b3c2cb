// The sound device through OpenAL Soft. The audio system resolves distance and mixing itself,
// so every source is listener-relative with OpenAL's own attenuation switched off; OpenAL only
// pans and mixes.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Far below OpenAL Soft's own limit of 256; a round never needs more at once.
constexpr size_t kMaxVoices = 96;

// Owns the device and context it is given. A voice id is an index into _voices, whose entries stay
// until destruction, so ids remain valid; released ids wait in _free and are handed out before a
// new OpenAL source is made. Buffers are cached per clip in _buffers, and the clip pointer held by
// a voice keeps its buffer from being refilled while attached.
class OpenALBackend final : public AudioBackend {
public:
    OpenALBackend(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {}

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources
    // go first. The context must be current for these calls, then is unset before it is destroyed,
    // and the device closes last.
    ~OpenALBackend() override {
        alcMakeContextCurrent(_context);
        for (Voice& v : _voices) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
        }
        for (Buffer& b : _buffers) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    std::string_view name() const override { return "openal"; }
    bool isDevice() const override { return true; }

    int AcquireVoice() override {
        if (!_free.empty()) {
            int v = _free.back();
            _free.pop_back();
            return v;
        }
        if (_voices.size() >= kMaxVoices) return -1;
        // Clears an older error, so the check below reports on alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return -1;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        _voices.push_back({source, nullptr});
        return static_cast<int>(_voices.size()) - 1;
    }

    void ReleaseVoice(int voice) override {
        if (!Valid(voice)) return;
        Voice& v = _voices[static_cast<size_t>(voice)];
        alSourceStop(v.source);
        // Detach before dropping the clip: once the clip expires, BufferFor may refill this
        // buffer, which OpenAL rejects while it is attached.
        alSourcei(v.source, AL_BUFFER, 0);
        v.clip.reset();
        // Release an id once per acquire; listed twice, it would go to two sources. AudioSystem
        // sets _voice to -1 afterwards for this reason.
        _free.push_back(voice);
    }

    void Start(int voice, const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
               const VoiceParams& params) override {
        if (!Valid(voice) || !clip) return;
        Voice& v = _voices[static_cast<size_t>(voice)];
        // OpenAL does not allow changing the buffer of a playing or paused source, so a restart
        // stops it first.
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        v.clip = clip;
        ALuint buffer = BufferFor(clip);
        // The voice stays acquired but silent, for example with an empty clip; the audio system
        // still counts its time.
        if (!buffer) return;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        Apply(v.source, params);
        alSourcef(v.source, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
        alSourcePlay(v.source);
    }

    void Pause(int voice) override {
        if (Valid(voice)) alSourcePause(_voices[static_cast<size_t>(voice)].source);
    }

    void Resume(int voice) override {
        if (!Valid(voice)) return;
        ALuint s = _voices[static_cast<size_t>(voice)].source;
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // Playing a stopped source would start it from the beginning, for example when the device
        // reached the clip's end just before the pause.
        if (state == AL_PAUSED) alSourcePlay(s);
    }

    void Update(int voice, const VoiceParams& params) override {
        if (Valid(voice)) Apply(_voices[static_cast<size_t>(voice)].source, params);
    }

private:
    struct Voice {
        ALuint source;
        std::shared_ptr<const AudioClip> clip;
    };
    struct Buffer {
        // Weak, so the cache does not keep clips alive; expiry marks the buffer as reusable.
        std::weak_ptr<const AudioClip> clip;
        const AudioClip* key;
        ALuint buffer;
    };

    bool Valid(int voice) const { return voice >= 0 && static_cast<size_t>(voice) < _voices.size(); }

    static void Apply(ALuint s, const VoiceParams& p) {
        // OpenAL rejects negative gains.
        alSourcef(s, AL_GAIN, std::max(0.0f, p.gain));
        alSourcef(s, AL_PITCH, p.pitch);
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        // Our z is forward, OpenAL's listener looks down -z.
        alSource3f(s, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
    }

    // Uploads a clip once; buffers of clips nobody holds any more are reused for new ones.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        for (Buffer& b : _buffers) {
            // The address alone is not enough: a new clip may be allocated where a dead one was,
            // so the entry must also be unexpired.
            if (b.key == clip.get() && !b.clip.expired()) return b.buffer;
        }
        // A lazily made clip generates its samples here, on its first start.
        const std::vector<int16_t>& pcm = clip->data();
        if (pcm.empty()) return 0;
        ALuint buffer = 0;
        Buffer* slot = nullptr;
        // Takes the first buffer whose clip is gone, so _buffers grows only when all cached clips
        // are still held.
        for (Buffer& b : _buffers) {
            if (b.clip.expired()) {
                slot = &b;
                break;
            }
        }
        alGetError();
        if (slot) {
            buffer = slot->buffer;
        } else {
            alGenBuffers(1, &buffer);
            if (alGetError() != AL_NO_ERROR) return 0;
        }
        ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            // Only a newly made buffer is deleted. A reused one still belongs to its slot, whose
            // clip stays expired, so a later upload can take it.
            if (!slot) alDeleteBuffers(1, &buffer);
            return 0;
        }
        if (slot) {
            slot->clip = clip;
            slot->key = clip.get();
        } else {
            _buffers.push_back({clip, clip.get(), buffer});
        }
        return buffer;
    }

    ALCdevice* _device;
    ALCcontext* _context;
    std::vector<Voice> _voices;
    std::vector<int> _free;
    std::vector<Buffer> _buffers;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateOpenALBackend(std::string* error, const std::string& deviceName) {
    // Null asks OpenAL for the default device.
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        if (error) *error = deviceName.empty() ? "no output device" : "no output device named " + deviceName;
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        // A context has to be destroyed before its device is closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (error) *error = "no context on the output device";
        return nullptr;
    }
    // Acts on the current context, so it comes after alcMakeContextCurrent.
    alDistanceModel(AL_NONE);
    return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace engine
