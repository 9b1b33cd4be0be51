/*
 * Collects raw reports between frames and turns them into one frame's view of touches, buttons and
 * keys. Touches and edges wait in raw_ and the pending flags until BeginFrame publishes them; held
 * state and the mouse position change at once.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <utility>

namespace ff {

void InputState::BeginFrame() {
    touches_.clear();
    for (RawTouch& t : raw_) {
        Touch out;
        out.id = t.id;
        out.position = t.position;
        out.deltaPosition = t.delta;
        // The order is the priority: a touch that went down and up between two frames is reported
        // once, as Ended.
        if (t.canceled) {
            out.phase = TouchPhase::Canceled;
        } else if (t.ended) {
            out.phase = TouchPhase::Ended;
        } else if (t.began) {
            out.phase = TouchPhase::Began;
        } else if (t.moved) {
            out.phase = TouchPhase::Moved;
        } else {
            out.phase = TouchPhase::Stationary;
        }
        touches_.push_back(out);
        t.began = t.moved = false;
        t.delta = glm::vec2(0.f);
    }
    // A touch that ended is seen for exactly one frame.
    std::erase_if(raw_, [](const RawTouch& t) { return t.ended || t.canceled; });

    for (int b = 0; b < kButtons; ++b) {
        // Taking the edge also clears it, so it lasts one frame.
        pressed_[b] = std::exchange(pendingPressed_[b], false);
        released_[b] = std::exchange(pendingReleased_[b], false);
    }
    keysDown_ = pendingDown_;
    keysUp_ = pendingUp_;
    pendingDown_.reset();
    pendingUp_.reset();
}

// Skips finished touches, so a finger that lands again with the same id before BeginFrame gets a
// new entry.
InputState::RawTouch* InputState::FindRaw(int id) {
    auto it = std::find_if(raw_.begin(), raw_.end(), [id](const RawTouch& t) {
        return t.id == id && !t.ended && !t.canceled;
    });
    return it == raw_.end() ? nullptr : &*it;
}

// The pointer is good until the next BeginFrame or Clear, which replace touches_.
const Touch* InputState::FindTouch(int id) const {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void InputState::TouchDown(int id, glm::vec2 pos) {
    // A repeated down for a live touch only updates its position; no second Began follows.
    if (RawTouch* t = FindRaw(id)) {
        t->position = pos;
        return;
    }
    RawTouch t;
    t.id = id;
    t.position = pos;
    t.began = true;
    raw_.push_back(t);
}

void InputState::TouchMove(int id, glm::vec2 pos) {
    RawTouch* t = FindRaw(id);
    if (t == nullptr) {
        return;
    }
    // Adds up the moves since the last frame: 10 to 14 to 17 gives 7.
    t->delta += pos - t->position;
    t->position = pos;
    t->moved = true;
}

void InputState::TouchUp(int id, glm::vec2 pos, bool canceled) {
    RawTouch* t = FindRaw(id);
    if (t == nullptr) {
        return;
    }
    t->delta += pos - t->position;
    t->position = pos;
    (canceled ? t->canceled : t->ended) = true;
}

void InputState::MouseMove(glm::vec2 pos) {
    mouse_ = pos;
}

void InputState::MouseButton(int button, bool down) {
    if (!valid(button)) {
        return;
    }
    // Compares with the old held state, so repeated down reports give one edge, and a quick click
    // between frames still leaves both a press and a release.
    if (down && !held_[button]) {
        pendingPressed_[button] = true;
    }
    if (!down && held_[button]) {
        pendingReleased_[button] = true;
    }
    held_[button] = down;
}

void InputState::KeyEvent(Key key, bool down) {
    const auto i = idx(key);
    if (down && !keysHeld_[i]) {
        pendingDown_[i] = true;
    }
    if (!down && keysHeld_[i]) {
        pendingUp_[i] = true;
    }
    keysHeld_[i] = down;
}

void InputState::Clear() {
    *this = InputState();
}

}  // namespace ff
