// Builds the settings store as the scene does and records what its listeners are told.
#pragma once

#include <string>
#include <vector>

#include "frontend/settings/data_source_settings.h"
#include "platform/binding/data_source.h"
#include "support/player_fixture.h"

namespace tevrin::settings_test {

// Both texts must match the store's log lines letter for letter. If they drift apart, saves()
// counts 0 and saved_texts() comes back empty.
inline constexpr const char* kSavingLine = "[DataSourceSettings]: Saving Settings!";
inline constexpr const char* kSavedPrefix = "[DataSourceSettings]: Saved!\n";

// A consumer that writes down every notification it gets.
class RecordingConsumer : public binding::DataConsumer {
  public:
    struct Notification {
        std::string key_path;
        binding::Value value;
        binding::DataChangeType kind;
    };

    void Attach(const binding::DataSourceMap&, binding::DataController*,
                const std::optional<std::string>&) override {}
    void Detach() override {}
    bool IsAttached() const override { return true; }
    // Begins and ends are counted apart, so a test can tell whether every change set that was
    // opened was also closed.
    void DataChangeSetBegin(binding::DataSource&) override { ++begins; }
    void DataChangeSetEnd(binding::DataSource&) override { ++ends; }
    void NotifyDataChanged(binding::DataSource&, const std::string& resolvedKeyPath,
                           const binding::Value& value, binding::DataChangeType dataChangeType) override {
        notifications.push_back({resolvedKeyPath, value, dataChangeType});
    }

    // Returns the values in the order they arrived, for an exact match of the path: a change
    // reported at "a.b" is not found under "a". With no match the result is empty.
    std::vector<binding::Value> values_at(const std::string& key_path) const {
        std::vector<binding::Value> out;
        for (const auto& n : notifications) {
            if (n.key_path == key_path) {
                out.push_back(n.value);
            }
        }
        return out;
    }

    std::vector<Notification> notifications;
    int begins = 0;
    int ends = 0;
};

class SettingsFixture : public test_support::PlayerFixture {
  protected:
    // Scene values are set on the inactive object; activating it creates the store.
    DataSourceSettings& make_store(binding::DataController* controller = nullptr) {
        auto& object = create("Settings", nullptr, false);
        auto& store = object.add_component<DataSourceSettings>();
        store.SetDataSourceType("settings");
        // The controller has to be in place before the object is activated below, and stays null
        // unless the test passes one.
        store._controller = controller;
        object.set_active(true);
        return store;
    }

    // Call this before the store is created if the store is to load the entry. The save matters to
    // stored_entry(), which reads the file and not the player's preferences in memory.
    void store_entry(const std::string& json) {
        player().storage().preferences().set_string(DataSourceSettings::kPreferenceEntry, json);
        player().storage().preferences().save();
    }

    // The entry as a fresh read of the preference file finds it.
    std::string stored_entry() const {
        return engine::Preferences(data_dir()).get_string(DataSourceSettings::kPreferenceEntry);
    }

    // Counts announcements in the log, so it covers every store of the test together.
    std::size_t saves() const { return log_.count(kSavingLine); }

    std::vector<std::string> saved_texts() const {
        std::vector<std::string> out;
        for (const auto& text : log_.texts(engine::LogLevel::Info)) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test. A text of the prefix followed by "{}" yields "{}".
            if (text.rfind(kSavedPrefix, 0) == 0) {
                out.push_back(text.substr(std::string(kSavedPrefix).size()));
            }
        }
        return out;
    }
};

}  // namespace tevrin::settings_test
