#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/ResolutionScaler.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace ff {

class World;

// How a shaded pixel reads the shadow map: four filtered comparisons spread over the softness
// disc, or one at its centre (a soft edge a texel wide, for a quarter of the reads).
enum class ShadowTaps { Four, One };

// The look of the world: one sun, a sky gradient that also lights the scene from above and
// below, and fog that melts into the horizon. Colours are in display (sRGB) values.
struct RenderSettings {
    glm::vec3 sunDirection{-0.45f, -0.8f, 0.35f};  // the way the light travels
    glm::vec3 sunColour{1.f, 0.96f, 0.88f};
    float sunIntensity = 1.05f;
    glm::vec3 skyZenith{0.36f, 0.62f, 0.95f};
    glm::vec3 skyHorizon{0.78f, 0.9f, 1.f};
    glm::vec3 skyGround{0.72f, 0.78f, 0.86f};
    glm::vec3 ambientSky{0.62f, 0.7f, 0.86f};
    glm::vec3 ambientGround{0.46f, 0.42f, 0.4f};
    float ambientIntensity = 0.85f;
    float fogStart = 30.f;  // metres from the camera
    float fogEnd = 120.f;
    float fogMax = 0.85f;  // share of fog at and past fogEnd
    bool shadows = true;
    int shadowMapSize = 2048;
    float shadowDistance = 40.f;  // shadows are drawn up to this far from the camera
    float shadowSoftness = 1.5f;  // filter radius in shadow-map texels
    float shadowStrength = 0.72f;
    float shadowGround = 0.f;  // height of the lowest ground that shadows fall on
    // Init sets One on software GL, where the four reads are a tenth of the frame.
    ShadowTaps shadowTaps = ShadowTaps::Four;
    // 0 turns multisampling off. Init turns it off on software GL, where it costs more than
    // the rest of the frame.
    int msaaSamples = 4;
    // Without multisampling, the finishing pass smooths the stair-steps along edges.
    bool smoothEdges = true;
    // Triangles after which the frame so far is handed to the rasteriser (0: only at the end).
    // Init sets it on software GL, whose rasteriser threads then work while the rest is set up.
    int flushEveryTriangles = 0;
    // Share of the window's width and height the 3D scene is drawn at (0.25 to 1); the
    // finishing pass scales it up to the window, and the UI is drawn after at full resolution.
    float resolutionScale = 1.f;
    // Whether a frame is shown after the next one is gathered (Prepare) and before that one
    // is drawn. Init sets it on software GL, where showing waits for the rasteriser to finish
    // the frame: the next frame's step and gathering then fill the wait. A graphics card
    // draws on its own and its swap waits for the display, so there the order stays the
    // usual one, which shows a frame a display refresh sooner.
    bool showAfterPrepare = false;
    // Whether ObserveFrameTime picks resolutionScale to keep 60 frames a second. Init turns it
    // on on software GL, whose cost is in the pixels; a graphics card draws them all.
    bool adaptiveResolution = false;
    // Triangles the shapes in view may take at most (0: no limit): a crowded view draws its
    // shapes with coarser meshes. Init sets it on software GL, which pays for every one.
    int triangleBudget = 0;
};

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int shadowCasters = 0;
    int transparentInstances = 0;
    int particles = 0;
    int ribbons = 0;
    int triangles = 0;
    // The pixels the 3D scene was drawn at before it was scaled up to the window.
    glm::ivec2 sceneSize{0};
    // Nothing the light sees moved, so the last frame's shadow map served again.
    bool shadowMapKept = false;
    // Below 1 when the triangle budget made the shapes' meshes coarser: they were drawn as
    // shapes this much smaller would be.
    float detailScale = 1.f;
};

// The pose and lens of the world's main Camera, or `fallback` when it has none.
CameraView ViewFromMainCamera(const World& world, const CameraView& fallback);

// Lets the driver free its shader compiler once the renderers' programs are made (software GL
// keeps several megabytes of it); a program made later brings it back.
void ReleaseShaderCompiler();

// Draws a world's 3D scene: every active MeshRenderer, LineRibbon and ParticleEmitter, lit
// by the sun with soft shadows, over a sky gradient. Needs a current GL 3.3 core context from
// Init on; all calls on the thread that owns the context; destroy it before the window.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds shaders and buffers. False with a one-line reason when the driver refuses.
    bool Init(std::string& error);

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }

    // Draws into the window's back buffer of `size` pixels, covering all of it: from the
    // world's main Camera, or from `fallback` when there is none. The same as Prepare, then
    // Draw.
    void RenderWorld(World& world, glm::ivec2 size, const CameraView& fallback = {});
    void RenderWorld(World& world, const CameraView& camera, glm::ivec2 size);
    // The two halves of RenderWorld. Prepare gathers what the world shows and makes no GL
    // call, so it may run while the driver still draws the frame before, ahead of the swap
    // that waits for it. Draw draws what the last Prepare gathered, once, with the settings it
    // was gathered with; it reads nothing of the world, which may change in between.
    void Prepare(World& world, glm::ivec2 size, const CameraView& fallback = {});
    void Prepare(World& world, const CameraView& camera, glm::ivec2 size);
    void Draw();
    const RenderStats& stats() const { return stats_; }

    // The measured time of the frame just shown (start of one frame to the start of the
    // next); with adaptiveResolution on, it sets the resolutionScale of the frames to come.
    void ObserveFrameTime(float seconds);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderSettings settings_;
    RenderStats stats_;
    ResolutionScaler scaler_;
};

}  // namespace ff
