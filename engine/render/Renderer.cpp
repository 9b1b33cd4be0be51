#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/GlUtil.h"
#include "engine/render/LineRibbon.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Shaders3d.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ff {
namespace {

// Colours are in linear light (display gamma 2, as the shaders write it back), converted once
// per shape here rather than per pixel.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec4 emissive;  // rgb emissive, a gloss
    glm::vec4 params;    // x corner radius, y receives shadows
};

struct ParticleInstance {
    glm::vec4 posSize;
    glm::vec4 colour;
    glm::vec4 misc;  // rotation (radians), sprite, stretch, additive
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    int shape = 0;  // 0 plain, 1 rounded box, 2 capsule
};

struct CustomEntry {
    GpuMesh mesh;
    std::weak_ptr<MeshData> source;
    std::uint64_t version = 0;
    std::int64_t lastFrame = 0;
};

glm::vec3 Linear(glm::vec3 c) {
    const glm::vec3 p = glm::max(c, glm::vec3(0.f));
    return p * p;
}

void SetInstanceAttributes(GLuint instanceVbo, std::size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    for (int i = 0; i < 7; ++i) {
        glVertexAttribPointer(
            static_cast<GLuint>(3 + i), 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + static_cast<std::size_t>(i) * 16));
    }
}

void SetupMeshVao(GpuMesh& g, GLuint instanceVbo) {
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, corner)));
    for (GLuint i = 3; i < 10; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    SetInstanceAttributes(instanceVbo, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBindVertexArray(0);
}

void Upload(GpuMesh& g, const MeshData& m) {
    // A runtime mesh pointing past its vertices would make GL read out of bounds: leave it
    // undrawn instead.
    const std::size_t n = m.vertices.size();
    if (std::any_of(m.indices.begin(), m.indices.end(), [n](std::uint32_t i) { return i >= n; })) {
        Log::Error("a runtime mesh has indices past its vertices; it is not drawn");
        g.indexCount = 0;
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)),
                 m.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(m.indices.size() / 3 * 3);
}

GpuMesh MakeGpuMesh(const MeshData& m, GLuint instanceVbo, int shape) {
    GpuMesh g;
    g.shape = shape;
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    SetupMeshVao(g, instanceVbo);
    Upload(g, m);
    return g;
}

void Destroy(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    g = GpuMesh{};
}

struct Uniforms {
    GLint viewProj, shape, cameraPos, sunDir, sunColour, ambSky, ambGround, fogColour, fog,
        shadowMap, lightVP, shadowOn, shadow, normalBias;
};

Uniforms UniformsOf(GLuint p) {
    return {glGetUniformLocation(p, "uViewProj"),  glGetUniformLocation(p, "uShape"),
            glGetUniformLocation(p, "uCameraPos"), glGetUniformLocation(p, "uSunDir"),
            glGetUniformLocation(p, "uSunColour"), glGetUniformLocation(p, "uAmbSky"),
            glGetUniformLocation(p, "uAmbGround"), glGetUniformLocation(p, "uFogColour"),
            glGetUniformLocation(p, "uFog"),       glGetUniformLocation(p, "uShadowMap"),
            glGetUniformLocation(p, "uLightVP"),   glGetUniformLocation(p, "uShadowOn"),
            glGetUniformLocation(p, "uShadow"),    glGetUniformLocation(p, "uNormalBias")};
}

// The polygons spheres' and capsules' shadows are drawn from (see kShadowOutlineVertex):
// corners on a circle a little wider than the unit one, so the edges run as far inside the
// circle as the corners stand outside. A capsule's has the half circle from the first corner
// round to the opposite one twice, once for each cap (z 1 and -1), so the two halves are joined
// by straight sides.
MeshData Outline(int corners, bool capsule) {
    MeshData m;
    const float step = 2.f * glm::pi<float>() / static_cast<float>(corners);
    const float reach = 0.5f * (1.f + 1.f / std::cos(0.5f * step));
    const auto corner = [&](int i, float cap) {
        MeshVertex v;
        const float angle = step * static_cast<float>(i);
        v.position = {reach * std::cos(angle), reach * std::sin(angle), cap};
        m.vertices.push_back(v);
    };
    if (capsule) {
        for (int i = 0; i <= corners / 2; ++i) {
            corner(i, 1.f);
        }
        for (int i = corners / 2; i <= corners; ++i) {
            corner(i, -1.f);
        }
    } else {
        for (int i = 0; i < corners; ++i) {
            corner(i, 0.f);
        }
    }
    const auto n = static_cast<std::uint32_t>(m.vertices.size());
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        m.indices.insert(m.indices.end(), {0u, i, i + 1});
    }
    return m;
}

// The hexagon boxes' shadows are drawn from (see kShadowBoxVertex): the corners next to the one
// nearest the sun and those across two of its sides from it, in turn round the box, each given
// by which of the three sides it lies across (1) from that corner.
MeshData BoxOutline() {
    MeshData m;
    for (const glm::vec3 across : {glm::vec3(1, 0, 0), glm::vec3(1, 1, 0), glm::vec3(0, 1, 0),
                                   glm::vec3(0, 1, 1), glm::vec3(0, 0, 1), glm::vec3(1, 0, 1)}) {
        MeshVertex v;
        v.position = across;
        m.vertices.push_back(v);
    }
    for (std::uint32_t i = 1; i + 1 < m.vertices.size(); ++i) {
        m.indices.insert(m.indices.end(), {0u, i, i + 1});
    }
    return m;
}

// How finely a shape is drawn, by its size on screen: triangles are what software GL pays for
// most, so shapes only get the ones that still show.
enum Detail { kFine, kCoarse, kTiny, kSpeck, kDetailCount };

// Sizes on screen (pixels across the curve that sets a shape's detail, see DetailSize) below
// which a shape uses its coarse and its tiny mesh: each keeps the outline within about a pixel
// of the true curve. Rounded boxes go by their corners, whose coarse mesh holds out longer and
// whose tiny mesh is a plain box.
constexpr float kCoarseBelowPixels = 40.f;
constexpr float kTinyBelowPixels = 20.f;
// Below this the six-sided speck mesh: its outline is then off by under half a pixel, and a
// shape that small is mostly triangles that cover no pixel at all.
constexpr float kSpeckBelowPixels = 8.f;
// Spheres, the commonest shape of a body, have twelve sides when coarse and change mesh
// where each of theirs comes within a pixel of the curve.
constexpr float kSphereCoarseBelowPixels = 58.f;
constexpr float kSphereTinyBelowPixels = 26.f;
constexpr float kSphereSpeckBelowPixels = 14.f;
constexpr float kCornerCoarseBelowPixels = 26.f;
constexpr float kCornerTinyBelowPixels = 5.f;
// Shapes smaller than this across are left out of the main pass: they would cover less than a
// pixel.
constexpr float kUnseenBelowPixels = 1.f;
// Casters narrower than this many shadow-map texels throw their shadow with the six-sided speck
// mesh, whose outline then stays within a texel of the curve.
constexpr float kSpeckCasterBelowTexels = 15.f;
// Spheres and capsules narrower than this throw theirs from a six-cornered outline instead of
// an eight-cornered one: it strays from the curve no further than the eight corners do at the
// speck casters' widest.
constexpr float kDotCasterBelowTexels = 8.f;
// Detail shapes smaller than this across are left out: they would only roughen the outline of
// the shape they sit on. Their shadows go below a few texels, where the soft edge hides them.
constexpr float kDetailBelowPixels = 3.f;
constexpr float kDetailCasterTexels = 4.f;

Detail DetailFor(MeshKind kind, float pixels) {
    if (kind == MeshKind::Sphere) {
        return pixels >= kSphereCoarseBelowPixels  ? kFine
               : pixels >= kSphereTinyBelowPixels  ? kCoarse
               : pixels >= kSphereSpeckBelowPixels ? kTiny
                                                   : kSpeck;
    }
    if (kind == MeshKind::RoundedBox) {
        return pixels >= kCornerCoarseBelowPixels ? kFine
               : pixels >= kCornerTinyBelowPixels ? kCoarse
                                                  : kTiny;
    }
    return pixels >= kCoarseBelowPixels  ? kFine
           : pixels >= kTinyBelowPixels  ? kCoarse
           : pixels >= kSpeckBelowPixels ? kTiny
                                         : kSpeck;
}

