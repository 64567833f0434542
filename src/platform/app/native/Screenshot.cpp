#include "platform/app/native/Screenshot.h"

#include "platform/services/DebugLog.h"

// Static: the implementation stays private to this file, whoever else includes stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace sv {

bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  const size_t expected = static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) * 3;
  if (expected == 0 || rgb.size() != expected) {
    DebugLog::Error("screenshot: no frame of " + std::to_string(width) + "x" + std::to_string(height) +
                    " to save to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    DebugLog::Error("screenshot: cannot write " + path);
    return false;
  }
  DebugLog::Log("screenshot: saved " + path);
  return true;
}

}  // namespace sv
