/*
 * Wraps the OpenGL calls for building shader programs and colour render targets, and detects
 * drivers that render on the CPU. MakeProgram compiles both stages through Compile and then links
 * them, deleting what it created if a step fails. MakeColourTarget relies on FilterLinearClamped
 * for its texture. All but the name check need a current context.
 */
#include "engine/render/GlUtil.h"

#include <vector>

namespace ff::gl {
namespace {

GLuint Compile(GLenum type, const char* name, const std::string& body, std::string& error) {
    // GLSL wants the version directive ahead of any other code, so it is prepended here and bodies
    // must not carry their own.
    const std::string src = "#version 330 core\n" + body;
    const GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length GL reports includes the closing zero. With no log, the one zeroed byte still
        // makes a valid empty string.
        std::vector<char> log(static_cast<std::size_t>(len > 0 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint MakeProgram(const char* name, const std::string& vertex, const std::string& fragment,
                   std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, name, vertex, error);
    if (vs == 0) {
        return 0;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, name, fragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Shaders attached to a program are only marked for deletion, and GL frees them with the
    // program. Dropping them here covers both link success and failure.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 0 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        error = std::string(name) + " program: " + log.data();
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// GL's default minifying filter expects mipmaps; a texture with a single level would be incomplete
// and could not be sampled without this change.
void FilterLinearClamped() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The pixels start undefined because no data is passed, so draw or clear before sampling. The new
// texture stays bound to GL_TEXTURE_2D on return.
bool MakeColourTarget(GLsizei width, GLsizei height, GLuint& texture, GLuint& framebuffer) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    FilterLinearClamped();
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool IsSoftwareRenderer(std::string_view rendererName) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (rendererName.find(soft) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// glGetString gives null when it fails, for example without a current context; that counts as not
// software.
bool DriverIsSoftware() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr && IsSoftwareRenderer(name);
}

}  // namespace ff::gl
