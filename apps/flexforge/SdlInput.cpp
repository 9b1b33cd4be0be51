/*
 * Translates one SDL event at a time into calls on the engine's InputState. Keys and buttons go
 * through the two mapping functions, and positions are multiplied by pixelScale to turn window
 * units into drawable pixels. The left mouse button also drives a touch of its own, with
 * mouseDown_ remembering between events whether that touch is down. Event types it does not handle
 * return false; a handled type returns true even when the event is dropped.
 */
#include "apps/flexforge/SdlInput.h"

namespace ff::app {

namespace {

// These are SDL keycodes, which follow the keyboard layout and not the position of the key.
// Unlisted keys become Key::None, which Handle drops.
Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
            return Key::Enter;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F11:
            return Key::F11;
        default:
            return Key::None;
    }
}

// Button 0 is the one Handle also turns into a touch.
int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

bool SdlInput::Handle(const SDL_Event& e, InputState& in, float pixelScale) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL send repeats; dropping them leaves one down and one up for
            // each press.
            if (e.key.repeat != 0) {
                return true;
            }
            const Key k = MapKey(e.key.keysym.sym);
            if (k != Key::None) {
                in.KeyEvent(k, e.type == SDL_KEYDOWN);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                return true;  // already seen as a finger
            }
            const glm::vec2 p(static_cast<float>(e.motion.x) * pixelScale,
                              static_cast<float>(e.motion.y) * pixelScale);
            in.MouseMove(p);
            // A mouse moving with no button held has no touch to move.
            if (mouseDown_) {
                in.TouchMove(kMouseTouchId, p);
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also sends mouse events made from touches. Letting them through would add a
            // second touch, under the mouse's id, for the same finger.
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                return true;
            }
            const glm::vec2 p(static_cast<float>(e.button.x) * pixelScale,
                              static_cast<float>(e.button.y) * pixelScale);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const int b = MapButton(e.button.button);
            // The pointer is moved first, so the button change happens at the position of the
            // click.
            in.MouseMove(p);
            in.MouseButton(b, down);
            if (b == 0) {
                if (down) {
                    in.TouchDown(kMouseTouchId, p);
                } else {
                    in.TouchUp(kMouseTouchId, p);
                }
                mouseDown_ = down;
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so its size is needed: 0.5
            // across a window 800 wide at scale 2 is pixel 800.
            int w = 0, h = 0;
            SDL_Window* win = SDL_GetMouseFocus();
            // The window with keyboard focus stands in when none has the mouse.
            if (win == nullptr) {
                win = SDL_GetKeyboardFocus();
            }
            if (win != nullptr) {
                SDL_GetWindowSize(win, &w, &h);
            }
            const glm::vec2 p(e.tfinger.x * static_cast<float>(w) * pixelScale,
                              e.tfinger.y * static_cast<float>(h) * pixelScale);
            // Finger ids are large and arbitrary; keep them clear of the mouse's touch.
            const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
            // The id lies between 1 and 0x40000000, so it never equals kMouseTouchId. It is
            // computed the same way for all three events, so a move or lift carries the id its
            // touch began with.
            if (e.type == SDL_FINGERDOWN) {
                in.TouchDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                in.TouchMove(id, p);
            } else {
                in.TouchUp(id, p);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace ff::app
