/*
 * Checks how consumers find their data sources and what they do once attached. A lookup climbs
 * from an object through its parents and then asks the global provider, and the first test
 * exercises it directly. The text and dispatcher tests put a source on a menu object, create an
 * inactive child below it, configure the consumer there, and then activate the child and step the
 * player, because attaching happens during that step. The template functions are checked on plain
 * strings, without a scene.
 */
#include "platform/binding/data_consumer_go_base.h"

#include <gtest/gtest.h>

#include "platform/binding/data_consumer_command_dispatcher.h"
#include "platform/binding/data_consumer_text.h"
#include "platform/binding/data_controller_go_base.h"
#include "platform/binding/data_source_go_base.h"
#include "platform/binding/data_source_provider.h"
#include "support/player_fixture.h"

namespace {

using binding::Value;

// Overrides nothing, so these tests run on the base class's own store and hooks.
class Source : public binding::DataSourceGOBase {};

class Controller : public binding::DataControllerGOBase {
  public:
    std::vector<std::string> commands;
    // Logs the call as text such as "DefaultPort(8080,params)". Only the presence of params is
    // recorded, not its contents.
    void ProcessCommand(const std::string& command, const Value& data,
                        const binding::ValueMap* params) override {
        commands.push_back(command + "(" + data.to_text() + (params ? ",params" : "") + ")");
    }
};

class DataConsumerGOBaseTest : public test_support::PlayerFixture {
  protected:
    Source& make_source(engine::GameObject& object, const std::string& type) {
        auto& source = object.add_component<Source>();
        source.SetDataSourceType(type);
        return source;
    }
};

TEST_F(DataConsumerGOBaseTest, FindsTheNearestProviderPerTypeThenTheGlobalOne) {
    auto& root = create("root");
    auto& parent = create("parent", &root);
    auto& child = create("child", &parent);
    Source& root_settings = make_source(root, "settings");
    Source& root_pages = make_source(root, "pages");
    Source& parent_settings = make_source(parent, "settings");
    auto& global_object = create("global");
    auto& global = global_object.add_component<binding::GlobalDataSourceProvider>();
    Source& global_history = make_source(global_object, "history");
    Source& global_settings = make_source(global_object, "settings");
    global.AddDataSource(global_settings);
    global.AddDataSource(global_history);

    // An empty type list asks for every type. Settings exists on parent, root and the global
    // provider, and the parent's wins as the nearest; pages comes from root, and history is found
    // only globally.
    auto all = binding::find_data_sources(child, {});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.get("settings")->get(), &parent_settings);
    EXPECT_EQ(all.get("pages")->get(), &root_pages);
    EXPECT_EQ(all.get("history")->get(), &global_history);
    EXPECT_EQ(all.front().first, "settings");

    parent_settings.set_enabled(false);  // only enabled providers count
    // With the parent's source disabled the search goes on to root, which still comes before the
    // global settings source.
    EXPECT_EQ(binding::find_data_sources(child, {"settings"}).get("settings")->get(), &root_settings);
    // A type nobody provides has no entry in the result, rather than an entry holding null.
    EXPECT_EQ(binding::find_data_sources(child, {"bookmarks"}).size(), 0u);
}

TEST_F(DataConsumerGOBaseTest, TextConsumerRewritesTemplatesAtTheEndOfAChangeSet) {
    auto& root = create("menu");
    Source& source = make_source(root, "settings");
    source.SetValue("DefaultPort", Value(9999u));
    // The two keys hold different values so that the label shows which key path was resolved: 9999
    // without a prefix, 1 with the prefix "settings".
    source.SetValue("settings.DefaultPort", Value(1u));
    // Created inactive, so that data_source_types is set before the consumer is enabled.
    auto& item = create("caption", &root, false);
    auto& label = item.add_component<ui::TextLabel>("Port {{ DefaultPort }} / {{Missing}}!");
    auto& consumer = item.add_component<binding::DataConsumerText>();
    consumer.data_source_types = {"settings"};
    item.set_active(true);
    EXPECT_FALSE(consumer.IsAttached());
    step();  // attaches at the end of the frame in which it was enabled, and is told the values
    ASSERT_TRUE(consumer.IsAttached());
    // Missing has no value and turns into empty text, while the rest of the caption, including the
    // "!", stays.
    EXPECT_EQ(label.text(), "Port 9999 / !");

    source.DataChangeSetBegin();
    source.SetValue("DefaultPort", Value(80u));
    EXPECT_EQ(label.text(), "Port 9999 / !");  // waits for the end of the change set
    source.DataChangeSetEnd();
    EXPECT_EQ(label.text(), "Port 80 / !");

    source.SetValue("DefaultPort", Value(81u));  // outside a change set: at once
    EXPECT_EQ(label.text(), "Port 81 / !");

    // Attached again under a prefix: the template it found first is resolved anew.
    consumer.Attach(binding::find_data_sources(item, {"settings"}), nullptr, "settings");
    EXPECT_EQ(label.text(), "Port 1 / !");
    source.SetValue("DefaultPort", Value(82u));
    // The value 82 went to the key without the prefix, at which the consumer no longer listens
    // after the second Attach.
    EXPECT_EQ(label.text(), "Port 1 / !");

    // Deactivating detaches at once, with no step in between, unlike attaching.
    item.set_active(false);
    EXPECT_FALSE(consumer.IsAttached());
}

TEST(TemplateTest, FindsAndFillsVariables) {
    // A repeated name is listed once, in order of first appearance. The blank pair of braces and
    // the unclosed one give no name.
    EXPECT_EQ(binding::find_template_variables("{{a}} and {{ b }} and {{a}} {{ }} {{open"),
              (std::vector<std::string>{"a", "b"}));
    // No value is given for c, so it is replaced by nothing and the trailing dash remains.
    EXPECT_EQ(binding::fill_template("{{a}}-{{ b }}-{{c}}", {{"a", "1"}, {"b", "2"}}), "1-2-");
    EXPECT_EQ(binding::fill_template("no {{ end", {}), "no {{ end");
}

TEST_F(DataConsumerGOBaseTest, DispatcherSendsItsDataObjectToTheSourcesController) {
    auto& root = create("menu");
    Source& source = make_source(root, "settings");
    auto& controller = root.add_component<Controller>();
    source.SetDataController(&controller);
    source.SetValue("record", Value("the record"));
    auto& button = create("button", &root, false);
    auto& dispatcher = button.add_component<binding::DataConsumerCommandDispatcher>();
    dispatcher.SendCommand("early");  // no controller yet: nothing
    // Set before activation, so that attaching finds the path and takes the source's value at
    // "record" as the data object.
    dispatcher.data_reference_key_path = "record";
    button.set_active(true);
    step();
    ASSERT_TRUE(dispatcher.IsAttached());
    EXPECT_EQ(dispatcher.GetDataController(), &controller);
    EXPECT_EQ(dispatcher.GetDataObject(), Value("the record"));

    dispatcher.SendCommand("DefaultPort");
    // An object set by hand replaces the one read from the source, so the second command carries
    // 8080.
    dispatcher.SetDataObject(Value(8080u));
    binding::ValueMap params{{"k", Value(1)}};
    dispatcher.SendCommand("DefaultPort", &params);
    // The command "early" is absent from the list, as it was sent before the dispatcher had
    // attached.
    EXPECT_EQ(controller.commands,
              (std::vector<std::string>{"DefaultPort(the record)", "DefaultPort(8080,params)"}));
}

}  // namespace