// Steps by which a crowded view's shapes are drawn coarser, as if they were this much smaller.
constexpr float kDetailStep = 0.8f;
constexpr int kDetailSteps = 4;
// Triangles of the shapes in view that software GL draws in a few milliseconds on two cores.
constexpr int kSoftwareTriangleBudget = 60000;

struct Range {
    std::size_t first = 0;
    std::size_t count = 0;
};

// A runtime mesh throwing a shadow, as far as the shadow map is concerned. The mesh is told
// by its ownership, so a new mesh made where a dropped one lay is never taken for it.
struct CustomCaster {
    std::weak_ptr<const MeshData> mesh;
    std::uint64_t version;
    glm::mat4 model;
    bool operator==(const CustomCaster& o) const {
        return !mesh.owner_before(o.mesh) && !o.mesh.owner_before(mesh) && version == o.version &&
               model == o.model;
    }
};

// How finely a shadow caster is drawn: with the tiny mesh of its kind, with the speck mesh when
// it is only a few texels of the shadow map across, and, for spheres and capsules, which throw
// their shadows from outlines, with the fewest corners when it is only a handful.
enum CasterDetail { kTinyCaster, kSpeckCaster, kDotCaster, kCasterDetails };
constexpr std::size_t kCasterLists = kCasterDetails * kBuiltinMeshKinds;

CasterDetail CasterDetailFor(MeshKind kind, float texels) {
    // Only the round outlines have a six-cornered level.
    const bool round = kind == MeshKind::Sphere || kind == MeshKind::Capsule;
    return round && texels < kDotCasterBelowTexels ? kDotCaster
           : texels < kSpeckCasterBelowTexels      ? kSpeckCaster
                                                   : kTinyCaster;
}

// Whether a kind throws its shadow from an outline rather than from its mesh.
bool OutlinedCaster(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere:
        case MeshKind::Capsule:
        case MeshKind::Box:
        case MeshKind::RoundedBox:
        case MeshKind::Cylinder:
            return true;
        case MeshKind::Cone:
        case MeshKind::Plane:
        case MeshKind::Custom:
        case MeshKind::Count:
            return false;
    }
    return false;
}

std::size_t CasterList(std::size_t kind, CasterDetail detail) {
    return kCasterDetails * kind + detail;
}

// What the shadow map was last drawn from: while all of it stays the same, the map is kept.
struct ShadowContent {
    bool valid = false;
    int mapSize = 0;
    glm::mat4 lightVP{0.f};
    std::array<std::vector<glm::mat4>, kCasterLists> casters;
    std::vector<CustomCaster> customs;
};

// The finishing pass's programs.
enum class FinishStep { Grade, SmoothGrade, ScaleUp };
constexpr std::size_t kFinishPrograms = 3;

// A program's variant: its source with one switch defined first.
std::string WithSwitch(const char* name, const char* source) {
    return std::string("#define ").append(name).append("\n").append(source);
}

std::string FinishSource(FinishStep step) {
    switch (step) {
        case FinishStep::Grade:
            return shaders::kPostFragment;
        case FinishStep::SmoothGrade:
            return WithSwitch("FF_SMOOTH", shaders::kPostFragment);
        case FinishStep::ScaleUp:
            return shaders::kScaleUpFragment;
    }
    return {};
}

const char* FinishVertex(FinishStep step) {
    switch (step) {
        case FinishStep::Grade:
        case FinishStep::SmoothGrade:
            return shaders::kPostVertex;
        case FinishStep::ScaleUp:
            return shaders::kScaleUpVertex;
    }
    return nullptr;
}

std::string MeshFragmentSource(ShadowTaps taps) {
    switch (taps) {
        case ShadowTaps::Four:
            return shaders::kMeshFragment;
        case ShadowTaps::One:
            return WithSwitch("FF_ONE_SHADOW_TAP", shaders::kMeshFragment);
    }
    return {};
}

// A program made the first time it is asked for, its fragment source too: 0 when the driver
// refused it, said once in the log (with what is then left undrawn) and in `error`.
struct LazyProgram {
    GLuint id = 0;
    bool tried = false;

    template <typename FragmentSource>
    GLuint Get(const char* name, const char* vertex, FragmentSource fragment, const char* undrawn,
               std::string& error) {
        if (!tried) {
            tried = true;
            id = gl::MakeProgram(name, vertex, fragment(), error);
            if (id == 0) {
                Log::Error(error + "; " + undrawn);
            }
        }
        return id;
    }
};

struct MeshProgram {
    LazyProgram program;
    Uniforms u{};
};

}  // namespace

struct Renderer::Impl {
    GLuint shadowProgram = 0, outlineProgram = 0, boxOutlineProgram = 0, cylinderOutlineProgram = 0,
           skyProgram = 0, ribbonProgram = 0, particleProgram = 0;
    // Made when first used: software GL smooths, a graphics card only grades, and each
    // program holds a megabyte or two of the driver's memory.
    std::array<LazyProgram, kFinishPrograms> finishPrograms{};
    // By the way shadows are read; made when first used, as the finishing programs are.
    std::array<MeshProgram, 2> meshPrograms{};
    GLint shadowVP = -1, shadowShape = -1, outlineVP = -1, outlineCapsule = -1, boxOutlineVP = -1,
          cylinderOutlineVP = -1;
    // What spheres and capsules throw their shadows from, by CasterDetail.
    std::array<GpuMesh, kCasterDetails> sphereOutlines{};
    std::array<GpuMesh, kCasterDetails> capsuleOutlines{};
    // What boxes, rounded ones too, throw their shadows from.
    GpuMesh boxOutline;
    // What cylinders throw their shadows from, as their tiny and their speck meshes would.
    std::array<GpuMesh, kDotCaster> cylinderOutlines{};
    // By detail; the tiny meshes also throw every shadow, since shadows are soft.
    std::array<std::array<GpuMesh, kBuiltinMeshKinds>, kDetailCount> meshes{};
    std::unordered_map<const MeshData*, CustomEntry> custom;
    GLuint instanceVbo = 0;
    GLuint emptyVao = 0;
    GLuint ribbonVao = 0, ribbonVbo = 0, ribbonIbo = 0;
    GLuint particleVao = 0, particleVbo = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 0;
    GLuint msFbo = 0, msColour = 0, msDepth = 0;
    GLuint resolveFbo = 0, resolveTex = 0;
    // The finished scene at its own resolution, when it is smaller than the window.
    GLuint finishFbo = 0, finishTex = 0;
    glm::ivec2 finishSize{0};
    glm::ivec2 targetSize{0};
    int targetSamples = -1;
    bool targetMultisampled = false;
    std::int64_t frame = 0;

    // Per-frame lists, kept to reuse their storage.
    // Opaque shapes in view by kind and detail, with their depths along the view.
    std::array<std::array<std::vector<MeshInstance>, kDetailCount>, kBuiltinMeshKinds> opaque;
    std::array<std::array<std::vector<float>, kDetailCount>, kBuiltinMeshKinds> opaqueDepth;
    struct ByDepth {
        float depth;
        std::uint32_t index;
    };
    std::vector<ByDepth> order;
    // Shapes in view, before their detail is chosen.
    struct Shown {
        MeshKind kind;
        bool see;
        float detailPixels;  // a detail shape's size across, 0 for others
        float pixels;        // across the curve that sets the mesh, in the scene's pixels
        float depth;
        MeshInstance inst;
        bool LeftOut(float detailScale) const {
            return detailPixels > 0.f && detailPixels * detailScale < kDetailBelowPixels;
        }
    };
    std::vector<Shown> shown;
    // Shapes throwing a shadow, opaque or not.
    std::array<std::vector<MeshInstance>, kCasterLists> casters;
    std::vector<CustomCaster> customCasters;
    ShadowContent shadowDrawn;
    std::vector<MeshInstance> all;
    // Triangles handed to GL since the last flush.
    int unflushed = 0;
    struct Transparent {
        float depth;
        int kind;
        int detail;
        MeshInstance inst;
    };
    std::vector<Transparent> transparent;
    // A runtime mesh as it was when gathered, so that drawing reads nothing of the world.
    struct CustomDraw {
        std::shared_ptr<MeshData> mesh;
        std::uint64_t version;
        MeshInstance inst;
        bool see;
        bool casts;
    };
    std::vector<CustomDraw> customs;
    std::vector<RibbonVertex> ribbonVerts;
    std::vector<std::uint32_t> ribbonIdx;
    std::vector<glm::vec3> ribbonPoints;
    std::vector<std::pair<float, ParticleInstance>> particles;
    FoundObjects<MeshRenderer> meshRenderers;
    FoundObjects<LineRibbon> ribbons;
    FoundObjects<ParticleEmitter> emitters;
    std::vector<ParticleInstance> particleData;

