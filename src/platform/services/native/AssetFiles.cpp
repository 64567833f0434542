#include "platform/services/AssetFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace sv {

void FetchAssetFile(const std::string& path, AssetFileArrived arrived) {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) folders.push_back(executable.parent_path() / "assets");
  folders.emplace_back("/assets");
  // The path comes from the game's code, but a "../" in it must still not leave the assets.
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) {
    arrived(std::nullopt, "\"" + path + "\" is not a path under the assets");
    return;
  }
  for (const auto& folder : folders) {
    const std::filesystem::path file = folder / path;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in.good() && !in.eof()) {
      arrived(std::nullopt, file.string() + " could not be read");
      return;
    }
    arrived(bytes.str(), "");
    return;
  }
  arrived(std::nullopt, path + " is in none of the assets folders (" + folders.front().string() + ")");
}

}  // namespace sv
