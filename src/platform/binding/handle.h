// Non-owning handles between sources, consumers and controllers that read as empty once the other side
// is gone, so that a scene torn down in any order never reaches a freed object.
#pragma once

#include <memory>

namespace binding {

// Carries a token that expires with the object. Copies get their own token.
class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<char>()) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>()) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;

    std::weak_ptr<const void> lifetime_token() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr_(object) {
        if (object != nullptr) {
            life_ = static_cast<const Lifetime&>(*object).lifetime_token();
        }
    }
    Handle(T& object) : Handle(&object) {}

    T* get() const { return (ptr_ == nullptr || life_.expired()) ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace binding
