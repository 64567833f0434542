// The one place that names the GL headers: OpenGL ES 3.0, which WebGL2 provides too. Shaders are
// written once in GLSL ES 3.00 (#version 300 es) and serve both builds.
#pragma once

#include <GLES3/gl3.h>

#include <string_view>

namespace sv::gfx {

// Compiles and links a program; on failure logs the stage, the name and the driver's message
// and returns 0. Attribute 0 is "aPosition" and attribute 1 "aNormal" in every program.
GLuint LinkProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

}  // namespace sv::gfx
