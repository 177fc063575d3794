// Weak handles for objects that others point at without owning: scene objects, components and binding
// objects. A handle names its object and the generation it was taken in; it reads as empty once the
// object is gone or has started a new generation, so a recycled object never answers to an old handle.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {

// Outlives its object as long as a handle holds it.
struct TrackSlot {
    std::atomic<std::uint32_t> generation{0};
    std::atomic<bool> alive{true};
};

}  // namespace detail

class Trackable {
  public:
    Trackable() : slot_(std::make_shared<detail::TrackSlot>()) {}
    // A copy is another object: it starts with handles of its own.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { end_tracking(); }

    // Every handle taken so far reads as empty from now on; handles taken afterwards work (an object
    // that is handed out again, such as a pooled item).
    void invalidate_handles() { slot_->generation.fetch_add(1, std::memory_order_relaxed); }

  protected:
    // Handles, old and new, read as empty for the rest of the object's life (a destroyed scene object).
    void end_tracking() { slot_->alive.store(false, std::memory_order_relaxed); }

  private:
    template <class T>
    friend class Ref;
    std::shared_ptr<detail::TrackSlot> slot_;
};

// A non-owning handle to any Trackable.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object != nullptr) {
            const Trackable& tracked = *object;
            slot_ = tracked.slot_;
            generation_ = slot_->generation.load(std::memory_order_relaxed);
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (ptr_ == nullptr || !slot_->alive.load(std::memory_order_relaxed) ||
            slot_->generation.load(std::memory_order_relaxed) != generation_) {
            return nullptr;
        }
        return ptr_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<const detail::TrackSlot> slot_;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
