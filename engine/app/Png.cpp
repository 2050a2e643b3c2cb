/*
 * Reads and writes RGBA PNG files through libpng's simplified API. ReadPng reads the header,
 * checks the size, then decodes into a local buffer, so the caller's image changes only on
 * success. Both functions report failure as false with a message that starts with the path.
 */
#include "engine/app/Png.h"

#include <png.h>

#include <cstring>

namespace engine {

bool ReadPng(const std::string& path, PngImage& out, std::string& error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        error = path + ": " + img.message;
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    // Refuse absurd sizes from a damaged or hostile file before allocating.
    if (img.width == 0 || img.height == 0 || img.width > 8192 || img.height > 8192) {
        // The header read leaves libpng state allocated, which has to be freed when the pixel read
        // is not reached.
        png_image_free(&img);
        error = path + ": picture size out of range";
        return false;
    }
    // Four bytes per pixel: a 256 x 128 picture takes 131072 bytes.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        error = path + ": " + img.message;
        png_image_free(&img);
        return false;
    }
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba = std::move(pixels);
    return true;
}

bool WritePng(const std::string& path, const PngImage& image, std::string& error) {
    // The sign tests come first because a negative size would turn huge in the unsigned product.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = path + ": pixel data does not match the size";
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        error = path + ": " + img.message;
        return false;
    }
    return true;
}

}  // namespace engine
