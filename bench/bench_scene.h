// What the benchmarks share: a player on a temporary data directory that never sleeps between frames,
// millisecond counters, and the history store and list items they measure against.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/data_binding/data_consumer_custom_text.h"
#include "frontend/history/data_source_history.h"
#include "platform/engine/player.h"
#include "platform/ui/text_label.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline engine::PlayerOptions player_options(const std::filesystem::path& dataDir) {
    engine::PlayerOptions options;
    options.data_dir = dataDir;
    options.device_name = "bench";
    options.simulate_sleep = true;
    return options;
}

// `entries` servers, each at its own address, with a label and a connection time.
inline void fill_history(tevrin::DataSourceHistory& store, int entries) {
    for (int i = 0; i < entries; ++i) {
        store.AddEntry(std::make_shared<tevrin::HistoryElement>(
            "10." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) + "." +
                std::to_string(i % 256),
            9000 + i % 100, 20240101000000000ull + static_cast<std::uint64_t>(i) * 1000,
            static_cast<std::uint64_t>(i + 1), "Server " + std::to_string(i)));
    }
}

// A list item's three captions under `root`, each with a text consumer that its list attaches.
inline std::vector<tevrin::DataConsumerCustomText*> add_item_captions(engine::Player& player,
                                                                      engine::GameObject& root) {
    std::vector<tevrin::DataConsumerCustomText*> consumers;
    for (const char* caption : {"{{ Label }}", "{{ Address }}", "{{ FormattedConnectionClock }}"}) {
        auto& field = player.create_object("Caption", &root);
        field.add_component<ui::TextLabel>(caption);
        auto& consumer = field.add_component<tevrin::DataConsumerCustomText>();
        consumer.data_source_types = {tevrin::DataSourceHistory::kDataSourceType};
        consumer.auto_attach = false;
        consumers.push_back(&consumer);
    }
    return consumers;
}

}  // namespace bench
