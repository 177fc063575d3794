// The root of every scene object and the non-owning handle that notices destruction.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
  public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    int instance_id() const { return instance_id_; }
    // True once the object is really gone (a deferred destroy has run, not merely been asked for).
    bool destroyed() const { return destroyed_; }
    bool destroy_pending() const { return destroy_pending_; }

  protected:
    explicit Object(std::string name = {});

  private:
    friend class Player;
    friend class GameObject;
    std::string name_;
    int instance_id_;
    bool destroyed_ = false;
    bool destroy_pending_ = false;
};

// Reads as empty once its object is destroyed; the scene owns objects, components hold Refs.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object != nullptr) {
            life_ = static_cast<const Object*>(object)->weak_from_this();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (ptr_ == nullptr || life_.expired()) {
            return nullptr;
        }
        return static_cast<const Object*>(ptr_)->destroyed() ? nullptr : ptr_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const Object> life_;
};

}  // namespace engine
