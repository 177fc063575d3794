#include "platform/host/java_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Recorder final : public host::JavaObject {
  public:
    Recorder() : JavaObject("test.Recorder") {
        // The signature stands for a string, a float array, an int and a boolean, with no result.
        // The handler copies the arguments, so tests can read them after the call.
        register_method("Take", "(Ljava/lang/String;[FIZ)V",
                        [this](const host::JavaArguments& arguments) { calls.push_back(arguments); });
        register_method("Fail", "()V", [](const host::JavaArguments&) {
            throw host::JavaException("java.lang.RuntimeException", "boom");
        });
    }
    std::vector<host::JavaArguments> calls;
};

// Turns the outcome of a call into text: the Java class of the error, or "none". Only
// JavaException is caught.
std::string java_class_of_error(const std::function<void()>& call) {
    try {
        call();
    } catch (const host::JavaException& error) {
        return error.java_class();
    }
    return "none";
}

TEST(JavaBridgeTest, SignatureFollowsTheArgumentTypes) {
    EXPECT_EQ(host::java_signature({}), "()V");
    // Each argument adds its own code in order: the string its class name, then [F, I, F and Z.
    EXPECT_EQ(host::java_signature({std::string("a"), std::vector<float>{1.0f}, std::int32_t{3}, 2.5f, true}),
              "(Ljava/lang/String;[FIFZ)V");
}

TEST(JavaBridgeTest, MethodsAreFoundByNameAndSignature) {
    Recorder recorder;
    recorder.call("Take", {std::string("x"), std::vector<float>{1.0f, 2.0f}, std::int32_t{7}, false});
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(std::get<std::vector<float>>(recorder.calls[0][1]), (std::vector<float>{1.0f, 2.0f}));

    // The same name with the pose as text is another signature: no such method.
    EXPECT_EQ(java_class_of_error([&] {
                  recorder.call("Take", {std::string("x"), std::string("1,2"), std::int32_t{7}, false});
              }),
              "java.lang.NoSuchMethodError");
    EXPECT_EQ(java_class_of_error([&] { recorder.call("Missing", {}); }), "java.lang.NoSuchMethodError");
    EXPECT_EQ(java_class_of_error([&] { recorder.call("Fail", {}); }), "java.lang.RuntimeException");
    // Neither the unmatched calls nor the failing one reached Take, so its first call is still the
    // only one recorded.
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST(JavaBridgeTest, PlayerClassCarriesTheCurrentActivity) {
    EXPECT_EQ(java_class_of_error([] { host::JavaClass("no.such.Class"); }),
              "java.lang.ClassNotFoundException");

    auto activity = std::make_shared<Recorder>();
    host::set_current_activity(activity);
    const host::JavaClass player(host::kPlayerClass);
    EXPECT_EQ(player.get_static_object(host::kCurrentActivityField), activity);
    EXPECT_EQ(java_class_of_error([&] { player.get_static_object("noSuchField"); }),
              "java.lang.NoSuchFieldError");

    // The player object was made while an activity was set, yet it must now return null: the field
    // is read at each call. This also leaves no activity behind for later tests.
    host::set_current_activity(nullptr);
    EXPECT_EQ(player.get_static_object(host::kCurrentActivityField), nullptr);
}

}  // namespace
