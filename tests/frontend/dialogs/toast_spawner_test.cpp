#include "frontend/dialogs/toast_spawner.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/engine/camera.h"
#include "platform/engine/time.h"
#include "platform/ui/text_label.h"
#include "support/player_fixture.h"

namespace {

using tevrin::ToastSpawner;

class ToastSpawnerTest : public test_support::PlayerFixture {
  protected:
    ToastSpawnerTest() {
        camera_ = &create("Main Camera");
        camera_->set_tag(engine::Camera::kMainCameraTag);
        camera_->add_component<engine::Camera>();
        camera_->transform().set_position({0.0f, 1.6f, 0.0f});

        auto& object = create("Toasts");
        spawner_ = &object.add_component<ToastSpawner>();
        spawner_->_toastTemplate =
            engine::Template("Toast", [this](engine::GameObject* parent) -> engine::GameObject& {
                auto& root = create("Toast", parent, false);
                create("Visual", &root).add_component<ui::TextLabel>();
                return root;
            });
    }

    // The texts of the toasts that are up, by scene object.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (engine::GameObject* o : player().objects()) {
            if (o->name() == "Toast" && !o->destroy_pending()) {
                out.push_back(o->get_component_in_children<ui::TextLabel>(true)->text());
            }
        }
        return out;
    }

    struct Span {
        std::optional<double> first;
        std::optional<double> last;
    };
    // Steps `seconds` and records, per message, the times at which it was up.
    std::map<std::string, Span> run(double seconds, bool* overlapped = nullptr) {
        std::map<std::string, Span> spans;
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            const auto up = toasts();
            if (overlapped != nullptr && up.size() > 1) {
                *overlapped = true;
            }
            for (const auto& text : up) {
                auto& span = spans[text];
                if (!span.first) {
                    span.first = engine::Time::time();
                }
                span.last = engine::Time::time();
            }
            step();
        }
        return spans;
    }

    engine::GameObject* camera_ = nullptr;
    ToastSpawner* spawner_ = nullptr;
};

TEST_F(ToastSpawnerTest, StartsSwitchedOffAndIgnoresRequests) {
    EXPECT_FALSE(spawner_->enabled());
    spawner_->ShowToast("ignored", 3.0f, 0.0f);
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(spawner_->IsShowing());

    spawner_->set_enabled(true);
    spawner_->_toastTemplate = {};
    spawner_->ShowToast("no template", 3.0f, 0.0f);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ToastSpawnerTest, DelayedSecondRequestWaitsAndDoesNotOverlap) {
    spawner_->set_enabled(true);
    spawner_->ShowToast("a", 3.0f, 0.0f);
    EXPECT_TRUE(spawner_->IsShowing());  // set when ShowToast returns
    spawner_->ShowToast("b", 3.0f, 3.2f);
    EXPECT_EQ(toasts(), std::vector<std::string>{"a"});

    bool overlapped = false;
    auto spans = run(7.0, &overlapped);
    EXPECT_FALSE(overlapped);
    ASSERT_TRUE(spans["a"].first && spans["b"].first);
    EXPECT_NEAR(*spans["a"].last, 3.0, 0.05);
    EXPECT_NEAR(*spans["b"].first, 3.2, 0.05);
    EXPECT_NEAR(*spans["b"].last - *spans["b"].first, 3.0, 0.05);
    EXPECT_FALSE(spawner_->IsShowing());
    EXPECT_EQ(spawner_->ActiveToast(), nullptr);
}

TEST_F(ToastSpawnerTest, RequestsWithoutDelayShowAtOnceSideBySide) {
    spawner_->set_enabled(true);
    spawner_->ShowToast("a", 3.0f, 0.0f);
    step(72);
    spawner_->ShowToast("b", 3.0f, 0.0f);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"a", "b"}));
    engine::GameObject* b = spawner_->ActiveToast();
    ASSERT_NE(b, nullptr);

    // The first to end clears the showing flag and the active toast while b is still up.
    step_until([&] { return toasts().size() == 1; }, 400);
    EXPECT_EQ(toasts(), std::vector<std::string>{"b"});
    EXPECT_FALSE(spawner_->IsShowing());
    EXPECT_EQ(spawner_->ActiveToast(), nullptr);
    step_until([&] { return toasts().empty(); }, 400);
}

TEST_F(ToastSpawnerTest, DelayedRequestWhileNothingShowsIsShownAtOnce) {
    spawner_->set_enabled(true);
    spawner_->ShowToast("hint", 4.0f, 3.2f);
    EXPECT_EQ(toasts(), std::vector<std::string>{"hint"});
}

TEST_F(ToastSpawnerTest, SwitchingOffDropsWaitingRequestsAndTakesToastsDown) {
    spawner_->set_enabled(true);
    spawner_->ShowToast("a", 3.0f, 0.0f);
    spawner_->ShowToast("early", 3.0f, 0.0f);
    spawner_->ShowToast("later", 3.0f, 1.0f);
    step();
    spawner_->set_enabled(false);
    step();
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(spawner_->IsShowing());
    EXPECT_EQ(spawner_->QueuedCount(), 0u);

    spawner_->set_enabled(true);
    auto spans = run(5.0);
    EXPECT_TRUE(spans.empty());  // the delayed request is never shown
}

TEST_F(ToastSpawnerTest, NoMainCameraDropsTheRequest) {
    spawner_->set_enabled(true);
    camera_->set_active(false);
    spawner_->ShowToast("lost", 3.0f, 0.0f);
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(spawner_->IsShowing());
    camera_->set_active(true);
    spawner_->ShowToast("seen", 3.0f, 0.0f);
    EXPECT_EQ(toasts(), std::vector<std::string>{"seen"});
}

TEST_F(ToastSpawnerTest, PlacedAlongTheLineOfSightThenSinksFacingAway) {
    camera_->transform().set_rotation(engine::from_euler({30.0f, 0.0f, 0.0f}));  // looking down
    spawner_->set_enabled(true);
    spawner_->ShowToast("look", 1.0f, 0.0f);
    engine::GameObject* toast = spawner_->ActiveToast();
    ASSERT_NE(toast, nullptr);
    const engine::Vector3 forward = camera_->transform().forward();
    const engine::Vector3 placed = engine::Vector3(0.0f, 1.6f, 0.0f) + forward * 0.5f;
    // One animation step has run already; the height drops by at most 0.1.
    EXPECT_NEAR(toast->transform().position().x, placed.x, 1e-4);
    EXPECT_NEAR(toast->transform().position().z, placed.z, 1e-4);
    EXPECT_LT(toast->transform().position().y, 1.6f - 0.2f);

    step(36);  // half way
    EXPECT_NEAR(toast->transform().position().y, placed.y - 0.05f, 0.005f);
    const engine::Vector3 toast_forward = toast->transform().forward();
    EXPECT_NEAR(toast_forward.y, 0.0f, 1e-4);  // turned upright, away from the camera
    EXPECT_GT(toast_forward.z, 0.99f);
}

TEST_F(ToastSpawnerTest, TemplateWithoutTextShowsAnEmptyToast) {
    spawner_->_toastTemplate = engine::Template(
        "Bare",
        [this](engine::GameObject* parent) -> engine::GameObject& { return create("Bare", parent, false); });
    spawner_->set_enabled(true);
    spawner_->ShowToast("text", 0.0f, 0.0f);  // a duration of 0 ends at once
    ASSERT_NE(player().find("Bare"), nullptr);
    step();
    EXPECT_EQ(player().find("Bare"), nullptr);
    EXPECT_FALSE(spawner_->IsShowing());
}

}  // namespace
