// A behaviour that records its lifecycle calls into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace engine_test {

using Journal = std::vector<std::string>;

class Recorder : public engine::MonoBehaviour {
  public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnApplicationQuit() override { note("OnApplicationQuit"); }
    void OnApplicationFocus(bool focused) override { note(focused ? "Focus(true)" : "Focus(false)"); }

    void note(const std::string& what) { journal_.push_back(label_ + "." + what); }

  private:
    Journal& journal_;
    std::string label_;
};

// A fixture base, so that the journal outlives the player, whose shutdown still writes to it.
struct JournalHolder {
    Journal journal;
};

}  // namespace engine_test
