#pragma once
// PNG files for screenshots and sprites (RGBA8, rows from the top).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// False with the reason in error when the file cannot be read or is not a PNG.
bool ReadPng(const std::string& path, PngImage& out, std::string& error);
bool WritePng(const std::string& path, const PngImage& image, std::string& error);

}  // namespace engine
