// Shared pieces of the client runtime's tests: a host activity that records its calls, a player with an
// XR runtime that is up, and the native bridge's process-wide state put back between tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/host/java_bridge.h"
#include "platform/xr/general_settings.h"
#include "runtime/client/core/android_signaling_handler.h"
#include "support/player_fixture.h"

namespace client_test {

// Takes StartNativeActivity with the host's real signature; `fail` makes the call throw.
class RecordingActivity final : public host::JavaObject {
  public:
    RecordingActivity() : JavaObject("test.RecordingActivity") {
        host::JavaArguments shape(6, std::string());
        shape.emplace_back(std::vector<float>());
        shape.insert(shape.end(), 4, std::string());
        register_method(
            "StartNativeActivity", host::java_signature(shape), [this](const host::JavaArguments& a) {
                calls.push_back(a);
                if (on_call) {
                    on_call();
                }
                if (fail) {
                    throw host::JavaException("java.lang.RuntimeException", "the activity refused");
                }
            });
    }
    std::vector<host::JavaArguments> calls;
    std::function<void()> on_call;
    bool fail = false;
};

// A signaling object that takes every call and does nothing.
class NullSignaling final : public tevrin::SignalingBase {
  public:
    void Start(std::string_view, std::uint32_t) override {}
    void Stop() override {}
    void SendSdp(std::string_view) override {}
    void SendIceCandidate(std::string_view, std::int32_t, std::string_view) override {}
};

inline void reset_bridge() {
    tevrin::AndroidSignalingHandler::AndroidSignaling.set(nullptr);
    tevrin::AndroidSignalingHandler::Address.set("");
    tevrin::AndroidSignalingHandler::Port.set(0);
}

// A player whose XR runtime is running, as when the menu is up.
class XrFixture : public test_support::PlayerFixture {
  protected:
    XrFixture()
        : loader_(std::make_shared<xr::OpenXrLoader>()),
          settings_(xr::GeneralSettings::with_loader(loader_)) {
        loader_->initialize();
        loader_->start();
        reset_bridge();
    }
    ~XrFixture() override {
        host::set_current_activity(nullptr);
        reset_bridge();
    }

    std::shared_ptr<xr::OpenXrLoader> loader_;
    xr::ScopedGeneralSettings settings_;
};

// One line of the native library's boundary transcript.
struct TranscriptLine {
    std::string kind;  // "call", "callback", "session"
    std::string name;
    nlohmann::json arguments;   // an array
    std::optional<int> result;  // callbacks only
};

// Points the native library's transcript at a file of its own while it lives. Set it up while no
// library thread runs.
class Transcript {
  public:
    explicit Transcript(std::filesystem::path path) : path_(std::move(path)) {
        std::filesystem::remove(path_);
        ::setenv("VEXO_CLIENT_TRANSCRIPT", path_.c_str(), 1);
    }
    ~Transcript() { ::unsetenv("VEXO_CLIENT_TRANSCRIPT"); }
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    std::vector<TranscriptLine> lines() const {
        static const std::regex form(R"((call|callback|session) (\w+)\((.*)\)( -> (-?\d+))?)");
        std::vector<TranscriptLine> out;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (!std::regex_match(line, match, form)) {
                ADD_FAILURE() << "not a transcript line: " << line;
                continue;
            }
            out.push_back({match[1], match[2], nlohmann::json::parse("[" + match[3].str() + "]"),
                           match[5].matched ? std::optional<int>(std::stoi(match[5])) : std::nullopt});
        }
        return out;
    }
    // "callback ShouldStartSignaling -> 1", "call CallCreateAnswerSdp", ... in order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& line : lines()) {
            out.push_back(line.kind + " " + line.name +
                          (line.result ? " -> " + std::to_string(*line.result) : ""));
        }
        return out;
    }
    std::vector<TranscriptLine> named(const std::string& name) const {
        std::vector<TranscriptLine> out;
        for (auto& line : lines()) {
            if (line.name == name) {
                out.push_back(std::move(line));
            }
        }
        return out;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace client_test
