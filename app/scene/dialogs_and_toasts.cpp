// The shared dialog and toast services with their templates: a dialog stands a metre in front of the
// user and keeps there; a toast is one line of text.
#include "platform/ui/dialog.h"
#include "platform/ui/orbital.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/solver_handler.h"
#include "platform/ui/text_label.h"
#include "scene/menu_scene.h"

namespace app {

namespace {

constexpr float kDialogDistance = 1.0f;

engine::Template dialog_template(engine::Player& player) {
    return engine::Template("Dialog", [&player](engine::GameObject* parent) -> engine::GameObject& {
        auto& root = player.create_object("Dialog", parent, false);
        root.add_component<ui::RectTransform>().set_size({0.4f, 0.25f});
        root.add_component<ui::Dialog>();
        auto& handler = root.add_component<ui::SolverHandler>();
        handler.tracked_target_type = ui::TrackedObjectType::Head;
        auto& orbital = root.add_component<ui::Orbital>();
        orbital.world_offset = {0.0f, 0.0f, kDialogDistance};
        orbital.orientation_type = ui::OrbitalOrientation::YawOnly;
        return root;
    });
}

engine::Template toast_template(engine::Player& player) {
    return engine::Template(names::kToast, [&player](engine::GameObject* parent) -> engine::GameObject& {
        auto& root = player.create_object(names::kToast, parent, false);
        root.add_component<ui::TextLabel>();
        return root;
    });
}

}  // namespace

DialogsAndToasts add_dialogs_and_toasts(engine::Player& player) {
    DialogsAndToasts parts;
    auto& pool_object = player.create_object("Dialog Pool", nullptr, false);
    parts.pool = &pool_object.add_component<ui::DialogPool>();
    parts.pool->dialog_template = dialog_template(player);
    parts.handler = &pool_object.add_component<tevrin::DialogHandler>();
    parts.handler->_pool = parts.pool;
    pool_object.set_active(true);

    auto& toast_object = player.create_object("Toast Spawner", nullptr, false);
    parts.toasts = &toast_object.add_component<tevrin::ToastSpawner>();
    parts.toasts->_toastTemplate = toast_template(player);
    toast_object.set_active(true);
    return parts;
}

}  // namespace app