    // What Prepare gathered for Draw besides the lists above: the settings it gathered with,
    // the view, the light box, and where each list lies in `all`.
    struct Prepared {
        bool ready = false;
        RenderSettings settings;
        CameraView camera;
        glm::ivec2 size{0};
        glm::ivec2 sceneSize{0};
        glm::mat4 viewProj{1.f};
        glm::mat4 lightVP{1.f};
        glm::vec3 toSun{0.f};
        float texelWorld = 0.f;
        int mapSize = 0;
        bool shadows = false;
        bool drawShadows = false;
        std::array<std::array<Range, kBuiltinMeshKinds>, kDetailCount> mainRange{};
        std::array<Range, kCasterLists> casterRange{};
        std::size_t transparentFirst = 0;
        std::size_t customFirst = 0;
    };
    Prepared prepared;

    ~Impl() {
        for (auto& detail : meshes) {
            for (GpuMesh& g : detail) {
                Destroy(g);
            }
        }
        for (GpuMesh& g : sphereOutlines) {
            Destroy(g);
        }
        for (GpuMesh& g : capsuleOutlines) {
            Destroy(g);
        }
        Destroy(boxOutline);
        for (GpuMesh& g : cylinderOutlines) {
            Destroy(g);
        }
        for (auto& [key, e] : custom) {
            Destroy(e.mesh);
        }
        for (const MeshProgram& p : meshPrograms) {
            glDeleteProgram(p.program.id);
        }
        for (GLuint p : {
                 shadowProgram,
                 outlineProgram,
                 boxOutlineProgram,
                 cylinderOutlineProgram,
                 skyProgram,
                 ribbonProgram,
                 particleProgram,
             }) {
            glDeleteProgram(p);
        }
        for (const LazyProgram& p : finishPrograms) {
            glDeleteProgram(p.id);
        }
        glDeleteBuffers(1, &instanceVbo);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &ribbonVao);
        glDeleteBuffers(1, &ribbonVbo);
        glDeleteBuffers(1, &ribbonIbo);
        glDeleteVertexArrays(1, &particleVao);
        glDeleteBuffers(1, &particleVbo);
        DestroyShadow();
        DestroyTargets();
        DestroyFinish();
    }

    void DestroyFinish() {
        glDeleteFramebuffers(1, &finishFbo);
        glDeleteTextures(1, &finishTex);
        finishFbo = finishTex = 0;
        finishSize = glm::ivec2(0);
    }

    void EnsureFinish(glm::ivec2 size) {
        if (size == finishSize) {
            return;
        }
        DestroyFinish();
        gl::MakeColourTarget(size.x, size.y, finishTex, finishFbo);
        finishSize = size;
    }

    // The program of a finishing step, or 0 when the driver refused it (said once, in the
    // log and in `error`).
    GLuint FinishProgramFor(FinishStep step, std::string& error) {
        const auto i = static_cast<std::size_t>(step);
        static constexpr const char* kNames[] = {"post", "post smoothing", "scale up"};
        return finishPrograms[i].Get(
            kNames[i], FinishVertex(step), [step] { return FinishSource(step); },
            "the scene is not shown", error);
    }

    // The mesh program reading shadows with `taps`, or null when the driver refused it (said
    // once, in the log and in `error`).
    const MeshProgram* MeshProgramFor(ShadowTaps taps, std::string& error) {
        MeshProgram& p = meshPrograms[static_cast<std::size_t>(taps)];
        const bool made = p.program.tried;
        if (p.program.Get(
                "mesh", shaders::kMeshVertex, [taps] { return MeshFragmentSource(taps); },
                "shapes are not drawn", error) == 0) {
            return nullptr;
        }
        if (!made) {
            p.u = UniformsOf(p.program.id);
        }
        return &p;
    }

    // Grades the scene (smoothing its edges when asked) at its own resolution, then, when
    // that is smaller than the window, scales it up to the window.
    void Finish(glm::ivec2 sceneSize, glm::ivec2 windowSize, bool smooth, RenderStats& stats) {
        std::string error;
        const bool scaled = sceneSize != windowSize;
        const GLuint grade =
            FinishProgramFor(smooth ? FinishStep::SmoothGrade : FinishStep::Grade, error);
        if (grade == 0) {
            return;
        }
        if (scaled) {
            EnsureFinish(sceneSize);
        } else {
            DestroyFinish();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, scaled ? finishFbo : 0);
        glViewport(0, 0, sceneSize.x, sceneSize.y);
        glUseProgram(grade);
        glUniform1i(glGetUniformLocation(grade, "uScene"), 0);
        glUniform2f(glGetUniformLocation(grade, "uTexel"), 1.f / static_cast<float>(sceneSize.x),
                    1.f / static_cast<float>(sceneSize.y));
        glUniform2i(glGetUniformLocation(grade, "uLastTexel"), sceneSize.x - 1, sceneSize.y - 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, resolveTex);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        if (scaled) {
            ScaleUp(windowSize, stats);
        }
        glBindVertexArray(0);
        glUseProgram(0);
    }

    // Draws the graded scene over the whole window, filtered.
    void ScaleUp(glm::ivec2 windowSize, RenderStats& stats) {
        std::string error;
        const GLuint program = FinishProgramFor(FinishStep::ScaleUp, error);
        if (program == 0) {
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowSize.x, windowSize.y);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uScene"), 0);
        glBindTexture(GL_TEXTURE_2D, finishTex);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++stats.drawCalls;
    }

    void DestroyShadow() {
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTex);
        shadowFbo = shadowTex = 0;
        shadowSize = 0;
    }

    void DestroyTargets() {
        if (msFbo != resolveFbo) {
            glDeleteFramebuffers(1, &msFbo);
        }
        glDeleteRenderbuffers(1, &msColour);
        glDeleteRenderbuffers(1, &msDepth);
        glDeleteFramebuffers(1, &resolveFbo);
        glDeleteTextures(1, &resolveTex);
        msFbo = msColour = msDepth = resolveFbo = resolveTex = 0;
        targetSize = glm::ivec2(0);
        targetSamples = -1;
    }

    void EnsureShadow(int size) {
        if (shadowSize == size) {
            return;
        }
        DestroyShadow();
        glGenTextures(1, &shadowTex);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        // 16 bits are millimetres over the light's depth, far finer than the comparison's bias,
        // and half the memory of 24.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        gl::FilterLinearClamped();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        shadowSize = size;
    }

    // The scene is drawn multisampled and resolved into a texture, or straight into that
    // texture without multisampling; the finishing pass copies it to the window.
    void EnsureTargets(glm::ivec2 size, int samples) {
        if (size == targetSize && samples == targetSamples) {
            return;
        }
        DestroyTargets();
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        const int s = std::clamp(samples, 0, static_cast<int>(maxSamples));
        // Filtered, for the edge smoothing's in-between samples; checked whole below.
        gl::MakeColourTarget(size.x, size.y, resolveTex, resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glGenRenderbuffers(1, &msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, size.x, size.y);
        if (s == 0) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      msDepth);
            msFbo = resolveFbo;
        } else {
            glGenRenderbuffers(1, &msColour);
            glBindRenderbuffer(GL_RENDERBUFFER, msColour);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, size.x, size.y);
            glGenFramebuffers(1, &msFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      msColour);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      msDepth);
        }
        targetMultisampled = s > 0;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && s > 0) {
            Log::Error("multisampled scene target unavailable; drawing without it");
            DestroyTargets();
            EnsureTargets(size, 0);
            targetSamples = samples;
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        targetSize = size;
        targetSamples = samples;
    }

    // Draws `range` of the instance buffer with mesh `g`.
    void Draw(const GpuMesh& g, Range range, int flushEveryTriangles, RenderStats& stats) {
        if (range.count == 0 || g.indexCount == 0) {
            return;
        }
        glBindVertexArray(g.vao);
        SetInstanceAttributes(instanceVbo, range.first);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(range.count));
        ++stats.drawCalls;
        const int triangles = static_cast<int>(range.count) * g.indexCount / 3;
        stats.triangles += triangles;
        // A software rasteriser starts on what it has been handed only at a flush: handing it
        // the frame in parts lets it draw one part while the next is being set up.
        unflushed += triangles;
        if (flushEveryTriangles > 0 && unflushed >= flushEveryTriangles) {
            glFlush();
            unflushed = 0;
        }
    }

    // The factor on the shapes' sizes in pixels that chooses details coarse enough for the
    // view's triangles to stay within `budget` (0: no limit), in steps down to about a half.
    float DetailScaleWithin(int budget) const {
        float scale = 1.f;
        for (int step = 1; budget > 0 && step < kDetailSteps && TrianglesAt(scale) > budget;
             ++step) {
            scale *= kDetailStep;
        }
        return scale;
    }

    std::int64_t TrianglesAt(float detailScale) const {
        std::int64_t triangles = 0;
        for (const Shown& c : shown) {
            if (!c.LeftOut(detailScale)) {
                const std::size_t d = DetailFor(c.kind, c.pixels * detailScale);
                triangles += meshes[d][static_cast<std::size_t>(c.kind)].indexCount / 3;
            }
        }
        return triangles;
    }

    // Appends shapes to the instance buffer nearest first: the depth test then turns away
    // the pixels of those behind before they are shaded.
    Range AppendNearestFirst(const std::vector<MeshInstance>& shapes,
                             const std::vector<float>& depths) {
        order.clear();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            order.push_back({depths[i], static_cast<std::uint32_t>(i)});
        }
        std::sort(order.begin(), order.end(),
                  [](const ByDepth& a, const ByDepth& b) { return a.depth < b.depth; });
        const Range range{all.size(), shapes.size()};
        for (const ByDepth& o : order) {
            all.push_back(shapes[o.index]);
        }
        return range;
    }

    // Draws the shadow map from this frame's casters, whose instances lie at `casterRange` and,
    // for runtime meshes, from `customFirst` on.
    void DrawShadowMap(int mapSize, const glm::mat4& lightVP,
                       const std::array<Range, kCasterLists>& casterRange, std::size_t customFirst,
                       int flushEveryTriangles, RenderStats& stats) {
        EnsureShadow(mapSize);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, mapSize, mapSize);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        // Closed shapes throw their shadow from the faces toward the light; the light's view
        // mirrors like the camera's, so those wind clockwise. Planes and runtime meshes may
        // be seen from either side.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.f);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(shadowProgram);
        glUniformMatrix4fv(shadowVP, 1, GL_FALSE, glm::value_ptr(lightVP));
        // Shadows are soft, so casters use their tiny or speck meshes.
        for (std::size_t k = 0; k < kBuiltinMeshKinds; ++k) {
            if (OutlinedCaster(static_cast<MeshKind>(k))) {
                continue;
            }
            if (static_cast<MeshKind>(k) == MeshKind::Plane) {
                glDisable(GL_CULL_FACE);
            }
            for (const auto& [d, caster] :
                 {std::pair{kTiny, kTinyCaster}, {kSpeck, kSpeckCaster}}) {
                const GpuMesh& proxy = meshes[d][k];
                glUniform1i(shadowShape, proxy.shape);
                Draw(proxy, casterRange[CasterList(k, caster)], flushEveryTriangles, stats);
            }
            glEnable(GL_CULL_FACE);
        }
        glDisable(GL_CULL_FACE);
        glUniform1i(shadowShape, 0);
        for (std::size_t i = 0; i < customs.size(); ++i) {
            if (customs[i].casts) {
                Draw(CustomMeshOf(customs[i]), {customFirst + i, 1}, flushEveryTriangles, stats);
            }
        }
        // Spheres and capsules, from their outlines: a third to a fifth of the triangles,
        // either side up.
        glUseProgram(outlineProgram);
        glUniformMatrix4fv(outlineVP, 1, GL_FALSE, glm::value_ptr(lightVP));
        for (const auto& [kind, outlines] : {std::pair{MeshKind::Sphere, &sphereOutlines},
                                             {MeshKind::Capsule, &capsuleOutlines}}) {
            glUniform1i(outlineCapsule, kind == MeshKind::Capsule ? 1 : 0);
            for (const CasterDetail d : {kTinyCaster, kSpeckCaster, kDotCaster}) {
                Draw((*outlines)[d], casterRange[CasterList(static_cast<std::size_t>(kind), d)],
                     flushEveryTriangles, stats);
            }
        }
        // Boxes, from their outlines: a third of the triangles and a quarter of the corners.
        glUseProgram(boxOutlineProgram);
        glUniformMatrix4fv(boxOutlineVP, 1, GL_FALSE, glm::value_ptr(lightVP));
        for (const MeshKind kind : {MeshKind::Box, MeshKind::RoundedBox}) {
            for (const CasterDetail d : {kTinyCaster, kSpeckCaster}) {
                Draw(boxOutline, casterRange[CasterList(static_cast<std::size_t>(kind), d)],
                     flushEveryTriangles, stats);
            }
        }
        // Cylinders, from their outlines: under a third of the triangles and the corners.
        glUseProgram(cylinderOutlineProgram);
        glUniformMatrix4fv(cylinderOutlineVP, 1, GL_FALSE, glm::value_ptr(lightVP));
        for (const CasterDetail d : {kTinyCaster, kSpeckCaster}) {
            Draw(cylinderOutlines[d],
                 casterRange[CasterList(static_cast<std::size_t>(MeshKind::Cylinder), d)],
                 flushEveryTriangles, stats);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        RememberShadow(mapSize, lightVP);
    }

    // Builds the ribbons' triangles, facing the camera at `cameraPos`; returns how many
    // ribbons there are.
    int GatherRibbons(World& world, glm::vec3 cameraPos) {
        int count = 0;
        ribbonVerts.clear();
        ribbonIdx.clear();
        for (LineRibbon* r : ribbons.In(world)) {
            if (!r->isActiveAndEnabled() || r->points.size() < 2) {
                continue;
            }
            ribbonPoints = r->points;
            if (!r->worldSpace) {
                for (glm::vec3& p : ribbonPoints) {
                    p = r->transform().TransformPoint(p);
                }
            }
            BuildRibbon(ribbonPoints, r->width, r->colour, r->align, r->pattern, r->patternOffset,
                        r->patternLength, cameraPos, ribbonVerts, ribbonIdx);
            ++count;
        }
        return count;
    }

    // Gathers the particles in front of the camera, farthest first; returns how many.
    int GatherParticles(World& world, const CameraView& camera) {
        const glm::vec3 camForward = camera.rotation * kForward;
        const glm::vec3 camRight = camera.rotation * kRight;
        const glm::vec3 camUp = camera.rotation * kUp;
        particles.clear();
        for (ParticleEmitter* e : emitters.In(world)) {
            if (!e->isActiveAndEnabled() || e->particles().empty()) {
                continue;
            }
            const ParticleSettings& ps = e->settings;
            const bool local = ps.space == ParticleSpace::Local;
            const glm::mat4& model = e->transform().localToWorld();
            const float localScale = local ? std::abs(e->transform().lossyScale().x) : 1.f;
            const float add = ps.blend == ParticleBlend::Additive ? 1.f : 0.f;
            const auto sprite = static_cast<float>(ps.sprite);
            for (const Particle& p : e->particles()) {
                const glm::vec3 pos =
                    local ? glm::vec3(model * glm::vec4(p.position, 1.f)) : p.position;
                float angle = glm::radians(p.rotation);
                float stretch = 1.f;
                if (ps.sprite == ParticleSprite::Spark) {
                    // Sparks streak along their motion on screen.
                    const glm::vec3 v =
                        local ? glm::vec3(model * glm::vec4(p.velocity, 0.f)) : p.velocity;
                    const glm::vec2 sv(glm::dot(v, camRight), glm::dot(v, camUp));
                    angle = std::atan2(sv.y, sv.x);
                    stretch = 1.f + std::min(glm::length(sv) * 0.25f, 3.f);
                }
                const glm::vec4 colour = e->ColourOf(p);
                const float depth = glm::dot(pos - camera.position, camForward);
                if (colour.w <= 0.003f || depth < camera.nearClip) {
                    continue;
                }
                particles.push_back(
                    {depth, ParticleInstance{glm::vec4(pos, e->SizeOf(p) * localScale), colour,
                                             glm::vec4(angle, sprite, stretch, add)}});
            }
        }
        std::sort(particles.begin(), particles.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        particleData.clear();
        for (const auto& p : particles) {
            particleData.push_back(p.second);
        }
        return static_cast<int>(particleData.size());
    }

    const GpuMesh& CustomMeshOf(const CustomDraw& c) { return custom[c.mesh.get()].mesh; }

    // Whether the shadow map already shows this frame's casters from this light box.
    bool ShadowMapHolds(int mapSize, const glm::mat4& lightVP) const {
        const ShadowContent& d = shadowDrawn;
        if (!d.valid || d.mapSize != mapSize || d.lightVP != lightVP ||
            d.customs != customCasters) {
            return false;
        }
        for (std::size_t k = 0; k < kCasterLists; ++k) {
            const std::vector<MeshInstance>& now = casters[k];
            const std::vector<glm::mat4>& then = d.casters[k];
            if (now.size() != then.size() ||
                !std::equal(
                    now.begin(), now.end(), then.begin(),
                    [](const MeshInstance& a, const glm::mat4& b) { return a.model == b; })) {
                return false;
            }
        }
        return true;
    }

    void RememberShadow(int mapSize, const glm::mat4& lightVP) {
        ShadowContent& d = shadowDrawn;
        d.valid = true;
        d.mapSize = mapSize;
        d.lightVP = lightVP;
        d.customs = customCasters;
        for (std::size_t k = 0; k < kCasterLists; ++k) {
            d.casters[k].clear();
            for (const MeshInstance& c : casters[k]) {
                d.casters[k].push_back(c.model);
            }
        }
    }
};

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error) {
    auto impl = std::make_unique<Impl>();
    Impl& m = *impl;
    m.shadowProgram =
        gl::MakeProgram("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error);
    m.outlineProgram = gl::MakeProgram("shadow outline", shaders::kShadowOutlineVertex,
                                       shaders::kShadowFragment, error);
    m.boxOutlineProgram = gl::MakeProgram("box shadow outline", shaders::kShadowBoxVertex,
                                          shaders::kShadowFragment, error);
    m.cylinderOutlineProgram = gl::MakeProgram(
        "cylinder shadow outline", shaders::kShadowCylinderVertex, shaders::kShadowFragment, error);
    m.skyProgram = gl::MakeProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
    m.ribbonProgram =
        gl::MakeProgram("ribbon", shaders::kRibbonVertex, shaders::kRibbonFragment, error);
    m.particleProgram =
        gl::MakeProgram("particle", shaders::kParticleVertex, shaders::kParticleFragment, error);
    if (m.shadowProgram == 0 || m.outlineProgram == 0 || m.boxOutlineProgram == 0 ||
        m.cylinderOutlineProgram == 0 || m.skyProgram == 0 || m.ribbonProgram == 0 ||
        m.particleProgram == 0) {
        return false;
    }
    m.shadowVP = glGetUniformLocation(m.shadowProgram, "uLightVP");
    m.shadowShape = glGetUniformLocation(m.shadowProgram, "uShape");
    m.outlineVP = glGetUniformLocation(m.outlineProgram, "uLightVP");
    m.outlineCapsule = glGetUniformLocation(m.outlineProgram, "uCapsule");
    m.boxOutlineVP = glGetUniformLocation(m.boxOutlineProgram, "uLightVP");
    m.cylinderOutlineVP = glGetUniformLocation(m.cylinderOutlineProgram, "uLightVP");

    glGenBuffers(1, &m.instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(MeshInstance) * 64, nullptr, GL_STREAM_DRAW);
    for (int k = 0; k < kBuiltinMeshKinds; ++k) {
        const auto kind = static_cast<MeshKind>(k);
        const int shape = kind == MeshKind::RoundedBox ? 1 : kind == MeshKind::Capsule ? 2 : 0;
        const auto i = static_cast<std::size_t>(k);
        m.meshes[kFine][i] = MakeGpuMesh(MakeMesh(kind), m.instanceVbo, shape);
        m.meshes[kCoarse][i] = MakeGpuMesh(MakeCoarseMesh(kind), m.instanceVbo, shape);
        // The box standing in for a tiny rounded box is drawn as a plain shape.
        m.meshes[kTiny][i] = MakeGpuMesh(MakeShadowMesh(kind), m.instanceVbo,
                                         kind == MeshKind::RoundedBox ? 0 : shape);
        m.meshes[kSpeck][i] = MakeGpuMesh(MakeSpeckMesh(kind), m.instanceVbo,
                                          kind == MeshKind::RoundedBox ? 0 : shape);
    }
    m.sphereOutlines = {MakeGpuMesh(Outline(16, false), m.instanceVbo, 0),
                        MakeGpuMesh(Outline(8, false), m.instanceVbo, 0),
                        MakeGpuMesh(Outline(6, false), m.instanceVbo, 0)};
    m.capsuleOutlines = {MakeGpuMesh(Outline(16, true), m.instanceVbo, 0),
                         MakeGpuMesh(Outline(8, true), m.instanceVbo, 0),
                         MakeGpuMesh(Outline(6, true), m.instanceVbo, 0)};
    m.boxOutline = MakeGpuMesh(BoxOutline(), m.instanceVbo, 0);
    m.cylinderOutlines = {MakeGpuMesh(Outline(8, true), m.instanceVbo, 0),
                          MakeGpuMesh(Outline(6, true), m.instanceVbo, 0)};
    glGenVertexArrays(1, &m.emptyVao);

    glGenVertexArrays(1, &m.ribbonVao);
    glGenBuffers(1, &m.ribbonVbo);
    glGenBuffers(1, &m.ribbonIbo);
    glBindVertexArray(m.ribbonVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.ribbonVbo);
    const auto rs = static_cast<GLsizei>(sizeof(RibbonVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, rs,
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, rs,
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, rs,
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, rs,
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, pattern)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ribbonIbo);

    glGenVertexArrays(1, &m.particleVao);
    glGenBuffers(1, &m.particleVbo);
    glBindVertexArray(m.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.particleVbo);
    const auto ps = static_cast<GLsizei>(sizeof(ParticleInstance));
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, ps,
                              reinterpret_cast<const void*>(static_cast<std::size_t>(i) * 16));
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);

    if (glGetError() != GL_NO_ERROR) {
        error = "the driver refused the scene buffers";
        return false;
    }
    impl_ = std::move(impl);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name != nullptr && gl::IsSoftwareRenderer(name)) {
        // Multisampling on a software rasteriser costs more than the rest of the frame; the
        // finishing pass smooths the edges instead.
        settings_.msaaSamples = 0;
        settings_.flushEveryTriangles = 2000;
        settings_.showAfterPrepare = true;
        // A quarter of the shadow texels, blurred as far in metres: the soft edges look the
        // same, and the map costs a quarter of the memory and clearing.
        constexpr int kSoftwareShadowMap = 1024;
        settings_.shadowSoftness *=
            static_cast<float>(kSoftwareShadowMap) / static_cast<float>(settings_.shadowMapSize);
        settings_.shadowMapSize = kSoftwareShadowMap;
        settings_.shadowTaps = ShadowTaps::One;
        // Its pixels cost the most: the scene is drawn at the share of the window that keeps
        // 60 frames a second, and scaled up.
        settings_.adaptiveResolution = true;
        settings_.triangleBudget = kSoftwareTriangleBudget;
        Log::Write(
            std::string("software GL (") + name +
            "): multisampling off, edges smoothed after drawing, frame handed over in parts, "
            "1024-texel shadow map read once a pixel, scene resolution by frame time");
    }
    // A driver that refuses the programs these settings use fails here.
    const bool smooth = settings_.smoothEdges && settings_.msaaSamples == 0;
    if (impl_->MeshProgramFor(settings_.shadowTaps, error) == nullptr ||
        impl_->FinishProgramFor(smooth ? FinishStep::SmoothGrade : FinishStep::Grade, error) == 0 ||
        (settings_.adaptiveResolution &&
         impl_->FinishProgramFor(FinishStep::ScaleUp, error) == 0)) {
        impl_.reset();
        return false;
    }
    return true;
}

