/*
 * Checks the component that puts a data source into the scene by wrapping an inner store. The
 * store is allocated and initialized once, either when the object is activated or earlier if
 * something uses the component first. Values live in the inner store, but consumers are told that
 * the component is their source. The last test covers the global provider: its single instance,
 * its lookup by type, and its end when the player quits and its object is destroyed.
 */
#include "platform/binding/data_source_go_base.h"

#include <gtest/gtest.h>

#include "platform/binding/data_controller_go_base.h"
#include "platform/binding/data_source_provider.h"
#include "platform/binding/key_path_object_store.h"
#include "platform/binding/recording_consumer.h"
#include "support/player_fixture.h"

namespace {

using binding::Value;
using binding_test::RecordingConsumer;

// Records the order of its hooks; initialization publishes one value.
class Source : public binding::DataSourceGOBase {
  public:
    // Must point to a log before the store is first used, because both hooks write through it
    // unchecked.
    std::vector<std::string>* calls = nullptr;

  protected:
    std::shared_ptr<binding::DataSource> AllocateDataSource() override {
        calls->push_back("allocate");
        return std::make_shared<binding::KeyPathObjectStore>();
    }
    // By now the store exists and knows its type, which the logged text confirms. The SetValue
    // call below uses that store and does not start a second initialization.
    void InitializeDataSource() override {
        calls->push_back("initialize type=" + GetInnerDataSource().GetDataSourceType());
        SetValue("ready", Value(true));
    }
};

class Controller : public binding::DataControllerGOBase {};

class DataSourceGOBaseTest : public test_support::PlayerFixture {
  protected:
    // Built inactive, so the scene values are set before the component is created.
    Source& make_source(std::vector<std::string>& calls, const std::string& type = "settings") {
        auto& object = create("source", nullptr, false);
        auto& source = object.add_component<Source>();
        source.calls = &calls;
        source.SetDataSourceType(type);
        return source;
    }
};

TEST_F(DataSourceGOBaseTest, InitializesOnceWhenCreated) {
    std::vector<std::string> calls;
    Source& source = make_source(calls);
    // Adding the component to an inactive object and setting its type runs neither hook.
    EXPECT_TRUE(calls.empty());
    source.game_object().set_active(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"allocate", "initialize type=settings"}));
    EXPECT_EQ(source.GetValue("ready"), Value(true));
    // Switching the object off and on again must not allocate a new store, as that would lose
    // values and listeners.
    source.game_object().set_active(false);
    source.game_object().set_active(true);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DataSourceGOBaseTest, AnEarlierUseOfTheStoreInitializesFirst) {
    std::vector<std::string> calls;
    Source& source = make_source(calls);
    RecordingConsumer consumer;
    // Registering a listener needs the store, so both hooks run here although the object is still
    // inactive. The later activation finds the work done.
    source.AddDataConsumerListener("ready", consumer);  // before the component is created
    EXPECT_EQ(calls, (std::vector<std::string>{"allocate", "initialize type=settings"}));
    EXPECT_TRUE(source.IsDataSourceInitialized());
    source.game_object().set_active(true);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DataSourceGOBaseTest, ConsumersHearFromTheComponentNotItsInnerStore) {
    std::vector<std::string> calls;
    Source& source = make_source(calls);
    source.game_object().set_active(true);
    RecordingConsumer consumer;
    source.AddDataConsumerListener("settings.DefaultPort", consumer);
    // The third argument makes the change atomic, hence the begin and end around the one value.
    source.SetValue("settings.DefaultPort", Value(80u), true);
    EXPECT_EQ(consumer.events,
              (std::vector<std::string>{"begin", "settings.DefaultPort=80 DatumModified", "end"}));
    // A consumer that kept or compared the source it is given would otherwise end up with the
    // inner store instead of the component.
    EXPECT_EQ(consumer.last_source, &source);
    EXPECT_TRUE(source.HasListener("settings.DefaultPort", consumer));
}

TEST_F(DataSourceGOBaseTest, HandsTypeAndControllerToTheInnerStore) {
    std::vector<std::string> calls;
    Source& source = make_source(calls, "history");
    auto& controller = create("controller").add_component<Controller>();
    // Set while no inner store exists yet; the component keeps the controller and passes it on
    // when activation allocates the store.
    source.SetDataController(&controller);
    source.game_object().set_active(true);
    EXPECT_EQ(source.GetInnerDataSource().GetDataSourceType(), "history");
    EXPECT_EQ(source.GetInnerDataSource().GetDataController(), &controller);
    EXPECT_EQ(source.GetDataSourceTypes(), std::vector<std::string>{"history"});
    // The component is also a provider of exactly one type: it returns itself for its own type and
    // null for another.
    EXPECT_EQ(source.GetDataSource("history"), &source);
    EXPECT_EQ(source.GetDataSource("settings"), nullptr);
}

TEST_F(DataSourceGOBaseTest, GlobalProviderLookups) {
    // Asking before a provider exists creates none; the instance is simply null.
    EXPECT_FALSE(binding::GlobalDataSourceProvider::IsInitialized());
    EXPECT_EQ(binding::GlobalDataSourceProvider::Instance(), nullptr);

    std::vector<std::string> calls;
    Source& settings = make_source(calls, "settings");
    Source& history = make_source(calls, "history");
    Source& second = make_source(calls, "settings");
    auto& object = create("global");
    auto& global = object.add_component<binding::GlobalDataSourceProvider>();
    global.AddDataSource(settings);
    global.AddDataSource(history);
    global.AddDataSource(second);
    // Neither a second source of a known type nor adding the same source again lengthens the type
    // list, which stays at settings and history.
    global.AddDataSource(settings);

    ASSERT_TRUE(binding::GlobalDataSourceProvider::IsInitialized());
    EXPECT_EQ(binding::GlobalDataSourceProvider::Instance(), &global);
    EXPECT_EQ(global.GetDataSourceTypes(), (std::vector<std::string>{"settings", "history"}));
    EXPECT_EQ(global.GetDataSource("settings"), &settings);  // the first of a type
    EXPECT_EQ(global.GetDataSource("bookmarks"), nullptr);

    player().destroy_immediate(settings.game_object());
    // The destroyed source is skipped, and the second one of its type, hidden behind it until now,
    // takes its place.
    EXPECT_EQ(global.GetDataSource("settings"), &second);

    // Quitting marks the provider as shutting down while the component can still be asked.
    // Destroying its object is what ends the initialized state.
    player().quit();
    EXPECT_TRUE(global.IsShuttingDown());
    player().destroy_immediate(object);
    EXPECT_FALSE(binding::GlobalDataSourceProvider::IsInitialized());
}

}  // namespace
