/*
 * Tests the attach life cycle of a data consumer: attached from outside with given sources, or by
 * itself at the end of the frame in which it was enabled, using providers found above it.
 * Attaching registers key paths, and values already in the source are pushed at once, so the
 * recorded events show both the order of calls and the data delivered. Several cases attach, clear
 * the events and then change one thing, leaving only its effects in the record. Source choice,
 * controller lookup, nested consumers and failing pushes are covered as well.
 */
#include "frontend/data_binding/data_consumer_custom_base.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "consumer_test_support.h"
#include "platform/binding/data_source_provider.h"

namespace {

using binding::Value;
using consumer_test::Controller;
using consumer_test::RecordingConsumer;
using consumer_test::Source;
using Events = std::vector<std::string>;

constexpr const char* kLongWarning =
    "Already attached externally and attaching again before detaching with different data.  Will "
    "automatically "
    "detach to correct. KeyPath: ";

class DataConsumerCustomBaseTest : public consumer_test::ConsumerFixture {
  protected:
    DataConsumerCustomBaseTest() {
        history_ = &make_source("history");
        // Two labels under different prefixes let one local path, Label, resolve to home under 7
        // and to work under 8.
        history_->SetValue("7.Label", Value("home"));
        history_->SetValue("8.Label", Value("work"));
    }
    Source* history_ = nullptr;
};

TEST_F(DataConsumerCustomBaseTest, AttachedInTheEnablingFrameStaysExternalAndSelfAttachIsSilent) {
    auto& item = create("item", nullptr, false);
    auto& consumer = make_consumer(item, {"history"});
    consumer.keyPaths = {"Label"};
    item.set_active(true);
    consumer.Attach(map_of({history_}), nullptr, "7");  // as a collection placing its item
    EXPECT_EQ(consumer.events, (Events{"AttachDataConsumer", "7.Label Label=home DatumAdded"}));
    step();  // the end-of-frame self-attach
    EXPECT_TRUE(consumer.IsAttached());
    EXPECT_TRUE(consumer.IsExternallyAttached());
    EXPECT_EQ(consumer.ResolvedKeyPathPrefix(), "7");
    // Still two events: self-attaching found the consumer attached and neither attached again nor
    // warned.
    EXPECT_EQ(consumer.events.size(), 2u);
    EXPECT_TRUE(log_.texts(engine::LogLevel::Warning).empty());
}

TEST_F(DataConsumerCustomBaseTest, SelfAttachesAtTheEndOfTheEnablingFrame) {
    auto& root = create("root");
    // Self-attaching starts from the item and looks upwards, so the provider on the parent makes
    // the source available.
    root.add_component<binding::DataSourceProviderComponent>().AddDataSource(*history_);
    auto& item = create("item", &root, false);
    auto& consumer = make_consumer(item, {"history"});
    consumer.keyPaths = {"7.Label"};
    item.set_active(true);
    // Enabling alone does not attach; this gap is what lets a collection attach the item first.
    EXPECT_FALSE(consumer.IsAttached());
    step();
    ASSERT_TRUE(consumer.IsAttached());
    EXPECT_FALSE(consumer.IsExternallyAttached());
    EXPECT_EQ(consumer.events, (Events{"AttachDataConsumer", "7.Label 7.Label=home DatumAdded"}));

    consumer.events.clear();
    history_->SetValue("7.Label", Value("cabin"));
    EXPECT_EQ(consumer.events, (Events{"7.Label 7.Label=cabin DatumModified"}));

    item.set_active(false);  // detaches
    EXPECT_FALSE(consumer.IsAttached());
    EXPECT_FALSE(history_->HasListener("7.Label", consumer));
    EXPECT_EQ(consumer.ResolvedKeyPathPrefix(), "");
    EXPECT_EQ(consumer.DataController(), nullptr);
    // A detach empties the map and leaves the pointer valid, whereas the controller becomes null.
    ASSERT_NE(consumer.DataSources(), nullptr);
    EXPECT_TRUE(consumer.DataSources()->empty());
}

TEST_F(DataConsumerCustomBaseTest, ReattachWithTheSameDataChangesNothing) {
    auto& item = create("item");
    auto& controller = item.add_component<Controller>();
    auto& consumer = make_consumer(item, {"history"});
    consumer.keyPaths = {"Label"};
    const auto sources = map_of({history_});
    consumer.Attach(sources, &controller, "7");
    consumer.events.clear();
    // A second map with equal content and a prefix in a new string: the comparison goes by value,
    // so neither counts as a change.
    consumer.Attach(map_of({history_}), &controller, std::string("7"));
    EXPECT_TRUE(consumer.events.empty());
    EXPECT_TRUE(log_.texts(engine::LogLevel::Warning).empty());
}

TEST_F(DataConsumerCustomBaseTest, ReattachWithAnotherPrefixWarnsAndPushesAgain) {
    auto& item = create("item");
    auto& consumer = make_consumer(item, {"history"});
    consumer.keyPaths = {"Label"};
    consumer.Attach(map_of({history_}), nullptr, "7");
    consumer.events.clear();
    consumer.Attach(map_of({history_}), nullptr, "8");
    // The old listeners go before the new ones are registered, and the value under the new prefix
    // is pushed as added: 8 and Label give 8.Label, which holds work.
    EXPECT_EQ(consumer.events,
              (Events{"DetachDataConsumer", "AttachDataConsumer", "8.Label Label=work DatumAdded"}));
    EXPECT_EQ(log_.texts(engine::LogLevel::Warning), Events{std::string(kLongWarning) + "8"});
    EXPECT_FALSE(history_->HasListener("7.Label", consumer));
    EXPECT_TRUE(consumer.IsExternallyAttached());
}

TEST_F(DataConsumerCustomBaseTest, AbsentPrefixKeepsTheOldOneButCountsAsAChange) {
    const struct {
        const char* what;
        std::string stored;
    } cases[] = {{"stored prefix 7", "7"}, {"stored prefix empty", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log_.clear();
        auto& item = create("item");
        auto& consumer = make_consumer(item, {"history"});
        // Both cases resolve to 7.Label: with the prefix 7 the path is local, without one it is
        // written in full.
        consumer.keyPaths = {c.stored.empty() ? "7.Label" : "Label"};
        consumer.Attach(map_of({history_}), nullptr, c.stored);
        consumer.events.clear();
        // Absent differs from the stored prefix in the comparison, so even with equal sources and
        // an unchanged result the consumer detaches, attaches and warns.
        consumer.Attach(map_of({history_}), nullptr, std::nullopt);
        EXPECT_EQ(consumer.ResolvedKeyPathPrefix(), c.stored);
        EXPECT_EQ(consumer.events,
                  (Events{"DetachDataConsumer", "AttachDataConsumer",
                          std::string("7.Label ") + consumer.keyPaths[0] + "=home DatumAdded"}));
        // The warning quotes the prefix that was passed, which is absent, and not the 7 that is
        // kept.
        EXPECT_EQ(log_.texts(engine::LogLevel::Warning), Events{kLongWarning});
    }
}

TEST_F(DataConsumerCustomBaseTest, SelfAttachedConsumerWarnings) {
    auto& root = create("root");
    root.add_component<binding::DataSourceProviderComponent>().AddDataSource(*history_);
    auto& item = create("item", &root);
    auto& consumer = make_consumer(item, {"history"});
    consumer.keyPaths = {"7.Label"};
    step();
    ASSERT_FALSE(consumer.IsExternallyAttached());

    // A second self-attach warns in this state; after an external attach it is silent, as an
    // earlier test expects.
    consumer.SelfAttach();
    EXPECT_EQ(log_.texts(engine::LogLevel::Warning),
              Events{"Attempting to self attach when already self attached."});
    log_.clear();

    // A changed attach while self-attached: re-attached without the long warning.
    consumer.Attach(map_of({history_}), nullptr, "x");
    EXPECT_TRUE(log_.texts(engine::LogLevel::Warning).empty());
    consumer.Detach();
    // The first call detaches and is silent; the second finds nothing attached and warns.
    consumer.Detach();
    EXPECT_EQ(log_.texts(engine::LogLevel::Warning), Events{"Attempting to detach while not attached."});

    player().quit();
    consumer.Detach();  // silent while quitting
    EXPECT_EQ(log_.texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(DataConsumerCustomBaseTest, NearestProviderWinsPerTypeNameAndTheGlobalOneFillsTheRest) {
    // Sources are keyed by type name, so these two compete for one place and the nearer provider
    // decides.
    Source& parent_settings = make_source("settings");
    Source& global_settings = make_source("settings");
    Source& global_pages = make_source("pages");
    auto& global_object = create("global");
    auto& global = global_object.add_component<binding::GlobalDataSourceProvider>();
    global.AddDataSource(global_settings);
    global.AddDataSource(global_pages);

    auto& root = create("root");
    auto& parent = create("parent", &root);
    root.add_component<binding::DataSourceProviderComponent>().AddDataSource(*history_);
    auto& provider = parent.add_component<binding::DataSourceProviderComponent>();
    provider.AddDataSource(parent_settings);
    // The history source is offered by both the parent and the root; it must appear once.
    provider.AddDataSource(*history_);

    auto& only = make_consumer(create("only settings", &parent), {"settings"});
    // An empty list of types accepts every type: settings and history come from the parent, pages
    // only from the global provider.
    auto& every = make_consumer(create("every type", &parent), {});
    step();

    ASSERT_TRUE(only.IsAttached());
    ASSERT_EQ(only.DataSources()->size(), 1u);
    EXPECT_EQ(only.DataSources()->get("settings")->get(), &parent_settings);

    ASSERT_EQ(every.DataSources()->size(), 3u);
    EXPECT_EQ(every.DataSources()->get("settings")->get(), &parent_settings);
    EXPECT_EQ(every.DataSources()->get("history")->get(), history_);
    EXPECT_EQ(every.DataSources()->get("pages")->get(), &global_pages);
}

TEST_F(DataConsumerCustomBaseTest, ControllerComesFromTheSourcesThenTheHierarchy) {
    auto& root = create("root");
    auto& root_controller = root.add_component<Controller>();
    root.add_component<binding::DataSourceProviderComponent>().AddDataSource(*history_);
    auto& consumer = make_consumer(create("item", &root), {"history"});
    step();
    EXPECT_EQ(consumer.DataController(), &root_controller);

    auto& source_controller = create("controller").add_component<Controller>();
    history_->SetDataController(&source_controller);
    // Attaching again repeats the controller lookup, and this time the source offers one, which
    // comes before the controller on the root.
    consumer.SetDataSourceTypes({"history"});  // re-attaches at once
    EXPECT_EQ(consumer.DataController(), &source_controller);
}

TEST_F(DataConsumerCustomBaseTest, FirstSourceIsUsedWhenNoSourceHoldsAValue) {
    Source& bookmarks = make_source("bookmarks");
    bookmarks.SetValue("7.Label", Value("only here"));
    Source& untyped = make_source("");
    untyped.SetValue("Label", Value("untyped"));
    auto& consumer = make_consumer(create("item"), {});

    const auto sources = map_of({history_, &bookmarks});
    consumer.Attach(sources, nullptr, "x");
    std::optional<std::string> resolved;
    // Both sources hold 7.Label, so the order of the map decides and history, listed first, is
    // returned.
    EXPECT_EQ(consumer.GetBestDataSourceForKeyPath("7", "Label", resolved), history_);  // first with a value
    EXPECT_EQ(resolved, "7.Label");
    EXPECT_EQ(consumer.GetBestDataSourceForKeyPath("9", "Label", resolved), history_);  // none: the first
    EXPECT_EQ(resolved, "9.Label");

    consumer.Attach(map_of({&bookmarks, history_, &untyped}), nullptr, "x");
    // The bookmarks and history sources have no value at 9.Label, while the untyped source holds
    // one at Label, so it wins although it is listed last.
    EXPECT_EQ(consumer.GetBestDataSourceForKeyPath("9", "Label", resolved), &untyped);
    EXPECT_EQ(resolved, "Label");  // an untyped source takes the local key path as resolved
}

TEST_F(DataConsumerCustomBaseTest, NestedConsumerOwnsItsSubtree) {
    auto& root = create("root");
    create("7.Label", &root).add_component<ui::TextLabel>("7.Label");
    auto& nested_object = create("nested", &root);
    nested_object.add_component<ui::TextLabel>("8.Label");
    create("deep", &nested_object).add_component<ui::TextLabel>("deep");
    create("inactive", &root, false).add_component<ui::TextLabel>("8.Label");
    // Both consumers exist before either attaches, so the outer search can see where the nested
    // one begins.
    auto& outer = make_consumer(root, {"history"});
    auto& nested = make_consumer(nested_object, {"history"});
    outer.Attach(map_of({history_}), nullptr, "");
    nested.Attach(map_of({history_}), nullptr, "");

    std::vector<std::string> outer_paths;
    for (const auto& [resolved, info] : outer.KeyPathLookup()) {
        outer_paths.push_back(resolved);
    }
    // The 8.Label here comes from the inactive child. The nested object has a label with that text
    // too, so it is the absence of deep that shows its subtree was left out.
    EXPECT_EQ(outer_paths, (Events{"7.Label", "8.Label"}));  // the inactive child is searched too
    std::vector<std::string> nested_paths;
    for (const auto& [resolved, info] : nested.KeyPathLookup()) {
        nested_paths.push_back(resolved);
    }
    EXPECT_EQ(nested_paths, (Events{"8.Label", "deep"}));
}

// Fails on the values pushed right after attaching, as a subclass reading a value of the wrong type.
class FailingConsumer : public RecordingConsumer {
  protected:
    void ProcessDataChanged(binding::DataSource&, const std::string&, const std::string&, const Value&,
                            binding::DataChangeType) override {
        // Reached only when a value is pushed, so the test must attach to a source that holds one
        // at its key path.
        throw std::runtime_error("wrong type");
    }
};

TEST_F(DataConsumerCustomBaseTest, AFailingPushReachesTheCallerAndClosesTheChangeSets) {
    Source& bookmarks = make_source("bookmarks");
    auto& consumer = make_consumer<FailingConsumer>(create("item"), {});
    consumer.keyPaths = {"Label"};
    EXPECT_THROW(consumer.Attach(map_of({history_, &bookmarks}), nullptr, "7"), std::runtime_error);
    EXPECT_TRUE(consumer.IsAttached());  // the failure stops the attach where it happened
    // A change set left open by the exception would outlast the failed attach, so both sources are
    // checked.
    EXPECT_FALSE(history_->IsInChangeSet());
    EXPECT_FALSE(bookmarks.IsInChangeSet());
}

TEST_F(DataConsumerCustomBaseTest, AutoAttachCanBeSwitchedOffAndOn) {
    auto& root = create("root");
    root.add_component<binding::DataSourceProviderComponent>().AddDataSource(*history_);
    auto& item = create("item", &root);
    auto& consumer = make_consumer(item, {"history"});
    // The item is already enabled, so its self-attach is pending when the switch goes off.
    consumer.SetAutoAttachAndDetach(false);
    step();
    EXPECT_TRUE(consumer.IsAttached());  // the routine started when it was enabled still attaches
    item.set_active(false);
    EXPECT_TRUE(consumer.IsAttached());     // no detach while switched off
    consumer.SetAutoAttachAndDetach(true);  // not enabled and attached: detaches
    EXPECT_FALSE(consumer.IsAttached());
    // Switched on again, enabling starts a new self-attach that completes with the step.
    item.set_active(true);
    step();
    EXPECT_TRUE(consumer.IsAttached());
}

}  // namespace
