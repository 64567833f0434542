// Small GL services for the app layer, which never names GL itself: reading the finished frame
// back (screenshots), waiting for the GPU (honest frame times) and naming the driver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sv::gfx {

// The default framebuffer's colour as RGB bytes, rows top-down (as image files store them).
// Call after drawing and before the buffers are swapped. Empty for a zero size.
std::vector<uint8_t> ReadFrameRgb(int width, int height);

// Clears the bound framebuffer to black, for frames that draw only the interface.
void ClearFrame();

// Blocks until every GL command so far has finished.
void WaitForGpu();

// The GL renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)"); in a browser the page's masked one.
std::string RendererName();
// "renderer / version" as the driver names them.
std::string DriverDescription();

}  // namespace sv::gfx
