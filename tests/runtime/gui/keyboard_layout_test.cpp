#include "runtime/gui/keyboard_layout.h"

#include <gtest/gtest.h>

#include <set>

#include "runtime/gui/keyboard_fixture.h"
#include "runtime/gui/themes_changer_for_test.h"

namespace tevrin::gui_test {
namespace {

class KeyboardLayoutTest : public KeyboardFixture {};

TEST_F(KeyboardLayoutTest, TheLayoutHoldsEveryLetterDigitAndCommandKeyOnceWithAButtonAndACollider) {
    std::set<std::string> values;
    std::multiset<KeyType> types;
    for (const auto& key : manager_->_keyButtonsList) {
        ASSERT_TRUE(key);
        EXPECT_TRUE(values.insert(key->keyValue).second) << "twice: " << key->keyValue;
        types.insert(key->keyType);
        EXPECT_NE(key->InteractableComponent(), nullptr) << key->keyValue;
        EXPECT_NE(key->BoxCollider(), nullptr) << key->keyValue;
        EXPECT_EQ(key->game_object().get_component_in_parent<KeyboardManager>(true), manager_);
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_TRUE(values.contains(std::string(1, c))) << c;
    }
    for (char c = '0'; c <= '9'; ++c) {
        EXPECT_TRUE(values.contains(std::string(1, c))) << c;
    }
    for (KeyType command :
         {KeyType::Space, KeyType::Backspace, KeyType::Enter, KeyType::Shift, KeyType::AdditionalSymbols}) {
        EXPECT_EQ(types.count(command), 1u) << static_cast<int>(command);
    }
    EXPECT_EQ(holder_->CurrentKeyboardManager.get(), manager_);
    EXPECT_EQ(manager_->Panel()->name(), kKeyboardPanelName);
}

TEST_F(KeyboardLayoutTest, KeysDoNotOverlapSoAPointerFindsEachOne) {
    for (const auto& key : manager_->_keyButtonsList) {
        const engine::Transform& t = key->transform();
        const engine::Ray ray{t.position() - t.forward() * 0.5f, t.forward()};
        manager_->Panel()->set_active(true);
        const auto hits = engine::raycast_all(ray);
        ASSERT_FALSE(hits.empty()) << key->keyValue;
        EXPECT_EQ(hits.front().game_object.get(), &key->game_object()) << key->keyValue;
    }
}

TEST_F(KeyboardLayoutTest, ChoosingAThemeShowsOnlyItsMarkerAndReinitialisesTheKeys) {
    auto& themes = create("Themes");
    for (int t = 0; t < 3; ++t) {
        auto& theme = create("Theme " + std::to_string(t), &themes);
        for (int c = 0; c < 5; ++c) {
            create("Part " + std::to_string(c), &theme);
        }
    }
    auto& changer = themes.add_component<ThemesChangerForTest>();
    changer.keyboardManager = manager_;
    key("q").targetTextKey->set_text("stale");

    changer.SelectTheme(1);
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(themes.children()[static_cast<std::size_t>(t)]->children()[4]->active_self(), t == 1);
        EXPECT_TRUE(themes.children()[static_cast<std::size_t>(t)]->children()[3]->active_self());
    }
    EXPECT_EQ(label("q"), "q");
    EXPECT_THROW(changer.SelectTheme(3), std::out_of_range);
}

}  // namespace
}  // namespace tevrin::gui_test
