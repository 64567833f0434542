#include "platform/services/AssetFiles.h"

#include <emscripten.h>  // Required for: emscripten_async_wget_data

#include <memory>

namespace sv {
namespace {

void Arrived(void* pending, void* bytes, int size) {
  std::unique_ptr<AssetFileArrived> arrived(static_cast<AssetFileArrived*>(pending));
  (*arrived)(std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)), "");
}

void Failed(void* pending) {
  std::unique_ptr<AssetFileArrived> arrived(static_cast<AssetFileArrived*>(pending));
  (*arrived)(std::nullopt, "the site did not send it (not on the site, or offline and not kept from an earlier visit)");
}

}  // namespace

void FetchAssetFile(const std::string& path, AssetFileArrived arrived) {
  // The address is relative, so it resolves beside the page wherever the site is hosted.
  emscripten_async_wget_data(path.c_str(), new AssetFileArrived(std::move(arrived)), Arrived, Failed);
}

}  // namespace sv
