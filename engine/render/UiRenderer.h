#pragma once

#include "engine/render/CameraView.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

class World;

// The shapes an Image's sprite name asks for; drawn in code, tinted by the image colour.
// Names (any case): "" or "rect" plain, "circle", "button" (raised, with a lit top and a
// darker lip), "shadow" (soft blur), "energy"/"bolt", "gem"/"diamond", "power"/"fist", "coin",
// "star", "arrow" (points right), "lock", "gear"/"settings", "close"/"x", "play",
// "hand"/"tap", "check". Unknown names draw the plain rectangle.
enum class UiSprite {
    Plain,
    Circle,
    Button,
    Shadow,
    Bolt,
    Gem,
    Fist,
    Coin,
    Star,
    Arrow,
    Lock,
    Gear,
    Close,
    Play,
    Hand,
    Check,
    // The shop's pictures, drawn in the image's colour and accent.
    TopTee,
    TopTank,
    TopHoodie,
    TopVest,
    TopJersey,
    TopGi,
    BotShorts,
    BotJoggers,
    BotTrunks,
    BotCargo,
    BotTights,
    BotGiPants,
    HairBuzz,
    HairSpiky,
    HairMohawk,
    HairTopknot,
    HairAfro,
    HairMullet,
    PetPup,
    PetKitten,
    PetBunny,
    PetChick,
    PetPanda,
    PetDragon,
    PetRobot,
};
UiSprite SpriteFromName(std::string_view name);

// The developer panel: lines the app fills (frame times, activity, wallet, events).
struct DevOverlay {
    bool visible = false;
    std::vector<std::string> lines;
    void Toggle() { visible = !visible; }
};

// Draws the UI over the 3D frame: every shown canvas of a world in canvas order, and the
// developer panel. Needs a current GL 3.3 core context from Init on; destroy it before the
// window.
class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Builds the shader and loads the fonts; false with a one-line reason on failure.
    bool Init(std::string& error);

    // `size` is the back buffer in pixels (the size the world's ScreenMetrics holds);
    // world-space canvases are placed with `camera`.
    void RenderCanvases(const World& world, glm::ivec2 size, const CameraView& camera);
    void RenderOverlay(const DevOverlay& overlay, glm::ivec2 size);
    // Draw calls since the last RenderCanvases began.
    int drawCalls() const { return drawCalls_; }
    // Whether icons are drawn once into an atlas at the size they are shown and copied from
    // there. Init turns it on on software GL, whose pixels pay for every shape of a picture;
    // false when the driver refuses the atlas.
    bool SetIconBaking(bool on);
    // Pictures drawn into the atlas since Init.
    int iconsBaked() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int drawCalls_ = 0;
};

}  // namespace ff
