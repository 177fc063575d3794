// A Java-style bridge to the host: classes found by name, static fields, and objects whose methods are
// called by name with typed arguments. The method's signature comes from the argument types, as a JNI
// bridge derives it, so a call with the wrong types finds no method.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

// A Java exception that reached native code: its Java class name and message.
class JavaException : public std::runtime_error {
  public:
    JavaException(std::string java_class, const std::string& message);
    const std::string& java_class() const { return java_class_; }

  private:
    std::string java_class_;
};

// String, float[], int, float, boolean.
using JavaArgument = std::variant<std::string, std::vector<float>, std::int32_t, float, bool>;
using JavaArguments = std::vector<JavaArgument>;

// "(Ljava/lang/String;[F)V": the signature of a method returning nothing.
std::string java_signature(const JavaArguments& arguments);

class JavaObject {
  public:
    virtual ~JavaObject() = default;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    const std::string& class_name() const { return class_name_; }

    // Throws JavaException "java.lang.NoSuchMethodError" when no method has this name and signature, and
    // passes on whatever the method throws.
    void call(std::string_view method, const JavaArguments& arguments);

  protected:
    explicit JavaObject(std::string class_name) : class_name_(std::move(class_name)) {}
    using Method = std::function<void(const JavaArguments&)>;
    void register_method(const std::string& name, const std::string& signature, Method method);

  private:
    std::string class_name_;
    std::map<std::string, Method, std::less<>> methods_;  // name + signature
};

// A class's static object fields. Classes exist once defined; define() is idempotent.
class JavaClass {
  public:
    // Throws JavaException "java.lang.ClassNotFoundException" for a class nobody defined.
    explicit JavaClass(std::string name);
    const std::string& name() const { return name_; }

    // Throws "java.lang.NoSuchFieldError" for a field the class does not have; a field that holds no
    // object gives null.
    std::shared_ptr<JavaObject> get_static_object(const std::string& field) const;

    static void define(const std::string& name, const std::vector<std::string>& fields);
    static void set_static_object(const std::string& name, const std::string& field,
                                  std::shared_ptr<JavaObject> value);

  private:
    std::string name_;
};

// The engine's player class, whose static "currentActivity" is the host activity.
inline constexpr const char* kPlayerClass = "org.tevrin.engine.PlayerActivityHost";
inline constexpr const char* kCurrentActivityField = "currentActivity";

// Defines the player class (once) and sets its current activity; null clears it.
void set_current_activity(std::shared_ptr<JavaObject> activity);

}  // namespace host