namespace {

// Radius of the bounding sphere of each unit shape, per unit of its largest scale.
constexpr std::array<float, kBuiltinMeshKinds> kBoundRadius = {0.87f, 0.5f,  1.0f, 1.12f,
                                                               0.71f, 0.71f, 0.87f};
struct Frustum {
    std::array<glm::vec4, 6> planes;

    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (glm::vec4& p : planes) {
            p /= glm::length(glm::vec3(p));
        }
    }
    bool Sees(glm::vec3 c, float r) const {
        for (const glm::vec4& p : planes) {
            if (glm::dot(glm::vec3(p), c) + p.w < -r) {
                return false;
            }
        }
        return true;
    }
    // Whether a sphere swept from `a` to `b` may touch the inside.
    bool SeesSweep(glm::vec3 a, glm::vec3 b, float r) const {
        for (const glm::vec4& p : planes) {
            if (glm::dot(glm::vec3(p), a) + p.w < -r && glm::dot(glm::vec3(p), b) + p.w < -r) {
                return false;
            }
        }
        return true;
    }
};

// Bounding sphere of the part of the view frustum that gets shadows.
void FrustumSphere(const CameraView& c, float aspect, float farDist, glm::vec3& centre,
                   float& radius) {
    const float tanY = std::tan(glm::radians(c.fieldOfView) * 0.5f);
    const float k = tanY * tanY * (1.f + aspect * aspect);
    const float n = c.nearClip;
    const float f = std::max(farDist, n + 0.1f);
    const float mid = std::min(0.5f * (f + n) * (1.f + k), f);
    centre = c.position + c.rotation * kForward * mid;
    radius = std::sqrt((f - mid) * (f - mid) + f * f * k);
}

