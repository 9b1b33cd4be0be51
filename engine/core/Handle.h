#pragma once

#include <cstdint>
#include <utility>

namespace ff {

// Shared liveness flag of a scene object or component. Handles keep it alive after the target
// is freed, so a handle can tell that its target is gone. Main thread only.
class Life {
  public:
    bool alive() const { return alive_; }
    void Kill() { alive_ = false; }
    void Retain() { ++refs_; }
    // Out of line: frees the flag with its last reference.
    void Release();

  private:
    bool alive_ = true;
    std::uint32_t refs_ = 0;
};

// Counted reference to a Life.
class LifeRef {
  public:
    LifeRef() = default;
    explicit LifeRef(Life* life) : life_(life) {
        if (life_ != nullptr) {
            life_->Retain();
        }
    }
    LifeRef(const LifeRef& o) : LifeRef(o.life_) {}
    LifeRef(LifeRef&& o) noexcept : life_(std::exchange(o.life_, nullptr)) {}
    LifeRef& operator=(LifeRef o) noexcept {
        std::swap(life_, o.life_);
        return *this;
    }
    ~LifeRef() {
        if (life_ != nullptr) {
            life_->Release();
        }
    }
    bool alive() const { return life_ != nullptr && life_->alive(); }
    Life* get() const { return life_; }
    bool operator==(const LifeRef& o) const { return life_ == o.life_; }

  private:
    Life* life_ = nullptr;
};

// A checked reference to a scene object or component: reads null once the target is destroyed.
template <typename T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a null pointer
    Handle(T* target, Life* life) : target_(target), life_(life) {}

    T* get() const { return life_.alive() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { *this = Handle(); }
    const LifeRef& life() const { return life_; }

    template <typename U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(get()), life_.get());
    }

  private:
    T* target_ = nullptr;
    LifeRef life_;
};

}  // namespace ff
