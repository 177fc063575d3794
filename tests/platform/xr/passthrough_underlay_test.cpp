/*
 * Tests the passthrough layers kept by a static runtime: creating them, destroying them by id and
 * ending the session. Layers are listed in creation order with the arguments they were given, and
 * the end of a session clears the list and calls the owners' callbacks.
 */
#include "platform/xr/passthrough_underlay.h"

#include <gtest/gtest.h>

namespace {

using xr::CompositionLayerType;
using xr::PassthroughRuntime;

class PassthroughRuntimeTest : public ::testing::Test {
  protected:
    // The layers outlive a single test, so the session is ended on both sides to start from an
    // empty list and leave none behind.
    void SetUp() override { PassthroughRuntime::end_session(); }
    void TearDown() override { PassthroughRuntime::end_session(); }
};

TEST_F(PassthroughRuntimeTest, EveryCreationIsANewLayerWithItsArguments) {
    // Taken as a baseline, so the check holds whatever number of layers was created before.
    const int created_before = PassthroughRuntime::created_count();
    const int first =
        PassthroughRuntime::create_planar_passthrough(CompositionLayerType::Underlay, {}, 1.0f, 0);
    const int second =
        PassthroughRuntime::create_planar_passthrough(CompositionLayerType::Overlay, {}, 0.5f, 3);
    EXPECT_NE(first, second);
    EXPECT_EQ(PassthroughRuntime::created_count(), created_before + 2);

    const auto layers = PassthroughRuntime::layers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].id, first);
    EXPECT_EQ(layers[0].type, CompositionLayerType::Underlay);
    EXPECT_FLOAT_EQ(layers[0].alpha, 1.0f);
    EXPECT_EQ(layers[0].composition_depth, 0u);
    EXPECT_EQ(layers[1].type, CompositionLayerType::Overlay);
    EXPECT_EQ(layers[1].composition_depth, 3u);

    EXPECT_TRUE(PassthroughRuntime::destroy_passthrough(first));
    EXPECT_FALSE(PassthroughRuntime::destroy_passthrough(first)) << "already gone";
    ASSERT_EQ(PassthroughRuntime::layers().size(), 1u);
    EXPECT_EQ(PassthroughRuntime::layers()[0].id, second);
    // With first destroyed, its id would be free, yet the new id has to be greater than second.
    EXPECT_GT(PassthroughRuntime::create_planar_passthrough(CompositionLayerType::Underlay, {}, 1.0f, 0),
              second)
        << "ids are not reused";
}

TEST_F(PassthroughRuntimeTest, EndingTheSessionRemovesEveryLayerAndTellsItsOwner) {
    std::vector<int> told;
    const int id = PassthroughRuntime::create_planar_passthrough(
        CompositionLayerType::Underlay, [&](int layer) { told.push_back(layer); }, 1.0f, 0);
    // This layer has no callback, so ending the session must cope with an empty one. The list of
    // ids told therefore holds one entry.
    PassthroughRuntime::create_planar_passthrough(CompositionLayerType::Underlay, {}, 1.0f, 0);
    PassthroughRuntime::end_session();
    EXPECT_TRUE(PassthroughRuntime::layers().empty());
    EXPECT_EQ(told, std::vector<int>{id});
}

}  // namespace