// World size of the curve whose outline the mesh detail must follow: the whole shape for
// spheres, the girth for the round shapes that stretch along Y, and the corners (as the shader
// clamps them) for rounded boxes.
float DetailSize(MeshKind kind, const glm::mat4& m, float cornerRadius) {
    const glm::vec3 s(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                      glm::length(glm::vec3(m[2])));
    switch (kind) {
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
        case MeshKind::Cone:
            return std::max(s.x, s.z);
        case MeshKind::RoundedBox:
            return 2.f * std::clamp(cornerRadius, 0.f, 0.5f * std::min({s.x, s.y, s.z}));
        default:
            return std::max({s.x, s.y, s.z});
    }
}

glm::ivec2 SceneSize(glm::ivec2 window, float scale) {
    const float share = std::clamp(scale, 0.25f, 1.f);
    return glm::max(glm::ivec2(glm::round(glm::vec2(window) * share)), glm::ivec2(1));
}

float MaxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                               glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

}  // namespace

CameraView ViewFromMainCamera(const World& world, const CameraView& fallback) {
    const Camera* cam = Camera::Main(world);
    if (cam == nullptr) {
        return fallback;
    }
    CameraView v;
    v.position = cam->transform().position();
    v.rotation = cam->transform().rotation();
    v.fieldOfView = cam->fieldOfView;
    v.nearClip = cam->nearClipPlane;
    v.farClip = cam->farClipPlane;
    return v;
}

