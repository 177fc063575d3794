// Weak handles: empty once the object is gone, destroyed or handed out again.
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/engine.h"
#include "support/player_fixture.h"

namespace {

struct Tracked : engine::Trackable {
    int value = 0;
};

// A component that is also a non-scene interface, as binding consumers are.
struct Listener : virtual engine::Trackable {
    virtual ~Listener() = default;
};
struct ListeningComponent : engine::MonoBehaviour, Listener {};

TEST(RefTest, AnObjectBuiltInTheSameStorageDoesNotAnswerToAnOldHandle) {
    std::optional<Tracked> storage;
    storage.emplace().value = 1;
    engine::Ref<Tracked> old(&*storage);
    ASSERT_EQ(old->value, 1);
    storage.reset();
    EXPECT_FALSE(old);
    storage.emplace().value = 2;
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(engine::Ref<Tracked>(&*storage)->value, 2);
}

TEST(RefTest, ARecycledObjectAnswersOnlyToHandlesTakenAfterwards) {
    Tracked item;
    engine::Ref<Tracked> before(item);
    item.invalidate_handles();
    engine::Ref<Tracked> after(item);
    EXPECT_FALSE(before);
    EXPECT_EQ(after.get(), &item);
    // A copy is another object with handles of its own.
    Tracked copy = item;
    engine::Ref<Tracked> to_copy(copy);
    copy.invalidate_handles();
    EXPECT_FALSE(to_copy);
    EXPECT_TRUE(after);
}

class SceneRefTest : public test_support::PlayerFixture {};

TEST_F(SceneRefTest, EveryHandleToADestroyedSceneObjectReadsEmpty) {
    auto& object = create("object");
    auto& component = object.add_component<ListeningComponent>();
    engine::Ref<engine::GameObject> to_object(object);
    engine::Ref<engine::Component> as_component(&component);
    engine::Ref<Listener> as_listener(&component);
    engine::Ref<engine::Object> widened = engine::Ref<engine::GameObject>(object);

    player().destroy(object);
    // Still there until the end of the frame.
    EXPECT_TRUE(to_object && as_component && as_listener && widened);
    step();
    EXPECT_FALSE(to_object);
    EXPECT_FALSE(as_component);
    EXPECT_FALSE(as_listener);
    EXPECT_FALSE(widened);
    EXPECT_TRUE(to_object == nullptr);
}

TEST_F(SceneRefTest, AHandleTakenAfterTheDestroyIsEmptyToo) {
    auto& object = create("object");
    auto keep = object.shared_from_this();  // the memory stays, as a late caller's pointer would see it
    player().destroy_immediate(object);
    EXPECT_FALSE(engine::Ref<engine::GameObject>(object));
}

}  // namespace
