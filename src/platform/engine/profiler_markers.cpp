/*
 * Keeps a stack of open sample names beside a tally per name; ending a sample pops the stack but
 * leaves the tally, so unfinished samples count too.
 */
#include "platform/engine/profiler_markers.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace engine {

void ProfilerMarkers::begin_sample(const std::string& name) {
    open_samples_.push_back(name);
    // Beginning the same name twice leaves one entry with count 2.
    auto it = std::find_if(sample_counts_.begin(), sample_counts_.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it == sample_counts_.end()) {
        sample_counts_.emplace_back(name, 1);
    } else {
        ++it->second;
    }
}

void ProfilerMarkers::end_sample() {
    if (open_samples_.empty()) {
        Log::error("Non matching Profiler.EndSample");
        return;
    }
    // The most recently begun sample is closed, whatever its name.
    open_samples_.pop_back();
}

int ProfilerMarkers::begin_count(const std::string& name) const {
    for (const auto& [sample, count] : sample_counts_) {
        if (sample == name) {
            return count;
        }
    }
    return 0;
}

}  // namespace engine
