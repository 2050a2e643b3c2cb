#pragma once
// AudioClip: a named piece of 16-bit PCM (mono or interleaved stereo) at a fixed sample rate.
//
// Design decisions:
// - A clip may be made lazily: its length is known up front, and its samples are produced by a
//   generator on the first call to data(). The headless runtime never asks for samples, so it
//   never pays for synthesis; a device backend asks when it first plays the clip.
// - Clips are shared (std::shared_ptr) between the sound collection and the sources playing
//   them; they are immutable once their samples exist.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    using Generator = std::function<std::vector<int16_t>()>;

    // Samples given now. channels is 1 or 2; samples are interleaved frames.
    AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples);
    // Samples made on first use; the generator must return frameCount * channels samples
    // (shorter output is padded with silence, longer output is cut).
    AudioClip(std::string name, int frequency, int channels, int64_t frameCount, Generator generator);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    int frequency() const { return _frequency; }  // frames per second
    int channels() const { return _channels; }
    int64_t samples() const { return _frameCount; }  // frames
    float length() const;                            // seconds
    bool loaded() const;

    // The PCM, generated on first call (thread-safe, so a loader thread may warm it).
    const std::vector<int16_t>& data() const;

private:
    std::string _name;
    int _frequency;
    int _channels;
    int64_t _frameCount;
    mutable Generator _generator;
    mutable std::vector<int16_t> _data;
    mutable std::once_flag _once;
    mutable std::atomic<bool> _loaded{false};
};

}  // namespace engine
