#pragma once

// Small helpers shared by the render module's GL code. Not part of the module's interface.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace ff::gl {

// Compiles and links a program from GLSL 3.30 sources (without the #version line). Returns 0
// and sets `error` on failure.
GLuint MakeProgram(const char* name, const std::string& vertex, const std::string& fragment,
                   std::string& error);

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareRenderer(std::string_view rendererName);
// Whether the current context's driver is one.
bool DriverIsSoftware();

}  // namespace ff::gl
