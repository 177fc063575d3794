// Turns the tab buttons' commands into calls on the page handler: "Activate" shows a page, the change
// kinds of a page template add or remove its page.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "frontend/pages/active_page_handler.h"
#include "platform/binding/data_controller_go_base.h"

namespace tevrin {

// A member of a key-value pair that is not of the type asked for.
class InvalidCastError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DataControllerTabs : public binding::DataControllerGOBase {
  public:
    static constexpr const char* kNotAPairMessage =
        " ### -> public static KeyValuePair<object , object > CastFrom(Object obj) : Error : obj argument "
        "must "
        "be KeyValuePair<,>";

    // Scene value.
    engine::Ref<ActivePageHandler> _pageHandler;

    // Throws what CastFrom throws for data that is not a key-value pair; nothing is changed then.
    void ProcessCommand(const std::string& command, const binding::Value& data,
                        const binding::ValueMap* optionalParameters) override;

    // Reads a key-value pair object and converts both members: std::invalid_argument when the object is
    // no pair, InvalidCastError when a member is of another type.
    template <class TKey, class TValue>
    static std::pair<TKey, TValue> CastFrom(const binding::Value& obj) {
        const auto pair = obj.as_object<binding::KeyValuePair>();
        if (!pair) {
            throw std::invalid_argument(kNotAPairMessage);
        }
        return {CastMember<TKey>(pair->key), CastMember<TValue>(pair->value)};
    }

  private:
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
        using element = T;
    };

    template <class T>
    static T CastMember(const binding::Value& member) {
        if constexpr (IsSharedPtr<T>::value) {
            if (member.is_empty()) {
                return nullptr;
            }
            if (auto object = member.as_object<typename IsSharedPtr<T>::element>()) {
                return object;
            }
            throw InvalidCastError("Specified cast is not valid.");
        } else if constexpr (std::is_pointer_v<T>) {
            if (member.is_empty()) {
                return nullptr;
            }
            if (auto* object = member.as_scene_object<std::remove_pointer_t<T>>()) {
                return object;
            }
            throw InvalidCastError("Specified cast is not valid.");
        } else {
            try {
                return member.to<T>();
            } catch (const binding::ValueConversionError&) {
                throw InvalidCastError("Specified cast is not valid.");
            }
        }
    }
};

}  // namespace tevrin
