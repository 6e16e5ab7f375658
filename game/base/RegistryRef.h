#pragma once

// A counted reference to one entry of a shared registry (a picture, a sound effect): the holder
// owns one reference and gives it back when it is destroyed, reset or assigned another one.
// Moves, never copies. It reads as the plain pointer that the drawing and playing calls take,
// but only while it is held: a temporary reference does not convert, so no pointer outlives the
// reference it came from.

#include <utility>

template <class T, void (*Release)(T*)> class TRegistryRef {
  public:
    TRegistryRef() = default;
    // Takes over one reference that the registry has already counted.
    explicit TRegistryRef(T* counted) noexcept : entry_(counted) {}
    ~TRegistryRef() { reset(); }

    TRegistryRef(TRegistryRef&& other) noexcept : entry_(std::exchange(other.entry_, nullptr)) {}
    TRegistryRef& operator=(TRegistryRef&& other) noexcept {
        if (this != &other) {
            reset();
            entry_ = std::exchange(other.entry_, nullptr);
        }
        return *this;
    }
    TRegistryRef(const TRegistryRef&) = delete;
    TRegistryRef& operator=(const TRegistryRef&) = delete;

    T* get() const noexcept { return entry_; }
    T* operator->() const noexcept { return entry_; }
    operator T*() const& noexcept { return entry_; }
    operator T*() && = delete;

    // Hands the reference over to a holder that gives it back itself; this one is empty.
    T* release() noexcept { return std::exchange(entry_, nullptr); }

    // Gives the reference back; the holder is empty afterwards.
    void reset() noexcept {
        if (entry_ != nullptr) {
            Release(std::exchange(entry_, nullptr));
        }
    }

  private:
    T* entry_ = nullptr;
};
