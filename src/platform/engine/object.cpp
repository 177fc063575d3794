/*
 * Numbers objects from one atomic counter, starting at 1, as they are constructed.
 */
#include "platform/engine/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> next_instance_id{1};
}

Object::Object(std::string name) : name_(std::move(name)), instance_id_(next_instance_id++) {}

}  // namespace engine