void ReleaseShaderCompiler() {
    glReleaseShaderCompiler();
}

void Renderer::ObserveFrameTime(float seconds) {
    if (settings_.adaptiveResolution) {
        settings_.resolutionScale = scaler_.Observe(seconds);
    }
}

void Renderer::RenderWorld(World& world, glm::ivec2 size, const CameraView& fallback) {
    RenderWorld(world, ViewFromMainCamera(world, fallback), size);
}

void Renderer::RenderWorld(World& world, const CameraView& camera, glm::ivec2 size) {
    Prepare(world, camera, size);
    Draw();
}

void Renderer::Prepare(World& world, glm::ivec2 size, const CameraView& fallback) {
    Prepare(world, ViewFromMainCamera(world, fallback), size);
}

void Renderer::Prepare(World& world, const CameraView& camera, glm::ivec2 size) {
    stats_ = RenderStats{};
    if (!impl_) {
        return;
    }
    Impl& m = *impl_;
    m.prepared.ready = false;
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    const RenderSettings& s = settings_;
    ++m.frame;
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::mat4 view = ViewMatrix(camera.position, camera.rotation);
    const glm::mat4 proj =
        ProjectionMatrix(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
    const glm::mat4 viewProj = proj * view;
    const glm::vec3 camForward = camera.rotation * kForward;
    const glm::vec3 toSun = -glm::normalize(s.sunDirection + glm::vec3(0.f, -1e-6f, 0.f));
    // The scene may be drawn smaller than the window and scaled up when finished; shapes
    // choose their detail by their size in the scene's own pixels.
    const glm::ivec2 sceneSize = SceneSize(size, s.resolutionScale);
    stats_.sceneSize = sceneSize;
    const float focalPixels =
        0.5f * static_cast<float>(sceneSize.y) / std::tan(glm::radians(camera.fieldOfView) * 0.5f);

    // --- light box: fitted around the near part of the view, snapped to whole texels ---
    glm::mat4 lightVP(1.f);
    float texelWorld = 0.f;
    // The part of the view that receives shadows: a caster whose shadow cannot reach it is
    // left out of the shadow map.
    glm::mat4 shadowedViewProj = viewProj;
    const bool shadows = s.shadows && s.shadowMapSize > 0;
    const int mapSize = std::clamp(s.shadowMapSize, 256, 4096);
    if (shadows) {
        glm::vec3 centre;
        float radius;
        FrustumSphere(camera, aspect, std::min(s.shadowDistance, camera.farClip), centre, radius);
        radius = std::ceil(radius);
        const float shadowedFar = std::max(glm::dot(centre - camera.position, camForward) + radius,
                                           camera.nearClip + 0.1f);
        shadowedViewProj = ProjectionMatrix(camera.fieldOfView, aspect, camera.nearClip,
                                            std::min(shadowedFar, camera.farClip)) *
                           view;
        texelWorld = 2.f * radius / static_cast<float>(mapSize);
        // Light space keeps its origin at the world origin, so snapping keeps shadow edges
        // still while the camera moves.
        const glm::mat4 lightView = ViewMatrix(glm::vec3(0.f), LookRotation(-toSun));
        glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.f));
        c.x = std::floor(c.x / texelWorld) * texelWorld;
        c.y = std::floor(c.y / texelWorld) * texelWorld;
        const float reach = 60.f;  // tall casters outside the view still throw shadows into it
        lightVP = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                             -c.z - radius - reach, -c.z + radius) *
                  lightView;
    }
    const Frustum viewFrustum(viewProj);
    const Frustum lightFrustum(lightVP);
    const Frustum shadowedFrustum(shadowedViewProj);
    const glm::vec3 sunDir = -toSun;
    // Casters thinner than this throw no shadow worth a texel once the filter blurs it.
    const float smallestCaster = 2.f * texelWorld;
    const float smallestDetailCaster = kDetailCasterTexels * texelWorld;
    // How far a caster's shadow can fall before it meets the lowest ground.
    auto shadowLength = [&](glm::vec3 c, float r) {
        return std::clamp((c.y + r - s.shadowGround) / std::max(-sunDir.y, 0.1f), 0.f, 60.f);
    };

    // --- gather ---
    for (std::size_t k = 0; k < kBuiltinMeshKinds; ++k) {
        for (std::size_t d = 0; d < kDetailCount; ++d) {
            m.opaque[k][d].clear();
            m.opaqueDepth[k][d].clear();
        }
    }
    for (auto& list : m.casters) {
        list.clear();
    }
    m.transparent.clear();
    m.customs.clear();
    m.shown.clear();
    for (MeshRenderer* r : m.meshRenderers.In(world)) {
        if (!r->isActiveAndEnabled()) {
            continue;
        }
        const bool custom = r->mesh == MeshKind::Custom;
        if (custom && (!r->customMesh() || r->customMesh()->indices.empty())) {
            continue;
        }
        const bool see = r->transparent && r->colour.w < 0.999f;
        if (see && r->colour.w <= 0.f) {
            continue;
        }
        const glm::mat4& model = r->transform().localToWorld();
        const MeshInstance inst{
            model, glm::vec4(Linear(glm::vec3(r->colour)), see ? r->colour.w : 1.f),
            glm::vec4(Linear(r->emissive), std::clamp(r->gloss, 0.f, 1.f)),
            glm::vec4(r->cornerRadius, r->receiveShadows ? 1.f : 0.f, 0.f, 0.f)};
        const glm::vec3 centre(model[3]);
        if (custom) {
            m.customs.push_back(
                {r->customMesh(), r->customVersion(), inst, see, shadows && r->castShadows});
            continue;
        }
        const auto kind = static_cast<std::size_t>(r->mesh);
        const float radius = kBoundRadius[kind] * MaxScale(model);
        const float depth = glm::dot(centre - camera.position, camForward);
        // Pixels per world unit at the shape; anything reaching the near plane is close.
        const float perUnit = depth > camera.nearClip ? focalPixels / depth : 1e6f;
        const bool inView =
            2.f * radius * perUnit >= kUnseenBelowPixels && viewFrustum.Sees(centre, radius);
        const float smallestCast = r->detail ? smallestDetailCaster : smallestCaster;
        const bool casts = shadows && r->castShadows && 2.f * radius >= smallestCast &&
                           lightFrustum.Sees(centre, radius) &&
                           shadowedFrustum.SeesSweep(
                               centre, centre + sunDir * shadowLength(centre, radius), radius);
        if (casts) {
            const float texels = DetailSize(r->mesh, model, r->cornerRadius) / texelWorld;
            m.casters[CasterList(kind, CasterDetailFor(r->mesh, texels))].push_back(inst);
        }
        if (inView) {
            m.shown.push_back({r->mesh, see, r->detail ? 2.f * radius * perUnit : 0.f,
                               DetailSize(r->mesh, model, r->cornerRadius) * perUnit, depth, inst});
        }
    }
    // A crowded view gets coarser meshes: what software GL pays for most is triangles.
    const float detailScale = m.DetailScaleWithin(s.triangleBudget);
    stats_.detailScale = detailScale;
    for (const Impl::Shown& c : m.shown) {
        if (c.LeftOut(detailScale)) {
            continue;
        }
        const auto kind = static_cast<std::size_t>(c.kind);
        const Detail detail = DetailFor(c.kind, c.pixels * detailScale);
        if (c.see) {
            m.transparent.push_back({c.depth, static_cast<int>(kind), detail, c.inst});
        } else {
            m.opaque[kind][detail].push_back(c.inst);
            m.opaqueDepth[kind][detail].push_back(c.depth);
        }
    }
    std::sort(
        m.transparent.begin(), m.transparent.end(),
        [](const Impl::Transparent& a, const Impl::Transparent& b) { return a.depth > b.depth; });
    m.customCasters.clear();
    for (const Impl::CustomDraw& c : m.customs) {
        if (c.casts) {
            m.customCasters.push_back({c.mesh, c.version, c.inst.model});
        }
    }
    const bool drawShadows = shadows && !m.ShadowMapHolds(mapSize, lightVP);
    stats_.shadowMapKept = shadows && !drawShadows;

    // --- instance buffer ---
    m.all.clear();
    std::array<std::array<Range, kBuiltinMeshKinds>, kDetailCount> mainRange{};
    for (std::size_t k = 0; k < kBuiltinMeshKinds; ++k) {
        for (std::size_t d = 0; d < kDetailCount; ++d) {
            mainRange[d][k] = m.AppendNearestFirst(m.opaque[k][d], m.opaqueDepth[k][d]);
            stats_.meshInstances += static_cast<int>(mainRange[d][k].count);
        }
    }
    std::array<Range, kCasterLists> casterRange{};
    for (std::size_t c = 0; c < kCasterLists; ++c) {
        stats_.shadowCasters += static_cast<int>(m.casters[c].size());
        if (drawShadows) {
            casterRange[c] = {m.all.size(), m.casters[c].size()};
            m.all.insert(m.all.end(), m.casters[c].begin(), m.casters[c].end());
        }
    }
    const std::size_t transparentFirst = m.all.size();
    for (const Impl::Transparent& t : m.transparent) {
        m.all.push_back(t.inst);
    }
    const std::size_t customFirst = m.all.size();
    for (const Impl::CustomDraw& c : m.customs) {
        m.all.push_back(c.inst);
    }
    stats_.transparentInstances = static_cast<int>(m.transparent.size());
    stats_.meshInstances += static_cast<int>(m.transparent.size() + m.customs.size());

    // --- see-through things drawn from their own lists ---
    stats_.ribbons = m.GatherRibbons(world, camera.position);
    stats_.particles = m.GatherParticles(world, camera);

    m.prepared = {.ready = true,
                  .settings = s,
                  .camera = camera,
                  .size = size,
                  .sceneSize = sceneSize,
                  .viewProj = viewProj,
                  .lightVP = lightVP,
                  .toSun = toSun,
                  .texelWorld = texelWorld,
                  .mapSize = mapSize,
                  .shadows = shadows,
                  .drawShadows = drawShadows,
                  .mainRange = mainRange,
                  .casterRange = casterRange,
                  .transparentFirst = transparentFirst,
                  .customFirst = customFirst};
}

