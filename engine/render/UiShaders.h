#pragma once

// GLSL sources of the UI pass (without the #version line). Internal to the render module.

namespace ff::shaders {

extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace ff::shaders
