// Profiler markers; counted so tests can see which sections ran.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class ProfilerMarkers {
  public:
    void begin_sample(const std::string& name);
    // Logs an error when no sample is open.
    void end_sample();
    // How often a sample of this name was begun.
    int begin_count(const std::string& name) const;
    int open_samples() const { return static_cast<int>(open_samples_.size()); }

  private:
    std::vector<std::string> open_samples_;
    std::vector<std::pair<std::string, int>> sample_counts_;
};

}  // namespace engine
