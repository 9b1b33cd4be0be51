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

// The bound 2D texture filters linearly and clamps at its edges.
void FilterLinearClamped();

// An 8-bit RGBA texture of `width` x `height`, filtered and clamped at its edges, and a
// framebuffer that draws into it. False when the driver cannot draw into it; the names are set
// either way, for the caller to delete. Leaves the window's framebuffer bound.
bool MakeColourTarget(GLsizei width, GLsizei height, GLuint& texture, GLuint& framebuffer);

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareRenderer(std::string_view rendererName);
// Whether the current context's driver is one.
bool DriverIsSoftware();

}  // namespace ff::gl
