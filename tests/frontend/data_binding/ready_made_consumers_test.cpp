#include <gtest/gtest.h>

#include <map>

#include "consumer_test_support.h"
#include "frontend/data_binding/data_consumer_command_dispatcher_base.h"
#include "frontend/data_binding/data_consumer_custom_image.h"
#include "frontend/data_binding/data_consumer_custom_text.h"
#include "platform/binding/data_source_provider.h"
#include "platform/ui/image.h"
#include "platform/ui/text_input_field.h"

namespace {

using binding::Value;
using consumer_test::Controller;
using consumer_test::Source;

class Dispatcher : public tevrin::DataConsumerCommandDispatcherBase {};

// Answers reads from `silent` without notifying anyone, as a store filled behind the consumer's back.
class SilentSource : public binding::DataSourceGOBase {
  public:
    std::map<std::string, Value> silent;
    Value GetValue(const std::string& keyPath) override {
        auto it = silent.find(keyPath);
        return it != silent.end() ? it->second : DataSourceGOBase::GetValue(keyPath);
    }
};

class ReadyMadeConsumersTest : public consumer_test::ConsumerFixture {};

TEST_F(ReadyMadeConsumersTest, DispatcherWithoutADataObjectSendsNothingUntilAValueArrives) {
    auto& history = create("history").add_component<SilentSource>();
    history.SetDataSourceType("history");
    auto& controller = create("controller").add_component<Controller>();
    auto& item = create("item");
    auto& dispatcher = make_consumer<Dispatcher>(item, {"history"});
    dispatcher.dataReferenceKeyPath = "ID";

    dispatcher.SendCommand("ConnectToServer");  // not attached: no controller
    dispatcher.Attach(map_of({&history}), &controller, "7");
    dispatcher.SendCommand("ConnectToServer");
    history.silent["7.ID"] = Value(7u);  // looked up once only: not tried again
    dispatcher.SendCommand("ConnectToServer");
    EXPECT_TRUE(controller.commands.empty());

    history.silent.clear();
    history.SetValue("7.ID", Value(7u));  // arrives at the listened key path
    binding::ValueMap params{{"7", Value::scene_object(&item)}};
    dispatcher.SendCommand("ApplyChanges", &params);
    EXPECT_EQ(controller.commands, std::vector<std::string>{"ApplyChanges(7,params)"});

    dispatcher.Detach();  // clears the data object and the not-found flag
    dispatcher.Attach(map_of({&history}), &controller, "8");
    history.silent["8.ID"] = Value(8u);
    dispatcher.SendCommand("DeleteServer");
    EXPECT_EQ(controller.commands.back(), "DeleteServer(8)");
}

TEST_F(ReadyMadeConsumersTest, ImageConsumerShowsThePictureAndComplainsAboutNone) {
    Source& pages = make_source("pages");
    auto icon = std::make_shared<ui::Sprite>(ui::Sprite{"home", 64, 64});
    pages.SetValue("pages[0].icon", Value(icon));
    auto& tab = create("tab");
    auto& image = create("Icon", &tab).add_component<ui::Image>();
    auto& consumer = make_consumer<tevrin::DataConsumerCustomImage>(tab, {"pages"});
    consumer.Attach(map_of({&pages}), nullptr, "pages[0]");
    EXPECT_EQ(consumer.iconImage.get(), &image);
    EXPECT_EQ(image.sprite(), icon);

    pages.SetValue("pages[0].icon", Value());
    EXPECT_EQ(image.sprite(), nullptr);
    EXPECT_TRUE(
        log_.contains(engine::LogLevel::Error, "Value should not be null for resolvedKeyPath pages[0].icon"));
}

// A picture consumer of a class derived from the ready-made one, as a list item's badge would carry.
class BadgeImage : public tevrin::DataConsumerCustomImage {};

TEST_F(ReadyMadeConsumersTest, ANestedConsumerOfADerivedClassOwnsItsSubtree) {
    Source& pages = make_source("pages");
    auto& tab = create("tab");
    auto& image = create("Icon", &tab).add_component<ui::Image>();
    auto& badgeObject = create("Badge", &tab);
    badgeObject.add_component<ui::Image>();
    create("Glow", &badgeObject).add_component<ui::Image>();
    auto& consumer = make_consumer<tevrin::DataConsumerCustomImage>(tab, {"pages"});
    auto& badge = make_consumer<BadgeImage>(badgeObject, {"pages"});
    consumer.Attach(map_of({&pages}), nullptr, "pages[0]");
    badge.Attach(map_of({&pages}), nullptr, "pages[1]");

    EXPECT_EQ(consumer.iconImage.get(), &image) << "the badge's images are the badge's";
    EXPECT_EQ(badge.iconImage.get(), badgeObject.find_child("Glow")->get_component<ui::Image>());
}

TEST_F(ReadyMadeConsumersTest, TextConsumerResolvesUnderSettingsAndMirrorsIntoItsField) {
    Source& settings = make_source("settings");
    settings.SetValue("settings.ServerBandwidthKbps", Value(36000u));
    auto& page = create("page");
    page.add_component<binding::DataSourceProviderComponent>().AddDataSource(settings);
    auto& row = create("row", &page, false);
    auto& label = row.add_component<ui::TextLabel>("{{ ServerBandwidthKbps }} kbit/s");
    auto& field = row.add_component<ui::TextInputField>();
    auto& consumer = row.add_component<tevrin::DataConsumerCustomText>();
    consumer.data_source_types = {"settings"};
    consumer._inputField = &field;
    row.set_active(true);
    step();
    ASSERT_TRUE(consumer.IsAttached());
    EXPECT_EQ(consumer.GetResolvedKeyPathPrefix(), "settings");
    EXPECT_EQ(label.text(), "36000 kbit/s");
    EXPECT_EQ(field.text(), "36000");

    field.select(0, 2);
    settings.DataChangeSetBegin();
    settings.SetValue("settings.ServerBandwidthKbps", Value(12000u));
    EXPECT_EQ(label.text(), "12000 kbit/s");  // at once, also inside a change set
    settings.DataChangeSetEnd();
    EXPECT_EQ(field.text(), "12000");
    EXPECT_EQ(field.caret_position(), 5);
    EXPECT_FALSE(field.has_selection());

    settings.SetValue("settings.ServerBandwidthKbps", Value());
    EXPECT_EQ(field.text(), "");
}

TEST_F(ReadyMadeConsumersTest, TextConsumerInsideAnItemResolvesUnderTheItemPrefix) {
    Source& history = make_source("history");
    history.SetValue("7.Label", Value("home"));
    auto& caption = create("caption");
    auto& label = caption.add_component<ui::TextLabel>("[{{Label}}]");
    auto& consumer = caption.add_component<tevrin::DataConsumerCustomText>();
    consumer.data_source_types = {"history"};
    consumer.Attach(map_of({&history}), nullptr, "7");
    EXPECT_EQ(label.text(), "[home]");
    history.SetValue("7.Label", Value("cabin"));
    EXPECT_EQ(label.text(), "[cabin]");
}

}  // namespace
