/*
 * Checks that ExpandablePanel shows one of its two forms at a time and switches the button's icon
 * only when IsToggle is set. make_panel wires a complete panel, and a simulated click travels
 * through the button's clicked signal to Toggled. PanelScene::seen then sums up the forms, the
 * icon and IsExpanded in one string for the tests to compare.
 */
#include "frontend/widgets/expandable_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/pointer_fixture.h"
#include "platform/ui/pressable_button.h"

namespace tevrin {
namespace {

// The name is what tells these sprites apart, since seen() prints it; the size is the same for
// all.
std::shared_ptr<const ui::Sprite> sprite(const char* name) {
    return std::make_shared<ui::Sprite>(ui::Sprite{name, 8, 8});
}

// A panel with its two forms and its button, whose click the scene binds to Toggled.
struct PanelScene {
    ExpandablePanel* panel = nullptr;
    engine::GameObject* expanded = nullptr;
    engine::GameObject* minimized = nullptr;
    ui::Image* icon = nullptr;
    std::string button;

    // What the user sees: the form shown and the button's icon.
    std::string seen() const {
        // Exactly one form must be active. Both remaining combinations give the third text, which
        // no test expects.
        std::string form = expanded->active_self() && !minimized->active_self()   ? "expanded"
                           : !expanded->active_self() && minimized->active_self() ? "minimised"
                                                                                  : "both or neither";
        // Cross-checks the panel's own state against the objects on screen, so a mismatch spoils
        // the string and fails the comparison.
        if (panel->IsExpanded() != (form == "expanded")) {
            form += " (IsExpanded disagrees)";
        }
        const auto& shown = icon->sprite();
        return form + ", icon " + (shown ? shown->name : "none");
    }
};

class ExpandablePanelTest : public test_support::PointerFixture {
  protected:
    PanelScene make_panel(const std::string& name, bool startMinimized, bool isToggle, float x = 0) {
        PanelScene scene;
        // The root stays inactive until everything is wired, so the panel cannot start with
        // references missing.
        auto& root = create(name, nullptr, false);
        scene.expanded = &create(name + " Expanded", &root);
        scene.minimized = &create(name + " Minimized", &root);
        scene.button = name + " Toggle";
        auto& button = control<ui::PressableButton>(scene.button, {x, 0}, {0.1f, 0.1f}, &root);
        scene.icon = &button.game_object().add_component<ui::Image>();
        // A third icon, distinct from the panel's two, shows when the panel left the icon alone:
        // it still reads "scene".
        scene.icon->set_sprite(sprite("scene"));

        auto& panel = root.add_component<ExpandablePanel>();
        panel.StartMinimized = startMinimized;
        panel.IsToggle = isToggle;
        panel.ButtonIcon = scene.icon;
        panel._expandedPanel = scene.expanded;
        panel._minimizedPanel = scene.minimized;
        panel._minimizeIcon = sprite("minimize");
        panel._expandIcon = sprite("expand");
        // The lambda holds a reference to the panel, so the connection is handed to the panel and
        // must not outlive it.
        panel.own(button.clicked.connect([&panel] { panel.Toggled(); }));
        root.set_active(true);
        scene.panel = &panel;
        return scene;
    }
};

// A panel left as added, its references not yet set in the scene, starts minimised and still toggles.
TEST_F(ExpandablePanelTest, TheDefaultsStartMinimised) {
    auto& object = create("Bare Panel", nullptr, false);
    auto& panel = object.add_component<ExpandablePanel>();
    EXPECT_TRUE(panel.StartMinimized);
    EXPECT_FALSE(panel.IsToggle);
    object.set_active(true);
    step();
    EXPECT_FALSE(panel.IsExpanded());
    // Neither form nor icon is set, so this also checks that Toggled copes with null references
    // and still flips the state.
    panel.Toggled();
    EXPECT_TRUE(panel.IsExpanded());
    panel.Toggled();
    EXPECT_FALSE(panel.IsExpanded());
}

TEST_F(ExpandablePanelTest, StartTakesTheChosenFormAndEachPressOfTheButtonSwitchesIt) {
    struct Case {
        const char* name;
        bool startMinimized;
        bool isToggle;
        std::vector<std::string> seen;  // at start, then after each of two presses
    };
    const Case cases[] = {
        {"minimised toggle",
         true,
         true,
         {"minimised, icon expand", "expanded, icon minimize", "minimised, icon expand"}},
        {"expanded toggle",
         false,
         true,
         {"expanded, icon minimize", "minimised, icon expand", "expanded, icon minimize"}},
        {"no icon switching",
         true,
         false,
         {"minimised, icon scene", "expanded, icon scene", "minimised, icon scene"}},
    };
    // Panels of earlier rows stay in the scene. Buttons 0.1 wide at 0, 0.5 and 1.0 do not overlap,
    // so each click reaches its own panel.
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelScene scene = make_panel(c.name, c.startMinimized, c.isToggle, x);
        x += 0.5f;
        // The starting form is applied during this step, so it must come before the first look.
        step();
        std::vector<std::string> seen{scene.seen()};
        for (int press = 0; press < 2; ++press) {
            // A missed click ends the test, as the states after it would say nothing about
            // toggling.
            ASSERT_TRUE(pointer_.click(scene.button));
            seen.push_back(scene.seen());
        }
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(ExpandablePanelTest, ExpandAndMinimizeSetTheFormWhateverItWas) {
    const PanelScene scene = make_panel("Panel", true, true);
    step();
    scene.panel->Minimize();
    EXPECT_EQ(scene.seen(), "minimised, icon expand");
    scene.panel->Expand();
    // The second call tells Expand from a toggle, which would have gone back to the minimised
    // form.
    scene.panel->Expand();
    EXPECT_EQ(scene.seen(), "expanded, icon minimize");
}

}  // namespace
}  // namespace tevrin
