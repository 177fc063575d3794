/*
 * Follows page entries from the data source to the tab buttons and the pages they show. The source
 * publishes its entries as pages[0], pages[1] and so on, and the tab list places one button for
 * each. Commands carrying a pair of index and page template reach the tabs controller, which has
 * the page handler create, remove or show pages. The tests drive this chain by clicking tabs, by
 * calling the handler, or by sending commands straight to the controller, and then compare which
 * pages are active and which tabs are toggled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/pages/active_page_handler.h"
#include "frontend/pages/data_consumer_tab_command_dispatcher.h"
#include "frontend/pages/data_consumer_tab_list.h"
#include "frontend/pages/data_controller_tabs.h"
#include "frontend/pages/data_source_pages.h"
#include "frontend/pages/tab_list_item_placer.h"
#include "platform/engine/player.h"
#include "platform/ui/pointer_fixture.h"

namespace tevrin {
namespace {

using PagePair = std::pair<std::int32_t, std::shared_ptr<engine::Template>>;

// The lambda holds its own copy of the name, because the template outlives this call. Pages are
// created inactive, so a page is visible only once the handler has shown it.
std::shared_ptr<engine::Template> PageTemplate(const std::string& name) {
    return std::make_shared<engine::Template>(
        name, [name](engine::GameObject* parent) -> engine::GameObject& {
            return engine::Player::current().create_object(name, parent, false);
        });
}

// A tab button: a button with the dispatcher that listens to its entry's page template.
engine::Template TabTemplate() {
    return engine::Template("Tab", [](engine::GameObject* parent) -> engine::GameObject& {
        // Created inactive so that the dispatcher is fully set up before it wakes.
        auto& tab = engine::Player::current().create_object("Tab", parent, false);
        tab.add_component<ui::RectTransform>().set_size({0.05f, 0.05f});
        auto& button = tab.add_component<ui::PressableButton>();
        auto& dispatcher = tab.add_component<DataConsumerTabCommandDispatcher>();
        dispatcher.dataSourceTypes = {"pages"};
        dispatcher.dataReferenceKeyPath = "pageContent";
        dispatcher._button = &button;
        return tab;
    });
}

// Keeps a menu with three pages, Home, Bookmarks and Settings, at the indices 0, 1 and 2.
// Everything is wired while the menu is inactive; activating it and taking one step creates the
// pages and tabs, so each test begins with the home page shown.
class TabsTest : public test_support::PointerFixture {
  protected:
    TabsTest() {
        auto& menu = create("Menu", nullptr, false);
        handler_ = &create("PageHandler", &menu).add_component<ActivePageHandler>();
        container_ = &create("PagesContainer", &menu);
        handler_->_pagesContainer = container_;
        controller_ = &create("TabsController", &menu).add_component<DataControllerTabs>();
        controller_->_pageHandler = handler_;

        source_ = &menu.add_component<DataSourcePages>();
        source_->SetDataSourceType("pages");
        source_->controller = controller_;
        for (const char* name : {"Home", "Bookmarks", "Settings"}) {
            source_->tabsInfo.push_back({name, nullptr, PageTemplate(std::string(name) + "Page")});
        }

        auto& list = create("TabList", &menu);
        placer_ = &list.add_component<TabListItemPlacer>();
        auto& consumer = list.add_component<DataConsumerTabList>();
        consumer.collectionKeyPath = "pages";
        consumer.itemTemplate = TabTemplate();
        consumer.itemPlacer = placer_;
        menu.set_active(true);
        step();
    }

    // A removed page and a hidden one both read as false, so tests that need to tell them apart
    // also look at Page() or at the container's children.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) {
            const engine::GameObject* page = handler_->Page(i);
            out.push_back(page != nullptr && page->active_self());
        }
        return out;
    }
    // Neither the placed item nor its button is checked for null, so the index must be that of a
    // placed tab.
    ui::PressableButton& tab(int index) const {
        return *placer_->GetPlacedItem(index)->get_component<ui::PressableButton>();
    }
    std::vector<bool> tabs_on() const {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) {
            out.push_back(tab(i).is_toggled());
        }
        return out;
    }
    // Hands the controller the kind of pair it expects, without a button or dispatcher in between.
    // That allows commands no click would send, such as a repeated add or an unknown name.
    void command(const std::string& text, int index, const std::shared_ptr<engine::Template>& page) {
        controller_->ProcessCommand(
            text, binding::Value::make<binding::KeyValuePair>(binding::KeyValuePair{index, page}), nullptr);
    }

    ActivePageHandler* handler_ = nullptr;
    engine::GameObject* container_ = nullptr;
    DataControllerTabs* controller_ = nullptr;
    DataSourcePages* source_ = nullptr;
    TabListItemPlacer* placer_ = nullptr;
};

TEST_F(TabsTest, ThreeEntriesArePublishedAsItemsWithTheirFourValues) {
    for (int i = 0; i < 3; ++i) {
        const std::string key = "pages[" + std::to_string(i) + "]";
        const DataSourcePages::TabInfo& info = source_->tabsInfo[static_cast<std::size_t>(i)];
        EXPECT_TRUE(source_->IsCollectionAtKeyPath(key));
        // The path passed in makes no difference: the source holds a single collection, so
        // "anything" gives the same keys and count as "pages".
        EXPECT_EQ(source_->GetNthCollectionKeyPathAt("anything", i), key);
        EXPECT_EQ(source_->GetValue(key + ".name"), binding::Value(info.name));
        // The id is derived from the name alone, so entries of the same name would share an id.
        EXPECT_EQ(source_->GetValue(key + ".id"), binding::Value(DataSourcePages::NameHash(info.name)));
        EXPECT_EQ(source_->GetValue(key + ".pageContent").as_object<engine::Template>(), info.pageContent);
    }
    EXPECT_FALSE(source_->IsCollectionAtKeyPath("pages"));
    EXPECT_EQ(source_->GetCollectionCount("anything"), 3);
    // The valid indices are 0 to 2; one past the end gives an empty path instead of an error.
    EXPECT_EQ(source_->GetNthCollectionKeyPathAt("pages", 3), "");
    EXPECT_NE(DataSourcePages::NameHash("Home"), DataSourcePages::NameHash("Bookmarks"));
}

TEST_F(TabsTest, AfterStartEveryPageExistsOnceUnderTheContainerWithTheHomePageShown) {
    ASSERT_EQ(container_->children().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The template's name is replaced: the page made from "HomePage" is called "0" once it
        // stands in the container, in the order of the entries.
        EXPECT_EQ(container_->children()[static_cast<std::size_t>(i)]->name(), std::to_string(i));
        EXPECT_EQ(handler_->Page(i)->parent(), container_);
        EXPECT_EQ(placer_->GetPlacedItem(i)->name(), std::to_string(i)) << "tabs are named by their index";
    }
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(tabs_on(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabsTest, ClickingATabShowsOnlyItsPageAndLeavesNothingSelected) {
    // Tabs go by their index, so this clicks the Settings tab. The page named "2" has no button
    // that could take the click.
    ASSERT_TRUE(pointer_.click("2"));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(tabs_on(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(events_.current_selected_game_object(), nullptr);

    ASSERT_TRUE(pointer_.click("0"));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(tabs_on(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabsTest, ASecondAddChangesNothingAndDoesNotShowTheHomePageAgain) {
    // Leaving the home page first is what makes the test tell: a repeated add that showed home
    // again would be seen in shown().
    handler_->ActivatePage(1);
    engine::GameObject* page = handler_->Page(1);
    for (const char* kind : {"DatumAdded", "CollectionItemAdded"}) {
        command(kind, 1, source_->tabsInfo[1].pageContent);
    }
    // The same object as before means the page was neither replaced nor built a second time.
    EXPECT_EQ(handler_->Page(1), page);
    EXPECT_EQ(container_->children().size(), 3u);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));

    command("DatumModified", 1, source_->tabsInfo[1].pageContent);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(TabsTest, RemovingTheShownPageLeavesNoPageShownUntilTheNextActivation) {
    handler_->ActivatePage(1);
    command("CollectionItemRemoved", 1, nullptr);
    step();
    EXPECT_EQ(handler_->Page(1), nullptr);
    EXPECT_EQ(container_->children().size(), 2u);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(tab(1).is_toggled()) << "the tab button itself is left alone";

    // Removal drops the handler's link to the tab as well as the page. Activating index 1
    // therefore finds nothing to show or toggle, and the button keeps the state it had.
    handler_->ActivatePage(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(tab(1).is_toggled()) << "the forgotten tab is not touched";
    EXPECT_FALSE(tab(0).is_toggled());

    // Now index 1 has no page, so the add really creates one and home is shown. In the test of the
    // second add the page already existed, and the same command did nothing.
    command("DatumAdded", 1, source_->tabsInfo[1].pageContent);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false})) << "an added page shows the home page";
}

TEST_F(TabsTest, ActivatingAnIndexWithoutAPageHidesEveryPage) {
    // Index 7 is beyond the three pages. The shown page is still hidden and its tab switched off,
    // and no warning is logged.
    handler_->ActivatePage(7);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(tabs_on(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(log_.texts(engine::LogLevel::Warning).empty());
}

TEST_F(TabsTest, TheIndexIsReadFromBetweenTheBracketsAfterTheTypeName) {
    const auto& dispatcher = *placer_->GetPlacedItem(0)->get_component<DataConsumerTabCommandDispatcher>();
    // The type name may stand further along the path, as in menu.pages[4]. A path without it,
    // without brackets or with the brackets reversed gives -1, whereas text that is not a number
    // between proper brackets gives 0, the same value as the first page.
    const std::vector<std::pair<std::string, int>> cases{
        {"pages[12].pageContent", 12}, {"other[3].pageContent", -1},
        {"pages[x].pageContent", 0},   {"pages]3[", -1},
        {"menu.pages[4]", 4},          {"pages", -1}};
    for (const auto& [path, index] : cases) {
        EXPECT_EQ(dispatcher.GetIndexFromPath(path), index) << path;
    }
}

TEST_F(TabsTest, AnUnknownCommandIsWarnedAboutAndChangesNothing) {
    // Index 2 with its proper template would show Settings if the command were taken for an
    // activation, so the unchanged home page proves it was ignored.
    command("Refresh", 2, source_->tabsInfo[2].pageContent);
    EXPECT_TRUE(log_.contains(engine::LogLevel::Warning, "[DataControllerTabs]: Unknown command: Refresh !"));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabsTest, CommandDataMustBeAPairOfTheRightTypes) {
    // Caught by hand because the message is checked as well as the type. A bare number is not a
    // pair at all, which is a different error from a pair holding the wrong types.
    try {
        controller_->ProcessCommand("Activate", binding::Value(2), nullptr);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), DataControllerTabs::kNotAPairMessage);
    }
    EXPECT_THROW(
        controller_->ProcessCommand(
            "Activate", binding::Value::make<binding::KeyValuePair>(binding::KeyValuePair{"two", nullptr}),
            nullptr),
        InvalidCastError);
    // Here the index is valid and only the page is of the wrong type, so both halves of the pair
    // are shown to be checked.
    EXPECT_THROW(controller_->ProcessCommand(
                     "Activate",
                     binding::Value::make<binding::KeyValuePair>(binding::KeyValuePair{2, "page"}), nullptr),
                 InvalidCastError);
    // Two of the three calls carried the number 2, so a page shown before the error was thrown
    // would appear here as Settings.
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace tevrin
