// Sibling order, reparenting and the world pose through a parent chain.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class HierarchyTest : public test_support::PlayerFixture {
  protected:
    // Lists the direct children by name in sibling order, so one comparison covers both membership
    // and order.
    std::vector<std::string> names(const engine::GameObject& parent) const {
        std::vector<std::string> out;
        for (const engine::GameObject* child : parent.children()) {
            out.push_back(child->name());
        }
        return out;
    }
    // Builds a new parent on each call, so a case in a loop does not start from the order the
    // previous one left.
    engine::GameObject& parent_of_abcd() {
        auto& parent = create("parent");
        for (const char* name : {"a", "b", "c", "d"}) {
            create(name, &parent);
        }
        return parent;
    }
};

TEST_F(HierarchyTest, ChildrenKeepTheirOrderAndReportTheirIndex) {
    auto& parent = parent_of_abcd();
    EXPECT_THAT(names(parent), ElementsAre("a", "b", "c", "d"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parent.children()[static_cast<std::size_t>(i)]->sibling_index(), i);
    }
    // A newcomer goes last; one that leaves closes the gap.
    auto& e = create("e");
    // Created as a root and attached afterwards, so it takes index 4 behind d; when b leaves, it
    // moves down to 3.
    e.set_parent(&parent);
    parent.find_child("b")->set_parent(nullptr);
    EXPECT_THAT(names(parent), ElementsAre("a", "c", "d", "e"));
    EXPECT_EQ(e.sibling_index(), 3);
}

TEST_F(HierarchyTest, SiblingIndexMovesOneChildAndShiftsTheOthers) {
    struct Case {
        const char* child;
        int index;
        std::vector<std::string> order;
    };
    // The index is the child's place after the move. Taking a out of a, b, c, d leaves b, c, d,
    // and inserting it at 2 gives b, c, a, d. Indexes out of range are clamped: 99 becomes 3 and
    // -5 becomes 0. Moving c to 2, where it already is, changes nothing.
    const Case cases[] = {
        {"a", 2, {"b", "c", "a", "d"}},  {"d", 1, {"a", "d", "b", "c"}},  {"c", 2, {"a", "b", "c", "d"}},
        {"b", 99, {"a", "c", "d", "b"}}, {"c", -5, {"c", "a", "b", "d"}}, {"a", 3, {"b", "c", "d", "a"}},
    };
    for (const Case& c : cases) {
        auto& parent = parent_of_abcd();
        auto* child = parent.find_child(c.child);
        child->set_sibling_index(c.index);
        EXPECT_THAT(names(parent), ElementsAreArray(c.order)) << c.child << " to " << c.index;
        // Looks the child up by the index it reports, so after a request for 99 it must say 3 and
        // not 99.
        EXPECT_EQ(parent.children()[static_cast<std::size_t>(child->sibling_index())], child);
    }
}

TEST_F(HierarchyTest, FirstAndLastSibling) {
    auto& parent = parent_of_abcd();
    parent.find_child("c")->set_as_first_sibling();
    EXPECT_THAT(names(parent), ElementsAre("c", "a", "b", "d"));
    parent.find_child("a")->set_as_last_sibling();
    EXPECT_THAT(names(parent), ElementsAre("c", "b", "d", "a"));
    // A root object has no siblings to move among.
    parent.set_as_last_sibling();
    // A root reports index 0, and asking to move it is accepted without effect.
    EXPECT_EQ(parent.sibling_index(), 0);
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPoseOrTheLocalPoseAsAsked) {
    auto& from = create("from");
    from.transform().set_position({1, 0, 0});
    auto& to = create("to");
    to.transform().set_position({0, 5, 0});
    // A quarter turn about up takes +z to +x, which the expected positions below rely on.
    to.transform().set_rotation(engine::angle_axis(90, engine::kUp));
    to.transform().set_local_scale({2, 2, 2});

    auto& kept = create("kept", &from);
    kept.transform().set_local_position({0, 0, 1});
    // With true the world pose stays and the local one is recomputed. The world position is (1, 0,
    // 0) + (0, 0, 1) = (1, 0, 1); under the moved, turned and doubled parent that is local (-0.5,
    // -2.5, 0.5).
    kept.set_parent(&to, true);
    EXPECT_TRUE(engine::approximately_equal(kept.transform().position(), {1, 0, 1}));
    EXPECT_TRUE(engine::approximately_equal(kept.transform().rotation(), engine::identity()));

    auto& local = create("local", &from);
    local.transform().set_local_position({0, 0, 1});
    // With false the local numbers stay and are read in the new parent's space, so the object
    // moves in the world.
    local.set_parent(&to, false);
    EXPECT_TRUE(engine::approximately_equal(local.transform().local_position(), {0, 0, 1}));
    // One unit forward of a parent turned right and scaled twice is two units along +x.
    EXPECT_TRUE(engine::approximately_equal(local.transform().position(), {2, 5, 0}));
}

