// A scene with the data file and the history store, as the app builds it, in a temporary data directory;
// the store records every notification, change set and set-value it makes, in order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/history/data_source_history.h"
#include "frontend/persistence/io_utilities.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/binding/data_change.h"
#include "platform/engine/files.h"
#include "support/player_fixture.h"

namespace test_support {

// "entry:<ID>", "item:<ID text>@<index>", "none", or the value's text.
inline std::string describe(const binding::Value& value) {
    if (auto entry = value.as_object<tevrin::HistoryElement>()) {
        return "entry:" + std::to_string(entry->ID);
    }
    if (auto item = value.as_object<binding::CollectionItemIdentifier>()) {
        return "item:" + item->key_path + "@" + std::to_string(item->index);
    }
    return value.is_empty() ? "none" : value.to_text();
}

class RecordingHistory : public tevrin::DataSourceHistory {
  public:
    std::vector<std::string> events;

    void DataChangeSetBegin() override {
        events.push_back("begin");
        DataSourceHistory::DataChangeSetBegin();
    }
    void DataChangeSetEnd() override {
        events.push_back("end");
        DataSourceHistory::DataChangeSetEnd();
    }
    // The framework's set operation notifies (key path, value, datum modified, not atomic) itself.
    void SetValue(const std::string& keyPath, const binding::Value& value, bool atomic) override {
        events.push_back("set " + keyPath + " " + describe(value) + (atomic ? " atomic" : ""));
        DataSourceHistory::SetValue(keyPath, value, atomic);
    }
    void NotifyDataChanged(const std::string& keyPath, const binding::Value& value,
                           binding::DataChangeType type, bool atomic) override {
        events.push_back(keyPath + " " + describe(value) + " " + std::string(binding::to_string(type)) +
                         (atomic ? " atomic" : ""));
        DataSourceHistory::NotifyDataChanged(keyPath, value, type, atomic);
    }
};

class HistorySceneFixture : public PlayerFixture {
  protected:
    // Builds the settings store, the data file and then the history store, which loads the saved
    // history as it is created; without `historyUp` its object stays inactive, so the store is not up.
    void build_scene(bool historyUp = true) {
        auto& settingsObject = create("Settings", nullptr, false);
        settings = &settingsObject.add_component<tevrin::DataSourceSettings>();
        settings->SetDataSourceType(tevrin::DataSourceSettings::kDataSourceType);
        settingsObject.set_active(true);
        auto& dataObject = create("Data", nullptr, false);
        io = &dataObject.add_component<tevrin::IOUtilities>();
        io->_settingsSource = settings;
        auto& historyObject = create("History", nullptr, false);
        store = &historyObject.add_component<RecordingHistory>();
        store->SetDataSourceType(tevrin::DataSourceHistory::kDataSourceType);
        io->_historySource = store;
        dataObject.set_active(true);
        historyObject.set_active(historyUp);
    }
    void restart() {
        restart_player();
        build_scene();
    }

    std::string settings_json() const { return settings->GetSettingsSerialized(); }
    std::filesystem::path data_file() const { return data_dir() / tevrin::IOUtilities::kDefaultFileName; }
    std::optional<std::string> file_text() const { return engine::read_file(data_file()); }
    void write_data_file(const std::string& history) const {
        engine::write_file_atomically(data_file(),
                                      std::string(R"({"DefaultPort":9999})") + "\n\n\n" + history);
    }
    // The entries' IDs in map order.
    std::vector<std::uint64_t> stored_ids() const {
        std::vector<std::uint64_t> ids;
        for (const auto& [id, entry] : store->servers()) {
            ids.push_back(id);
        }
        return ids;
    }
    // The files of the data directory but the preferences the settings store keeps there.
    std::vector<std::string> data_dir_files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data_dir())) {
            const std::string name = entry.path().filename().string();
            if (name != engine::Preferences::kFileName &&
                name.rfind(engine::temporary_prefix(engine::Preferences::kFileName), 0) != 0) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    tevrin::DataSourceSettings* settings = nullptr;
    tevrin::IOUtilities* io = nullptr;
    RecordingHistory* store = nullptr;
};

// A saved entry with a fixed ID, for files written by tests.
inline tevrin::HistoryEntry saved_entry(std::uint64_t id, std::string address, std::uint32_t port,
                                        std::uint64_t lastConnection, std::string label) {
    return std::make_shared<tevrin::HistoryElement>(std::move(address), port, lastConnection, id,
                                                    std::move(label));
}

}  // namespace test_support
