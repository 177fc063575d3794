#include "frontend/widgets/slider_scroll_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/pointer_fixture.h"
#include "platform/ui/vertical_layout_group.h"

namespace tevrin {
namespace {

// A list page as the menu has one: a 1 x 1 page scrolling a stacked list, its scroll slider to the right.
class SliderScrollHandlerTest : public test_support::PointerFixture {
  protected:
    SliderScrollHandlerTest() {
        scroll_ = &control<ui::ScrollView>("Page", {0, 0}, {1, 1});
        page_ = scroll_->get_component<ui::RectTransform>();
        auto& content_object = create("Content", &page_->game_object());
        content_ = &content_object.add_component<ui::RectTransform>();
        content_->set_pivot({0.5f, 1});
        content_->set_size({1, 0});
        content_object.add_component<ui::VerticalLayoutGroup>();
        scroll_->content = content_;

        slider_ = &control<ui::Slider>("Scrollbar", {0.7f, 0}, {0.04f, 1});
        slider_->direction = ui::SliderDirection::BottomToTop;

        auto& handler_object = create("List Page", nullptr, false);
        handler_ = &handler_object.add_component<SliderScrollHandler>();
        handler_->_slider = slider_;
        handler_->_collectionParent = content_;
        handler_->_pageParent = page_;
        handler_->_scrollView = scroll_;
        handler_object.set_active(true);
    }

    engine::GameObject& add_item(float height) {
        auto& item = create(std::to_string(items_.size()), &content_->game_object());
        item.add_component<ui::RectTransform>().set_size({1, height});
        items_.push_back(&item);
        return item;
    }

    bool slider_shown() const { return slider_->game_object().active_self(); }

    // Presses at `from`, drags to `to` over a frame, and lets go.
    void drag(test_support::RayPointer& hand, engine::Vector2 from, engine::Vector2 to) {
        hand.origin = {from.x, from.y, -1};
        hand.set_pressed(true);
        step();
        hand.origin = {to.x, to.y, -1};
        step();
        hand.set_pressed(false);
        step();
    }

    ui::RectTransform* page_ = nullptr;
    ui::ScrollView* scroll_ = nullptr;
    ui::RectTransform* content_ = nullptr;
    ui::Slider* slider_ = nullptr;
    SliderScrollHandler* handler_ = nullptr;
    std::vector<engine::GameObject*> items_;
};

TEST_F(SliderScrollHandlerTest, TheSliderShowsExactlyWhileTheListIsTallerThanThePage) {
    for (int i = 0; i < 3; ++i) {
        add_item(0.25f);
    }
    step();
    EXPECT_FALSE(slider_shown()) << "a list shorter than the page hides the slider";

    add_item(0.25f);
    add_item(0.25f);  // 1.25: taller than the page once laid out
    step();
    EXPECT_FALSE(slider_shown()) << "the list is laid out late in the frame";
    step();
    EXPECT_TRUE(slider_shown());
    step();
    EXPECT_TRUE(slider_shown());

    items_.back()->set_active(false);  // exactly the page's height
    step(2);
    EXPECT_FALSE(slider_shown());

    add_item(0.01f);
    step(2);
    EXPECT_TRUE(slider_shown());
}

TEST_F(SliderScrollHandlerTest, DraggingEitherOneMovesTheOther) {
    for (int i = 0; i < 5; ++i) {
        add_item(0.5f);  // 2.5 tall: 1.5 to scroll
    }
    step(2);
    ASSERT_TRUE(slider_shown());
    scroll_->set_vertical_normalized_position(1);
    auto& hand = ray_pointer();

    drag(hand, {0.7f, 0}, {0.7f, 0.2f});  // the slider's middle, then up a fifth of it
    EXPECT_NEAR(slider_->value(), 0.7f, 1e-5f);
    EXPECT_NEAR(scroll_->vertical_normalized_position(), 0.7f, 1e-5f);

    drag(hand, {0.7f, 0}, {0.7f, 0.8f});  // past the top: the list's top shows
    EXPECT_FLOAT_EQ(slider_->value(), 1);
    EXPECT_FLOAT_EQ(scroll_->vertical_normalized_position(), 1);
    EXPECT_FLOAT_EQ(content_->anchored_position().y + content_->top(), page_->top());

    drag(hand, {0, -0.2f}, {0, 0.1f});  // the list itself, up by 0.3 of its 1.5
    EXPECT_NEAR(scroll_->vertical_normalized_position(), 0.8f, 1e-5f);
    EXPECT_NEAR(slider_->value(), 0.8f, 1e-5f);

    drag(hand, {0, -0.2f}, {0, 2.0f});  // to its bottom
    EXPECT_FLOAT_EQ(scroll_->vertical_normalized_position(), 0);
    EXPECT_FLOAT_EQ(slider_->value(), 0);
}

TEST_F(SliderScrollHandlerTest, AfterTheHandlerIsGoneNeitherFollowsTheOther) {
    for (int i = 0; i < 5; ++i) {
        add_item(0.5f);
    }
    step(2);
    scroll_->set_vertical_normalized_position(1);
    player().destroy_immediate(handler_->game_object());
    auto& hand = ray_pointer();
    drag(hand, {0.7f, 0}, {0.7f, -0.8f});
    EXPECT_FLOAT_EQ(slider_->value(), 0);
    EXPECT_FLOAT_EQ(scroll_->vertical_normalized_position(), 1);
}

}  // namespace
}  // namespace tevrin