TEST_F(HierarchyTest, AnObjectCannotBecomeItsOwnAncestor) {
    auto& root = create("root");
    auto& a = create("a", &root);
    auto& child = create("child", &a);
    auto& grandchild = create("grandchild", &child);
    create("sibling", &a);
    a.transform().set_position({3, 0, 0});
    // The object itself, its child and its grandchild: the check has to follow the whole chain
    // upwards, not just compare the direct parent.
    for (engine::GameObject* target : {&a, &child, &grandchild}) {
        EXPECT_THROW(a.set_parent(target), engine::HierarchyError) << target->name();
        // A refused move must leave everything as it was: the parent, the order of the children,
        // the links below and the world position. Detaching before checking would fail here.
        EXPECT_EQ(a.parent(), &root);
        EXPECT_THAT(names(a), ElementsAre("child", "sibling"));
        EXPECT_EQ(child.parent(), &a);
        EXPECT_EQ(grandchild.parent(), &child);
        EXPECT_TRUE(engine::approximately_equal(a.transform().position(), {3, 0, 0}));
    }
    // Moving a descendant up, or the object to an unrelated place, is fine.
    grandchild.set_parent(&root);
    EXPECT_EQ(grandchild.parent(), &root);
    // Ancestry follows the new chain: grandchild is now directly under root and no longer below a.
    EXPECT_TRUE(grandchild.is_child_of(root));
    EXPECT_FALSE(grandchild.is_child_of(a));
}

TEST_F(HierarchyTest, WorldPoseFollowsThePathThroughEveryAncestor) {
    auto& top = create("top");
    auto& middle = create("middle", &top);
    auto& leaf = create("leaf", &middle);
    top.transform().set_position({10, 0, 0});
    middle.transform().set_local_position({0, 0, 1});
    middle.transform().set_local_rotation(engine::angle_axis(90, engine::kUp));
    // Scale applies before rotation, and the parent's position comes last. The leaf's (0, 0, 1) is
    // stretched to (0, 0, 3), turned to (3, 0, 0), then shifted by middle to (3, 0, 1) and by top
    // to (13, 0, 1).
    middle.transform().set_local_scale({1, 1, 3});
    leaf.transform().set_local_position({0, 0, 1});
    // Forward of the turned middle is +x, stretched three times.
    EXPECT_TRUE(engine::approximately_equal(leaf.transform().position(), {13, 0, 1}));
    EXPECT_TRUE(engine::approximately_equal(leaf.transform().lossy_scale(), {1, 1, 3}));

    // Read once (cached), then each ancestor moves: the leaf follows every time.
    top.transform().set_position({0, 2, 0});
    // Only top changed, two levels up, so a cached pose has to be dropped for descendants too, not
    // just for direct children.
    EXPECT_TRUE(engine::approximately_equal(leaf.transform().position(), {3, 2, 1}));
    // Without the turn the stretched offset points along +z again: 3 + 1 = 4, at top's height of
    // 2.
    middle.transform().set_local_rotation(engine::identity());
    EXPECT_TRUE(engine::approximately_equal(leaf.transform().position(), {0, 2, 4}));
    EXPECT_TRUE(engine::approximately_equal(leaf.transform().forward(), engine::kForward));
    // Half a turn of top swings the whole offset (0, 0, 4) round to (0, 0, -4).
    top.transform().set_rotation(engine::angle_axis(180, engine::kUp));
    EXPECT_TRUE(engine::approximately_equal(leaf.transform().position(), {0, 2, -4}));

    // A new parent chain counts at once, and world points map back to local ones.
    leaf.set_parent(&top, false);
    // Leaving middle drops its offset and its stretch: the local (0, 0, 1) is only turned by top
    // to (0, 0, -1) and raised by 2.
    EXPECT_TRUE(engine::approximately_equal(leaf.transform().position(), {0, 2, -1}));
    // Going back, (0, 2, -3) minus the leaf's position is (0, 0, -2), and undoing the half turn
    // gives (0, 0, 2).
    EXPECT_TRUE(engine::approximately_equal(leaf.transform().inverse_transform_point({0, 2, -3}), {0, 0, 2}));
    // Setting a world position under a turned parent has to go through the parent's inverse: the
    // local position becomes (-5, 3, -5).
    leaf.transform().set_position({5, 5, 5});
    EXPECT_TRUE(engine::approximately_equal(leaf.transform().position(), {5, 5, 5}));
}

}  // namespace
