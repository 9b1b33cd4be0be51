#include "engine/core/Sequence.h"

#include <array>
#include <new>

namespace ff::sequence_frames {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeep = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeep = false;
#else
constexpr bool kKeep = true;
#endif
#else
constexpr bool kKeep = true;
#endif

constexpr std::size_t kStep = 64;     // bytes between the sizes kept apart
constexpr std::size_t kClasses = 64;  // frames up to 4 KB are kept

struct FreeFrame {
    FreeFrame* next;
};

// The thread's kept frames by size class. Plain data, so it is there for frames freed while the
// thread's other objects are being destroyed.
thread_local std::array<FreeFrame*, kClasses> kept{};
thread_local bool ending = false;

// Hands the kept frames back when the thread ends; frames freed after that go straight back.
struct Release {
    ~Release() {
        ending = true;
        for (FreeFrame*& head : kept) {
            while (head != nullptr) {
                FreeFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};
thread_local Release release;

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kStep - 1) / kStep;
}

}  // namespace

void* Take(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    if (!kKeep || c >= kClasses) {
        return ::operator new(bytes);
    }
    (void)release;  // made with the thread's first frame
    if (FreeFrame* f = kept[c]) {
        kept[c] = f->next;
        return f;
    }
    return ::operator new(c* kStep);
}

void Give(void* frame, std::size_t bytes) noexcept {
    const std::size_t c = ClassOf(bytes);
    if (!kKeep || c >= kClasses || ending) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = kept[c];
    kept[c] = f;
}

}  // namespace ff::sequence_frames
