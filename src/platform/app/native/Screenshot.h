// Saving a frame as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sv {

// rgb: width * height * 3 bytes, rows top-down. False (logged with the path) when the pixels
// do not match the size or the file cannot be written.
bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace sv
