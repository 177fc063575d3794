/*
 * Checks where rectangles end up, by working out their positions by hand. Sizes and positions are
 * in scene units with y pointing up, so a list that grows downward has falling y values. Groups
 * stack their children and take their own height from them, either at once through the rebuilder
 * or on the next frame. The scroll view moves its content within its viewport, and the tests
 * record each position it reports.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/scroll_view.h"
#include "platform/ui/vertical_layout_group.h"
#include "pointer_fixture.h"

namespace {

class LayoutTest : public test_support::PointerFixture {
  protected:
    // The pivot is the point of the rectangle that its position refers to: the centre by default,
    // {0.5, 1} for the middle of the top edge.
    ui::RectTransform& rect(const std::string& name, engine::Vector2 size,
                            engine::GameObject* parent = nullptr, engine::Vector2 pivot = {0.5f, 0.5f}) {
        auto& r = create(name, parent).add_component<ui::RectTransform>();
        r.set_size(size);
        r.set_pivot(pivot);
        return r;
    }
};

TEST_F(LayoutTest, RectangleCornersFollowPivotPositionAndScale) {
    // With the pivot at the top left and half scale, the 2 by 1 panel covers 1 by 0.5 to the right
    // of and below (1, 1): x from 1 to 2, y from 0.5 to 1.
    auto& panel = rect("panel", {2, 1}, nullptr, {0, 1});
    panel.set_anchored_position({1, 1});
    panel.transform().set_local_scale({0.5f, 0.5f, 1});
    const auto corners = panel.world_corners();
    EXPECT_EQ(corners[0], (engine::Vector3{1, 0.5f, 0}));  // bottom left
    EXPECT_EQ(corners[2], (engine::Vector3{2, 1, 0}));     // top right
    EXPECT_EQ(panel.world_center(), (engine::Vector3{1.5f, 0.75f, 0}));
}

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenWithPaddingAndSpacingAndSizesItself) {
    auto& list = rect("list", {1, 5}, nullptr, {0.5f, 1});
    auto& group = list.game_object().add_component<ui::VerticalLayoutGroup>();
    // As the expected values show, 0.02 is the left side, 0.1 the top and 0.05 the bottom.
    group.padding = {0.02f, 0, 0.1f, 0.05f};
    group.spacing = 0.01f;
    auto& first = rect("0", {0.5f, 0.2f}, &list.game_object());
    // An inactive child takes neither height nor a gap.
    rect("hidden", {0.5f, 0.3f}, &list.game_object()).game_object().set_active(false);
    auto& second = rect("1", {0.4f, 0.1f}, &list.game_object(), {0, 1});

    // The count belongs to the rebuilder, not to this list, so it is compared with its earlier
    // value.
    const int before = ui::LayoutRebuilder::immediate_rebuild_count();
    ui::LayoutRebuilder::force_rebuild_layout_immediate(list);
    EXPECT_EQ(ui::LayoutRebuilder::immediate_rebuild_count(), before + 1);
    EXPECT_EQ(group.rebuild_count(), 1);
    EXPECT_FLOAT_EQ(list.height(), 0.1f + 0.2f + 0.01f + 0.1f + 0.05f);
    // The list is 1 wide with its pivot in the middle, so its left edge is at -0.5. Adding the
    // padding and half the child's width gives -0.23. The second child has its pivot at the left,
    // so no half width is added for it.
    EXPECT_FLOAT_EQ(first.anchored_position().x, -0.5f + 0.02f + 0.25f);
    EXPECT_FLOAT_EQ(first.anchored_position().y, -0.1f - 0.1f);
    EXPECT_FLOAT_EQ(second.anchored_position().x, -0.48f);
    EXPECT_FLOAT_EQ(second.anchored_position().y, -0.1f - 0.2f - 0.01f);

    step();  // the frame lays out again, so a shown child takes its place
    EXPECT_EQ(group.rebuild_count(), 2);
    list.game_object().find_child("hidden")->set_active(true);
    step();
    // Three children now need two gaps, 0.02 in all, which makes 0.77.
    EXPECT_FLOAT_EQ(list.height(), 0.1f + 0.2f + 0.3f + 0.1f + 0.02f + 0.05f);
}

TEST_F(LayoutTest, ImmediateRebuildLaysOutInnerGroupsFirst) {
    auto& outer = rect("outer", {1, 0}, nullptr, {0.5f, 1});
    outer.game_object().add_component<ui::VerticalLayoutGroup>();
    auto& inner = rect("inner", {1, 0}, &outer.game_object(), {0.5f, 1});
    inner.game_object().add_component<ui::VerticalLayoutGroup>().spacing = 0.1f;
    rect("a", {1, 0.2f}, &inner.game_object());
    rect("b", {1, 0.2f}, &inner.game_object());
    auto& after = rect("after", {1, 0.1f}, &outer.game_object(), {0.5f, 1});
    // The inner group must be done first: its height becomes 0.2 + 0.1 + 0.2 = 0.5, and the outer
    // group needs that to place the next child at -0.5. Going outside in, it would still see the
    // height 0.
    ui::LayoutRebuilder::force_rebuild_layout_immediate(outer);
    EXPECT_FLOAT_EQ(inner.height(), 0.5f);
    EXPECT_FLOAT_EQ(outer.height(), 0.6f);
    EXPECT_FLOAT_EQ(after.anchored_position().y, -0.5f);
}

// The viewport reaches from -0.5 to 0.5 and the content is 3 high with its pivot at the top, which
// leaves 2 units to scroll. The content's y is 0.5 plus the scrolled offset.
class ScrollViewTest : public LayoutTest {
  protected:
    ScrollViewTest() {
        auto& view_rect = rect("viewport", {1, 1});
        view = &view_rect.game_object().add_component<ui::ScrollView>();
        view->content = &rect("content", {1, 3}, &view_rect.game_object(), {0.5f, 1});
        changes_connection =
            view->value_changed.connect([this](engine::Vector2 v) { changes.push_back(v.y); });
    }
    float content_y() const { return view->content->anchored_position().y; }

    ui::ScrollView* view = nullptr;
    std::vector<float> changes;
    // Declared after the vector its handler writes to, so it is destroyed before it.
    engine::Connection changes_connection;
};

TEST_F(ScrollViewTest, NormalisedPositionPlacesTheContentFromTopToBottom) {
    view->set_vertical_normalized_position(1);
    EXPECT_FLOAT_EQ(content_y(), 0.5f);  // content top at the viewport top
    view->set_vertical_normalized_position(0);
    EXPECT_FLOAT_EQ(content_y(), 2.5f);  // content bottom at the viewport bottom
    // A quarter up from the bottom means three quarters of the 2 units are scrolled: 0.5 + 1.5 =
    // 2.
    view->set_vertical_normalized_position(0.25f);
    EXPECT_FLOAT_EQ(content_y(), 2.0f);
    EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 0.25f);
    view->set_vertical_normalized_position(0.25f);  // no move, no event
    // Values outside 0 to 1 are clamped, so this reports 0.
    view->set_vertical_normalized_position(-3);
    EXPECT_EQ(changes, (std::vector<float>{1, 0, 0.25f, 0}));  // the first call moved it to the top

    // Content shorter than the viewport leaves nothing to scroll, so the request for 0 below has
    // no effect.
    view->content->set_size({1, 0.5f});  // fits: back at the top, reads 1
    view->set_vertical_normalized_position(0);
    EXPECT_FLOAT_EQ(content_y(), 0.5f);
    EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 1);
}

// A list that changes while scrolled: the next frame keeps the content within reach and reports where
// it now stands, once.
TEST_F(ScrollViewTest, ContentThatGrowsOrShrinksIsKeptInReachAndItsNewPositionReported) {
    view->set_vertical_normalized_position(0);  // offset 2 of 2
    step();
    changes.clear();

    view->content->set_size({1, 5});  // offset 2 of 4
    // The second step would show a repeated report. The offset 2 of 4 reads as 1 - 2/4 = 0.5.
    step(2);
    EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 0.5f);
    EXPECT_FLOAT_EQ(content_y(), 2.5f);  // the content itself stays where it was
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));

    // Only 1 unit can be scrolled now, so the offset drops from 2 to 1 and y becomes 0.5 + 1.
    view->content->set_size({1, 2});  // offset 2 of 1: moved back to the bottom
    step();
    EXPECT_FLOAT_EQ(content_y(), 1.5f);
    EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 0);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 0}));

    view->content->set_size({1, 0.5f});  // fits: back at the top
    step();
    EXPECT_FLOAT_EQ(content_y(), 0.5f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 0, 1}));
}

TEST_F(ScrollViewTest, APointerDragsTheContent) {
    view->set_vertical_normalized_position(1);
    changes.clear();
    auto& hand = ray_pointer();
    hand.set_pressed(true);
    // The press has to be taken up at the starting height first, since the drag is measured from
    // there.
    step();
    hand.origin.y = 0.5f;  // drags the content up by half the viewport
    step();
    hand.set_pressed(false);
    step();
    ASSERT_FALSE(changes.empty());
    // Half a unit of the 2 that can be scrolled is a quarter, so the position falls from 1 to
    // 0.75.
    EXPECT_FLOAT_EQ(view->vertical_normalized_position(), 0.75f);
}

}  // namespace
