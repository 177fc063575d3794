// XR loaders: what brings the headset's XR runtime up and down. The desktop build has no runtime, so its
// OpenXR loader keeps the state a real one would and answers with outcomes that tests can choose.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace xr {

enum class LoaderStep { Initialize, Start, Stop, Deinitialize };

const char* to_string(LoaderStep step);

class Loader {
  public:
    virtual ~Loader() = default;
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    const std::string& name() const { return name_; }

    // Each answers whether the step succeeded.
    virtual bool initialize() = 0;
    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual bool deinitialize() = 0;

  protected:
    explicit Loader(std::string name) : name_(std::move(name)) {}

  private:
    std::string name_;
};

class OpenXrLoader final : public Loader {
  public:
    OpenXrLoader() : Loader("OpenXR Loader") {}

    bool initialize() override;
    bool start() override;
    bool stop() override;
    bool deinitialize() override;

    // What the next calls of a step answer (true unless set otherwise).
    void set_outcome(LoaderStep step, bool succeeds);
    // Told about every step with its outcome, after the state has changed.
    void set_observer(std::function<void(LoaderStep, bool)> observer) { observer_ = std::move(observer); }

    bool initialized() const { return initialized_; }
    bool running() const { return running_; }
    const std::vector<LoaderStep>& calls() const { return calls_; }
    int call_count(LoaderStep step) const;

  private:
    bool run(LoaderStep step);

    std::array<bool, 4> outcomes_{true, true, true, true};
    std::function<void(LoaderStep, bool)> observer_;
    std::vector<LoaderStep> calls_;
    bool initialized_ = false;
    bool running_ = false;
};

}  // namespace xr
