#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace ff {

class Scheduler;

// Where sequences keep their frames: freed frames are kept by size, a few dozen bytes apart,
// and handed to the next sequence of that size, so sequences that come and go while the game
// runs do not allocate. Frames of a thread are its own. Sanitized builds allocate each frame
// afresh, so a frame used after its end is caught.
namespace sequence_frames {
void* Take(std::size_t bytes);
void Give(void* frame, std::size_t bytes) noexcept;
}  // namespace sequence_frames

// A stepwise sequence: a coroutine that waits between steps. Write a member function that
// returns Sequence and co_awaits Wait{s}, WaitRealtime{s}, NextFrame{}, WaitUntil{pred} or
// another Sequence; start it with Component::StartSequence. The first step runs at once.
class Sequence {
  public:
    enum class WaitKind { None, GameTime, RealTime, Frame, Until, Child };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        std::int64_t frame = 0;
        std::function<bool()> predicate;
        std::shared_ptr<bool> childDone;
        std::uint64_t child = 0;  // the scheduler's id of the child being waited on
        std::shared_ptr<bool> selfDone;
        Scheduler* scheduler = nullptr;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            if (selfDone) {
                *selfDone = true;
            }
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(std::size_t bytes) { return sequence_frames::Take(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            sequence_frames::Give(frame, bytes);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence runs it as a child with the parent's owner; the parent resumes
    // the frame after the child finishes. Stopping the parent stops the child.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Waits this many seconds of game time (follows the time scale; never ends at scale 0).
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame (from the next one on) on which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace ff
