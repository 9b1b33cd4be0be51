#pragma once

#include "engine/core/Input.h"

#include <optional>
#include <string>
#include <vector>

namespace ff::app {

// One line of an input script: at `time` seconds of simulated real time, do `kind`.
struct ScriptEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        Tap,
        Drag,
        KeyDown,
        KeyUp,
        Joystick,
        JoystickRelease,
        Press,
        Wait,
    };
    double time = 0.0;
    Kind kind = Kind::Wait;
    int id = 0;
    float x = 0.f, y = 0.f, x2 = 0.f, y2 = 0.f;
    double duration = 0.0;
    Key key = Key::None;
    std::string name;
    int line = 0;
};

struct Script {
    std::string path;
    // How long the script wants to run when the command line does not say (@seconds N).
    double seconds = 0.0;
    // The scene the script starts in when the command line names none (@scene NAME).
    std::string scene;
    std::vector<ScriptEvent> events;  // sorted by time, stable
};

// Reads a script; on failure returns nullopt and an error naming the file and line.
std::optional<Script> LoadScript(const std::string& path, std::string& error);
std::optional<Script> ParseScript(const std::string& text, const std::string& path,
                                  std::string& error);
std::optional<Key> KeyFromName(const std::string& name);
// The event as a script line at `time`, its numbers written so they read back to the same bits;
// nullopt for a button name a line cannot carry.
std::optional<std::string> FormatScriptLine(const ScriptEvent& e, double time);

}  // namespace ff::app
