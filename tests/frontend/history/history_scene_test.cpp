/*
 * Saves a history file, builds the history scene over it and checks the way through: the file's
 * entry reaches the store, the store is offered to bindings as "history", and an edited entry goes
 * back to the same file.
 */
#include <gtest/gtest.h>

#include "frontend/history/history_scene.h"
#include "frontend/history/history_scene_fixture.h"
#include "platform/binding/data_source_provider.h"

namespace {

class AddHistoryToSceneTest : public test_support::HistorySceneFixture {};

TEST_F(AddHistoryToSceneTest, TheStoreLoadsTheHistoryTheDataFileReadAndIsOffered) {
    write_data_file(
        R"({"entries":[{"key":4,"value":{"ID":4,"Address":"10.0.0.4","IsTrackedInHistory":true}}]})");
    create("Provider").add_component<binding::GlobalDataSourceProvider>();
    auto& settingsObject = create("Settings", nullptr, false);
    auto& settingsStore = settingsObject.add_component<tevrin::DataSourceSettings>();
    settingsStore.SetDataSourceType(tevrin::DataSourceSettings::kDataSourceType);
    settingsObject.set_active(true);

    const auto scene = tevrin::AddHistoryToScene(player(), settingsStore);
    EXPECT_EQ(tevrin::IOUtilities::Instance(), scene.dataFile);
    EXPECT_EQ(scene.historyDataSource->GetDataSourceType(), "history");
    EXPECT_EQ(scene.historyDataSource->GetCollectionCount("history"), 1);
    EXPECT_EQ(binding::GlobalDataSourceProvider::Instance()->GetDataSource("history"),
              scene.historyDataSource.get());

    // Entry 4 came from the file, so this edits a loaded entry. The file is then compared whole:
    // settings text, three newlines, history text, the same layout that write_data_file produces
    // for the load.
    scene.historyDataSource->UpdateEntryField(*scene.historyDataSource->servers().get(4), "Label",
                                              binding::Value("Lab"), -1);
    EXPECT_EQ(*file_text(), settingsStore.GetSettingsSerialized() + "\n\n\n" +
                                scene.historyDataSource->GetServersSerialized());
}

}  // namespace
