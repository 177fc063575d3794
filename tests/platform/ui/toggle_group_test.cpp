/*
 * Runs clicks and selections made in code against a group of three toggles and checks the index it
 * reports, the on/off state of its entries and the choices it announces. The fixture builds the
 * group and collects the announced indices in one list, which the tests compare at their end. A
 * second fixture does the same for a lone button in toggle mode, where a click reports the new
 * state and a forced change stays silent.
 */
#include "platform/ui/toggle_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pointer_fixture.h"

namespace {

class ToggleGroupTest : public test_support::PointerFixture {
  protected:
    // Three entries side by side under one group object, created with its entries in place.
    ui::ToggleGroup& make_group() {
        // Created inactive and switched on only once the entries are in the list, so that the
        // group never becomes active with a partial list.
        auto& object = create("group", nullptr, false);
        auto& group = object.add_component<ui::ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            auto& toggle = control<ui::PressableButton>("entry" + std::to_string(i), {0.2f * i, 0});
            group.entries.emplace_back(&toggle);
        }
        object.set_active(true);
        choices.push_back(group.toggle_selected.connect([this](int index) { chosen.push_back(index); }));
        return group;
    }

    std::vector<bool> states(const ui::ToggleGroup& group) const {
        std::vector<bool> out;
        for (int i = 0; i < group.entry_count(); ++i) {
            out.push_back(group.entry(i)->is_toggled());
        }
        return out;
    }

    std::vector<int> chosen;
    std::vector<engine::Connection> choices;
};

TEST_F(ToggleGroupTest, AClickSelectsOneEntryAndReportsIt) {
    auto& group = make_group();
    EXPECT_EQ(group.current_index(), -1);

    ASSERT_TRUE(pointer_.click("entry1"));
    EXPECT_EQ(group.current_index(), 1);
    EXPECT_EQ(states(group), (std::vector<bool>{false, true, false}));

    ASSERT_TRUE(pointer_.click("entry2"));
    EXPECT_EQ(states(group), (std::vector<bool>{false, false, true}));

    // The entry that is on stays on when clicked again, and that is no new choice.
    ASSERT_TRUE(pointer_.click("entry2"));
    EXPECT_EQ(states(group), (std::vector<bool>{false, false, true}));
    // Three clicks, two reports: the second click on entry2 adds nothing.
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
}

TEST_F(ToggleGroupTest, ForcedSelectionIsSilentAndIgnoresIndicesWithoutEntries) {
    auto& group = make_group();
    group.force_select(2);
    EXPECT_EQ(group.current_index(), 2);
    EXPECT_EQ(states(group), (std::vector<bool>{false, false, true}));

    // Valid indices are 0 to 2, so 3 and -1 miss by one at either end and leave entry 2 selected.
    group.force_select(3);
    group.force_select(-1);
    EXPECT_EQ(group.current_index(), 2);
    EXPECT_EQ(states(group), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(chosen.empty());

    ASSERT_TRUE(pointer_.click("entry0"));
    EXPECT_EQ(states(group), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(chosen, (std::vector<int>{0}));
}

}  // namespace

namespace {

class SwitchTest : public test_support::PointerFixture {};

TEST_F(SwitchTest, OnlyAClickReportsTheNewState) {
    auto& button = control<ui::PressableButton>("switch", {0, 0});
    button.toggle_mode = true;
    std::vector<bool> reported;
    const auto button_switched = button.switched.connect([&](bool on) { reported.push_back(on); });

    // The button is already on at the first click, so the clicks report off, then on. A report
    // from the forced change would show up as an extra true in front.
    button.force_set_toggled(true);
    ASSERT_TRUE(pointer_.click("switch"));
    ASSERT_TRUE(pointer_.click("switch"));
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    EXPECT_TRUE(button.is_toggled());
}

}  // namespace
