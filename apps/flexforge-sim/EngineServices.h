/*
 * Builds the engine's systems for one world and registers the screen size and the audio device
 * with it as services. Members are constructed in the order they are declared and destroyed in
 * reverse.
 */
#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/FaceCameraSystem.h"
#include "engine/camera/ScreenMetrics.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UIInputSystem.h"

#include <memory>

namespace ff::app {

// The engine's per-world systems. Made after the world and torn down before it, once the
// world's objects are gone.
struct EngineServices {
    EngineServices(World& world, glm::vec2 screenSize, std::unique_ptr<AudioDevice> audioDevice)
        : physics(world),
          navigation(world),
          animation(world),
          uiInput(world),
          cameras(world),
          facing(world),
          audio(std::move(audioDevice)) {
        screen.size = screenSize;
        // The world is given plain pointers into this struct, so it must stay at one address for
        // as long as the world may look the services up.
        world.SetService<ScreenMetrics>(&screen);
        world.SetService<AudioDevice>(audio.get());
    }

    ScreenMetrics screen;
    PhysicsWorld physics;
    NavigationSystem navigation;
    AnimationSystem animation;
    ui::UIInputSystem uiInput;
    CameraSystem cameras;
    FaceCameraSystem facing;
    std::unique_ptr<AudioDevice> audio;
};

}  // namespace ff::app
