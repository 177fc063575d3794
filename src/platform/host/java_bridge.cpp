/*
 * Keeps a process-wide table of classes and their static object fields, and dispatches method
 * calls on host objects by name and argument types. A class must be defined before a JavaClass can
 * name it, and a field before it can be set. Lookups that fail surface as JavaException carrying
 * the matching Java error class. One mutex guards the table, while an object's own method map has
 * no lock.
 */
#include "platform/host/java_bridge.h"

#include <mutex>

namespace host {

namespace {

struct ClassRegistry {
    // The engine's player class exists whenever the engine runs; its activity may not be set yet.
    ClassRegistry() { classes[kPlayerClass][kCurrentActivityField] = nullptr; }
    // Guards classes, which maps class name to field name to object; a null object is a field that
    // exists but is unset.
    std::mutex mutex;
    std::map<std::string, std::map<std::string, std::shared_ptr<JavaObject>>, std::less<>> classes;
};

ClassRegistry& registry() {
    static ClassRegistry instance;
    return instance;
}

std::string signature_of(const JavaArgument& argument) {
    struct Visitor {
        std::string operator()(const std::string&) const { return "Ljava/lang/String;"; }
        std::string operator()(const std::vector<float>&) const { return "[F"; }
        std::string operator()(std::int32_t) const { return "I"; }
        std::string operator()(float) const { return "F"; }
        std::string operator()(bool) const { return "Z"; }
    };
    return std::visit(Visitor{}, argument);
}

}  // namespace

// The base is built first, so the message has copied the class name before it is moved into the
// member.
JavaException::JavaException(std::string java_class, const std::string& message)
    : std::runtime_error(java_class + ": " + message), java_class_(std::move(java_class)) {}

std::string java_signature(const JavaArguments& arguments) {
    std::string signature = "(";
    for (const auto& argument : arguments) {
        signature += signature_of(argument);
    }
    return signature + ")V";
}

void JavaObject::call(std::string_view method, const JavaArguments& arguments) {
    // The types are part of the key: calling "Stop" with the int 3 looks up "Stop(I)V", with 3.0f
    // "Stop(F)V".
    const std::string key = std::string(method) + java_signature(arguments);
    const auto found = methods_.find(key);
    if (found == methods_.end()) {
        throw JavaException("java.lang.NoSuchMethodError", "no method " + key + " in class " + class_name_);
    }
    found->second(arguments);
}

void JavaObject::register_method(const std::string& name, const std::string& signature, Method method) {
    // Registering the same name and signature again replaces the earlier method; other signatures
    // stand beside it as overloads.
    methods_[name + signature] = std::move(method);
}

JavaClass::JavaClass(std::string name) : name_(std::move(name)) {
    auto& classes = registry();
    const std::lock_guard lock(classes.mutex);
    if (classes.classes.find(name_) == classes.classes.end()) {
        throw JavaException("java.lang.ClassNotFoundException", name_);
    }
}

std::shared_ptr<JavaObject> JavaClass::get_static_object(const std::string& field) const {
    auto& classes = registry();
    const std::lock_guard lock(classes.mutex);
    // The constructor has checked that the class exists and no entry is ever removed, so at()
    // finds it.
    const auto& fields = classes.classes.at(name_);
    const auto found = fields.find(field);
    if (found == fields.end()) {
        throw JavaException("java.lang.NoSuchFieldError", name_ + "." + field);
    }
    // The caller gets shared ownership, so the object outlives a later change of the field.
    return found->second;
}

void JavaClass::define(const std::string& name, const std::vector<std::string>& fields) {
    auto& classes = registry();
    const std::lock_guard lock(classes.mutex);
    auto& known = classes.classes[name];
    for (const auto& field : fields) {
        // Adds missing fields as null and leaves existing values alone, so defining a class again
        // does not clear its current activity.
        known.try_emplace(field);
    }
}

void JavaClass::set_static_object(const std::string& name, const std::string& field,
                                  std::shared_ptr<JavaObject> value) {
    auto& classes = registry();
    const std::lock_guard lock(classes.mutex);
    const auto found = classes.classes.find(name);
    if (found == classes.classes.end() || found->second.find(field) == found->second.end()) {
        throw JavaException("java.lang.NoSuchFieldError", name + "." + field);
    }
    found->second[field] = std::move(value);
}

void set_current_activity(std::shared_ptr<JavaObject> activity) {
    JavaClass::define(kPlayerClass, {kCurrentActivityField});
    JavaClass::set_static_object(kPlayerClass, kCurrentActivityField, std::move(activity));
}

}  // namespace host
