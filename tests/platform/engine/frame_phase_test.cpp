// Which components a frame reaches and in what order, and the main-camera lookup.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/engine.h"
#include "recorder.h"
#include "support/player_fixture.h"

namespace {

using engine_test::Journal;
using engine_test::Recorder;
using ::testing::ElementsAre;

// Runs the armed action once, in its next Update, after recording it.
class Trigger : public Recorder {
  public:
    using Recorder::Recorder;
    // The base call comes first, so this component's own line is in the journal before any line
    // the action causes.
    void Update() override {
        Recorder::Update();
        // The exchange empties action before it runs, so later Updates find nothing to run. An
        // action could also arm a new one without it being cleared afterwards.
        if (auto run = std::exchange(action, nullptr)) {
            run();
        }
    }
    // While empty, Update only records. An action that captures by reference needs its targets
    // alive until the step that runs it.
    std::function<void()> action;
};

class FramePhaseTest : public engine_test::JournalHolder, public test_support::PlayerFixture {
  protected:
    // Keeps only the ".Update" lines, in journal order, so a test can compare update order
    // whatever else the recorders wrote.
    std::vector<std::string> updates() const {
        std::vector<std::string> out;
        for (const auto& line : journal) {
            if (line.ends_with(".Update")) {
                out.push_back(line);
            }
        }
        return out;
    }
};

TEST_F(FramePhaseTest, UpdatesFollowCreationOrderWhateverOrderTheyWereEnabledIn) {
    auto& a = create("a").add_component<Recorder>(journal, "a");
    create("b").add_component<Recorder>(journal, "b");
    auto& c_object = create("c");
    c_object.add_component<Recorder>(journal, "c");
    step();
    // Both are switched off before either comes back. If enabling put a component at the end of
    // the list, the next frame would run b, a, c; the expected a, b, c tells the two apart.
    a.set_enabled(false);
    c_object.set_active(false);
    a.set_enabled(true);
    c_object.set_active(true);
    // Drops what the first step and the switching recorded, so only the second frame is compared.
    journal.clear();
    step();
    EXPECT_THAT(updates(), ElementsAre("a.Update", "b.Update", "c.Update"));
}

TEST_F(FramePhaseTest, ChangesMadeDuringTheUpdatePhaseCountForLaterComponentsInTheSameFrame) {
    auto& first = create("first").add_component<Trigger>(journal, "first");
    auto& later_enabled = create("enabled").add_component<Recorder>(journal, "enabled");
    auto& later_disabled = create("disabled").add_component<Recorder>(journal, "disabled");
    auto& later_destroyed = create("destroyed").add_component<Recorder>(journal, "destroyed");
    auto& later_deactivated = create("deactivated");
    later_deactivated.add_component<Recorder>(journal, "deactivated");
    step();
    // Switched off before the frame begins, so that its Update can only come from the action
    // switching it on halfway through.
    later_enabled.set_enabled(false);
    // "first" was created first, so its Update runs this action before the frame reaches the four
    // others.
    first.action = [&] {
        later_enabled.set_enabled(true);
        later_disabled.set_enabled(false);
        player().destroy_immediate(later_destroyed);
        later_deactivated.set_active(false);
        // Created now, started only in the next frame.
        create("new").add_component<Recorder>(journal, "new");
    };
    journal.clear();
    step();
    EXPECT_THAT(updates(), ElementsAre("first.Update", "enabled.Update"));
    journal.clear();
    step();
    // The action was used up, so there is one "new" and not two; the three components switched off
    // or destroyed stay silent.
    EXPECT_THAT(updates(), ElementsAre("first.Update", "enabled.Update", "new.Update"));
}

TEST_F(FramePhaseTest, MainCameraIsTheFirstByCreationThatIsEnabledActiveAndTagged) {
    auto& first = create("first");
    auto& first_camera = first.add_component<engine::Camera>();
    auto& second = create("second");
    // Only the second object has the tag so far, so its camera wins although the first was created
    // earlier.
    second.set_tag(engine::Camera::kMainCameraTag);
    auto& second_camera = second.add_component<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), &second_camera);
    // The tag is read at lookup time.
    first.set_tag(engine::Camera::kMainCameraTag);
    EXPECT_EQ(engine::Camera::main(), &first_camera);
    first.set_active(false);
    EXPECT_EQ(engine::Camera::main(), &second_camera);
    first.set_active(true);
    EXPECT_EQ(engine::Camera::main(), &first_camera);
    // The lookup that follows comes before any step, so a camera passed to destroy must be skipped
    // at once.
    player().destroy(first_camera);
    EXPECT_EQ(engine::Camera::main(), &second_camera);
    step();
    // This destroys the whole object, and with it the last camera that qualifies; the lookup then
    // gives null.
    player().destroy_immediate(second);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

// Each has only one of the per-frame calls, one of them out of reach of the scene's own code.
struct LateOnly : engine::MonoBehaviour {
    void LateUpdate() override { ++late; }
    int late = 0;
};
class PrivateUpdate : public engine::MonoBehaviour {
  public:
    int updates = 0;

  private:
    // C++ checks access against the type a call is made through, so a virtual call through an
    // accessible base declaration still reaches this private override.
    void Update() override { ++updates; }
};

TEST_F(FramePhaseTest, AComponentGetsEveryPerFrameCallItsTypeHas) {
    auto& object = create("object");
    auto& late = object.add_component<LateOnly>();
    auto& hidden = object.add_component<PrivateUpdate>();
    // A count of 2 after two steps means one call per frame, the component's first frame included.
    step(2);
    EXPECT_EQ(late.late, 2);
    EXPECT_EQ(hidden.updates, 2);
}

}  // namespace
