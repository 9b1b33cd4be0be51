#pragma once

// GLSL sources of the 3D passes (without the #version line). Internal to the render module.

namespace ff::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kShadowOutlineVertex;
extern const char* const kShadowBoxVertex;
extern const char* const kShadowCylinderVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kRibbonVertex;
extern const char* const kRibbonFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kPostVertex;
// Define FF_SMOOTH before it for the variant that smooths edges.
extern const char* const kPostFragment;
extern const char* const kScaleUpVertex;
extern const char* const kScaleUpFragment;

}  // namespace ff::shaders