void Renderer::Draw() {
    if (!impl_ || !impl_->prepared.ready) {
        return;
    }
    Impl& m = *impl_;
    m.prepared.ready = false;
    const Impl::Prepared& f = m.prepared;
    const RenderSettings& s = f.settings;
    std::string error;
    const MeshProgram* meshProgram = m.MeshProgramFor(s.shadowTaps, error);
    if (meshProgram == nullptr) {
        return;
    }
    const Uniforms& mu = meshProgram->u;
    const CameraView& camera = f.camera;
    const glm::mat4& viewProj = f.viewProj;
    const glm::mat4& lightVP = f.lightVP;
    const glm::vec3& toSun = f.toSun;
    const glm::vec3 fog(s.fogStart, s.fogEnd, s.fogMax);
    const glm::ivec2 sceneSize = f.sceneSize;
    const bool shadows = f.shadows;
    const int mapSize = f.mapSize;
    const float texelWorld = f.texelWorld;
    glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
    glBufferData(
        GL_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(std::max<std::size_t>(m.all.size(), 1) * sizeof(MeshInstance)),
        nullptr, GL_STREAM_DRAW);
    if (!m.all.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(m.all.size() * sizeof(MeshInstance)), m.all.data());
    }

    // Custom meshes: upload new or changed ones, forget those no longer drawn.
    for (const Impl::CustomDraw& c : m.customs) {
        CustomEntry& e = m.custom[c.mesh.get()];
        if (e.mesh.vao == 0 || e.source.lock() != c.mesh) {
            Destroy(e.mesh);
            e.mesh = MakeGpuMesh(*c.mesh, m.instanceVbo, 0);
            e.source = c.mesh;
            e.version = c.version;
        } else if (e.version != c.version) {
            Upload(e.mesh, *c.mesh);
            e.version = c.version;
        }
        e.lastFrame = m.frame;
    }
    for (auto it = m.custom.begin(); it != m.custom.end();) {
        if (it->second.lastFrame != m.frame) {
            Destroy(it->second.mesh);
            it = m.custom.erase(it);
        } else {
            ++it;
        }
    }
    m.unflushed = 0;
    auto drawRange = [&](const GpuMesh& g, Range range) {
        m.Draw(g, range, s.flushEveryTriangles, stats_);
    };

    // --- shadow map ---
    if (f.drawShadows) {
        m.DrawShadowMap(mapSize, lightVP, f.casterRange, f.customFirst, s.flushEveryTriangles,
                        stats_);
    } else if (!shadows) {
        m.shadowDrawn.valid = false;
    }

    // --- opaque shapes ---
    m.EnsureTargets(sceneSize, s.msaaSamples);
    glBindFramebuffer(GL_FRAMEBUFFER, m.msFbo);
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    const glm::vec3 fogLinear = Linear(s.skyHorizon);
    glClearColor(s.skyHorizon.x, s.skyHorizon.y, s.skyHorizon.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise about their outward normals; the mirror in the view
    // matrix turns that clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    glUseProgram(meshProgram->program.id);
    glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(mu.cameraPos, 1, glm::value_ptr(camera.position));
    glUniform3fv(mu.sunDir, 1, glm::value_ptr(toSun));
    const glm::vec3 sun = Linear(s.sunColour) * s.sunIntensity;
    glUniform3fv(mu.sunColour, 1, glm::value_ptr(sun));
    const glm::vec3 ambSky = Linear(s.ambientSky) * s.ambientIntensity;
    const glm::vec3 ambGround = Linear(s.ambientGround) * s.ambientIntensity;
    glUniform3fv(mu.ambSky, 1, glm::value_ptr(ambSky));
    glUniform3fv(mu.ambGround, 1, glm::value_ptr(ambGround));
    glUniform3fv(mu.fogColour, 1, glm::value_ptr(fogLinear));
    glUniform3fv(mu.fog, 1, glm::value_ptr(fog));
    glUniformMatrix4fv(mu.lightVP, 1, GL_FALSE, glm::value_ptr(lightVP));
    glUniform1i(mu.shadowOn, shadows ? 1 : 0);
    const float mapTexel = shadows ? 1.f / static_cast<float>(mapSize) : 0.f;
    glUniform3f(mu.shadow, mapTexel, s.shadowSoftness, std::clamp(s.shadowStrength, 0.f, 1.f));
    glUniform1f(mu.normalBias, texelWorld * 1.5f);
    glUniform1i(mu.shadowMap, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.shadowTex);
    for (std::size_t k = 0; k < kBuiltinMeshKinds; ++k) {
        // Planes are seen from both sides (floors seen from below, banners).
        if (static_cast<MeshKind>(k) == MeshKind::Plane) {
            glDisable(GL_CULL_FACE);
        }
        for (int d = 0; d < kDetailCount; ++d) {
            const GpuMesh& mesh = m.meshes[static_cast<std::size_t>(d)][k];
            glUniform1i(mu.shape, mesh.shape);
            drawRange(mesh, f.mainRange[static_cast<std::size_t>(d)][k]);
        }
        glEnable(GL_CULL_FACE);
    }
    // Runtime meshes may be open fans seen from either side.
    glDisable(GL_CULL_FACE);
    glUniform1i(mu.shape, 0);
    for (std::size_t i = 0; i < m.customs.size(); ++i) {
        if (!m.customs[i].see) {
            drawRange(m.CustomMeshOf(m.customs[i]), {f.customFirst + i, 1});
        }
    }
    glEnable(GL_CULL_FACE);

    // --- sky: fills what no shape covered ---
    glUseProgram(m.skyProgram);
    const glm::mat4 invViewProj = glm::inverse(viewProj);
    glUniformMatrix4fv(glGetUniformLocation(m.skyProgram, "uInvViewProj"), 1, GL_FALSE,
                       glm::value_ptr(invViewProj));
    glUniform3fv(glGetUniformLocation(m.skyProgram, "uCameraPos"), 1,
                 glm::value_ptr(camera.position));
    glUniform3fv(glGetUniformLocation(m.skyProgram, "uZenith"), 1, glm::value_ptr(s.skyZenith));
    glUniform3fv(glGetUniformLocation(m.skyProgram, "uHorizon"), 1, glm::value_ptr(s.skyHorizon));
    glUniform3fv(glGetUniformLocation(m.skyProgram, "uGround"), 1, glm::value_ptr(s.skyGround));
    glUniform3fv(glGetUniformLocation(m.skyProgram, "uSunDir"), 1, glm::value_ptr(toSun));
    glUniform3fv(glGetUniformLocation(m.skyProgram, "uSunColour"), 1, glm::value_ptr(s.sunColour));
    glDepthMask(GL_FALSE);
    glBindVertexArray(m.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;

    // --- see-through things: ribbons, transparent shapes, particles ---
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (!m.ribbonIdx.empty()) {
        glUseProgram(m.ribbonProgram);
        glUniformMatrix4fv(glGetUniformLocation(m.ribbonProgram, "uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(viewProj));
        glUniform3fv(glGetUniformLocation(m.ribbonProgram, "uCameraPos"), 1,
                     glm::value_ptr(camera.position));
        glUniform3fv(glGetUniformLocation(m.ribbonProgram, "uFog"), 1, glm::value_ptr(fog));
        glUniform3fv(glGetUniformLocation(m.ribbonProgram, "uFogColourSrgb"), 1,
                     glm::value_ptr(s.skyHorizon));
        glBindVertexArray(m.ribbonVao);
        glBindBuffer(GL_ARRAY_BUFFER, m.ribbonVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m.ribbonVerts.size() * sizeof(RibbonVertex)),
                     m.ribbonVerts.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m.ribbonIdx.size() * sizeof(std::uint32_t)),
                     m.ribbonIdx.data(), GL_STREAM_DRAW);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -2.f);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m.ribbonIdx.size()), GL_UNSIGNED_INT,
                       nullptr);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
        ++stats_.drawCalls;
    }

    glUseProgram(meshProgram->program.id);
    for (std::size_t i = 0; i < m.transparent.size();) {
        // Neighbours of the same kind and detail share one draw.
        const Impl::Transparent& t = m.transparent[i];
        std::size_t j = i + 1;
        while (j < m.transparent.size() && m.transparent[j].kind == t.kind &&
               m.transparent[j].detail == t.detail) {
            ++j;
        }
        const GpuMesh& mesh =
            m.meshes[static_cast<std::size_t>(t.detail)][static_cast<std::size_t>(t.kind)];
        glUniform1i(mu.shape, mesh.shape);
        drawRange(mesh, {f.transparentFirst + i, j - i});
        i = j;
    }
    glDisable(GL_CULL_FACE);
    glUniform1i(mu.shape, 0);
    for (std::size_t i = 0; i < m.customs.size(); ++i) {
        if (m.customs[i].see) {
            drawRange(m.CustomMeshOf(m.customs[i]), {f.customFirst + i, 1});
        }
    }
    glEnable(GL_CULL_FACE);

    if (!m.particleData.empty()) {
        glUseProgram(m.particleProgram);
        glUniformMatrix4fv(glGetUniformLocation(m.particleProgram, "uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(viewProj));
        glUniform3fv(glGetUniformLocation(m.particleProgram, "uCamRight"), 1,
                     glm::value_ptr(camera.rotation * kRight));
        glUniform3fv(glGetUniformLocation(m.particleProgram, "uCamUp"), 1,
                     glm::value_ptr(camera.rotation * kUp));
        glUniform3fv(glGetUniformLocation(m.particleProgram, "uCameraPos"), 1,
                     glm::value_ptr(camera.position));
        glUniform3fv(glGetUniformLocation(m.particleProgram, "uFog"), 1, glm::value_ptr(fog));
        glUniform3fv(glGetUniformLocation(m.particleProgram, "uFogColourSrgb"), 1,
                     glm::value_ptr(s.skyHorizon));
        glBindVertexArray(m.particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, m.particleVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m.particleData.size() * sizeof(ParticleInstance)),
                     m.particleData.data(), GL_STREAM_DRAW);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(m.particleData.size()));
        glEnable(GL_CULL_FACE);
        ++stats_.drawCalls;
    }

    // --- finish: resolve, grade, scale up to the window ---
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (m.targetMultisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.resolveFbo);
        glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, sceneSize.x, sceneSize.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    m.Finish(sceneSize, f.size, s.smoothEdges && !m.targetMultisampled, stats_);
}

}  // namespace ff
