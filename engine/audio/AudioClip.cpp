/*
 * Holds 16-bit PCM that is either given at construction or generated on the first data() call;
 * both paths end with exactly _frameCount * _channels samples, so length() is right before the
 * samples exist.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

namespace {
int SaneChannels(int c) { return c == 2 ? 2 : 1; }
int SaneFrequency(int f) { return f > 0 ? f : 22050; }
}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)),
      _frequency(SaneFrequency(frequency)),
      _channels(SaneChannels(channels)),
      _frameCount(static_cast<int64_t>(samples.size()) / _channels),
      _data(std::move(samples)) {
    // Drops an incomplete last frame: 5 stereo samples give 2 frames, so 4 stay.
    _data.resize(static_cast<size_t>(_frameCount * _channels));
    // Spends the flag so data() skips its generation step.
    std::call_once(_once, [] {});
    _loaded = true;
}

AudioClip::AudioClip(std::string name, int frequency, int channels, int64_t frameCount, Generator generator)
    : _name(std::move(name)),
      _frequency(SaneFrequency(frequency)),
      _channels(SaneChannels(channels)),
      _frameCount(std::max<int64_t>(0, frameCount)),
      _generator(std::move(generator)) {}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(_frameCount) / _frequency); }

bool AudioClip::loaded() const { return _loaded.load(); }

const std::vector<int16_t>& AudioClip::data() const {
    std::call_once(_once, [this] {
        if (_generator) _data = _generator();
        _data.resize(static_cast<size_t>(_frameCount * _channels));
        // Frees whatever the generator captured; it is not needed again.
        _generator = nullptr;
        _loaded = true;
    });
    return _data;
}

}  // namespace engine
