#pragma once

// Small helpers shared by the render module's GL code. Not part of the module's interface.

#include <epoxy/gl.h>

#include <string>

namespace ff::gl {

// Compiles and links a program from GLSL 3.30 sources (without the #version line). Returns 0
// and sets `error` on failure.
GLuint MakeProgram(const char* name, const std::string& vertex, const std::string& fragment,
                   std::string& error);

}  // namespace ff::gl
