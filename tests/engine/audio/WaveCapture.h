#pragma once
// Records what OpenAL Soft plays into a WAV file through its "wave" output driver, and reads the
// file back. The driver is chosen by a config file named in ALSOFT_CONF, which OpenAL Soft reads
// once per process, so the first call fixes the file for the whole test process; each device
// opened afterwards overwrites it, and the file is complete once that device is closed.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wavecapture {

// The WAV file this process's devices write to.
inline const std::filesystem::path& EnsureWaveOutput() {
    static const std::filesystem::path wav = [] {
        auto dir = std::filesystem::temp_directory_path() / ("brawlmoor-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        auto conf = dir / "alsoft.conf";
        auto file = dir / "out.wav";
        std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=44100\nchannels=stereo\n[wave]\nfile=" << file.string()
                            << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        return file;
    }();
    return wav;
}

struct Recording {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;  // interleaved, -1..1
    bool ok = false;

    size_t frames() const { return channels ? samples.size() / channels : 0; }
    // Root mean square of one channel (or of all when channel is -1).
    double Rms(int channel = -1) const {
        double sum = 0;
        size_t n = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            if (channel >= 0 && static_cast<int>(i % channels) != channel) continue;
            sum += double(samples[i]) * samples[i];
            ++n;
        }
        return n ? std::sqrt(sum / n) : 0.0;
    }
    float Peak() const {
        float p = 0;
        for (float s : samples) p = std::max(p, std::fabs(s));
        return p;
    }
};

// Reads 16-bit integer or 32-bit float PCM, plain or extensible.
inline Recording ReadWave(const std::filesystem::path& path) {
    Recording r;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return r;
    }
    auto u16 = [&](size_t at) { return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8)); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at) | (uint32_t(u16(at + 2)) << 16)); };
    int format = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id(bytes.data() + at, 4);
        size_t size = u32(at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            format = u16(body);
            r.channels = u16(body + 2);
            r.frequency = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
            if (format == 0xFFFE) format = u16(body + 24);  // the sub-format GUID starts with it
        } else if (id == "data") {
            size = std::min(size, bytes.size() - body);
            if (format == 1 && bits == 16) {
                for (size_t i = 0; i + 1 < size; i += 2) r.samples.push_back(int16_t(u16(body + i)) / 32768.0f);
            } else if (format == 3 && bits == 32) {
                for (size_t i = 0; i + 3 < size; i += 4) {
                    uint32_t u = u32(body + i);
                    float f;
                    std::memcpy(&f, &u, 4);
                    r.samples.push_back(f);
                }
            } else {
                return r;
            }
            r.ok = r.channels > 0;
            return r;
        }
        at = body + size + (size & 1);
    }
    return r;
}

}  // namespace wavecapture
