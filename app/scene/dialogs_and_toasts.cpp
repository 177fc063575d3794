// The shared dialog and toast services with their templates: a dialog opens in front of the user, nearer
// than the menu panel and the keyboard, and keeps there; a toast is one line of text.
#include "frontend/managers/modal_dialog_placement.h"
#include "platform/ui/dialog.h"
#include "platform/ui/orbital.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/solver_handler.h"
#include "platform/ui/text_label.h"
#include "scene/menu_scene.h"

namespace app {

namespace {

engine::Template dialog_template(engine::Player& player) {
    return engine::Template("Dialog", [&player](engine::GameObject* parent) -> engine::GameObject& {
        auto& root = player.create_object("Dialog", parent, false);
        root.add_component<ui::RectTransform>().set_size({0.4f, 0.25f});
        root.add_component<ui::Dialog>();
        auto& handler = root.add_component<ui::SolverHandler>();
        handler.tracked_target_type = ui::TrackedObjectType::Head;
        root.add_component<ui::Orbital>().orientation_type = ui::OrbitalOrientation::YawOnly;
        // Its distance: the panel's view mode's dialog distance.
        root.add_component<tevrin::ModalDialogPlacement>();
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
