// The root of every scene object; Ref (trackable.h) is the handle that reads as empty once it is destroyed.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/trackable.h"

namespace engine {

// Trackable is a virtual base, so an object that is also a binding interface has one set of handles.
class Object : public virtual Trackable, public std::enable_shared_from_this<Object> {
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
    void mark_destroyed() {
        destroyed_ = true;
        end_tracking();
    }
    friend class GameObject;
    std::string name_;
    int instance_id_;
    bool destroyed_ = false;
    bool destroy_pending_ = false;
};

}  // namespace engine
