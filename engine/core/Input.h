#pragma once

#include <glm/vec2.hpp>

#include <bitset>
#include <vector>

namespace ff {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    glm::vec2 position{0.f};  // window pixels, origin top-left, y down
    glm::vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game reads; the app maps its platform's key codes onto these.
enum class Key {
    None,
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Space,
    LeftShift,
    RightShift,
    Escape,
    Enter,
    F1,
    F11,
    Count
};

// Input of one frame. The app (or a test, or the simulator's script) reports raw changes
// between frames; BeginFrame turns them into this frame's edges and phases.
class InputState {
  public:
    // Called by the world at the start of a frame: what was reported since the previous frame
    // becomes this frame's edges and touch phases; touches that ended last frame are dropped.
    void BeginFrame();

    void TouchDown(int id, glm::vec2 pos);
    void TouchMove(int id, glm::vec2 pos);
    void TouchUp(int id, glm::vec2 pos, bool canceled = false);
    void MouseMove(glm::vec2 pos);
    void MouseButton(int button, bool down);
    void KeyEvent(Key key, bool down);
    void Clear();

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int id) const;
    glm::vec2 mousePosition() const { return mouse_; }
    bool GetMouseButton(int b) const { return valid(b) && held_[b]; }
    bool GetMouseButtonDown(int b) const { return valid(b) && pressed_[b]; }
    bool GetMouseButtonUp(int b) const { return valid(b) && released_[b]; }
    bool GetKey(Key k) const { return keysHeld_[idx(k)]; }
    bool GetKeyDown(Key k) const { return keysDown_[idx(k)]; }
    bool GetKeyUp(Key k) const { return keysUp_[idx(k)]; }
    bool anyKeyDown() const { return keysDown_.any(); }

  private:
    struct RawTouch {
        int id = 0;
        glm::vec2 position{0.f};
        glm::vec2 delta{0.f};
        bool began = false;
        bool moved = false;
        bool ended = false;
        bool canceled = false;
    };
    static constexpr int kButtons = 3;
    static bool valid(int b) { return b >= 0 && b < kButtons; }
    static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
    RawTouch* FindRaw(int id);

    // Raw state reported by the app since the last frame began.
    std::vector<RawTouch> raw_;
    bool pendingPressed_[kButtons] = {};
    bool pendingReleased_[kButtons] = {};
    std::bitset<static_cast<std::size_t>(Key::Count)> pendingDown_, pendingUp_;
    // What this frame sees.
    std::vector<Touch> touches_;
    glm::vec2 mouse_{0.f};
    bool held_[kButtons] = {};
    bool pressed_[kButtons] = {};
    bool released_[kButtons] = {};
    std::bitset<static_cast<std::size_t>(Key::Count)> keysHeld_, keysDown_, keysUp_;
};

}  // namespace ff
