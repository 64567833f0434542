// A file that ships beside the game but is read only when wanted (a language's catalogue, a
// language's letters for the font), named by its path under the assets: "lang/pl.texts".
//
// Natively it is read from <executable dir>/assets/<path> (else /assets/<path>) and `arrived` is
// called before FetchAssetFile returns. On the web it is fetched from the site's <path>, beside
// the page (the service worker keeps what was fetched for offline play), and `arrived` is called
// from the browser's event loop once it is in, between frames. Either way `arrived` gets the
// bytes, or nothing (with the reason) when the file is missing or could not be fetched.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace sv {

using AssetFileArrived = std::function<void(std::optional<std::string> bytes, const std::string& problem)>;

void FetchAssetFile(const std::string& path, AssetFileArrived arrived);

}  // namespace sv
