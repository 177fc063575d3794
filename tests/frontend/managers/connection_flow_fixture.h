// The menu side of a session in one scene: settings, history store and its controller, dialogs with a
// pointer to press them, the panel, the page handler, the client manager on a host activity chosen by the
// test, and the connection manager. Name lookups answer from a fixed table.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/dialogs/dialog_handler.h"
#include "frontend/history/data_controller_history.h"
#include "frontend/history/history_scene.h"
#include "frontend/managers/connection_manager.h"
#include "frontend/managers/panel_view_mode_manager.h"
#include "frontend/pages/active_page_handler.h"
#include "frontend/settings/settings_scene.h"
#include "platform/binding/data_source_provider.h"
#include "platform/ui/desktop_pointer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/solver_handler.h"
#include "runtime/client/core/client_fixture.h"
#include "runtime/client/core/tevrin_client_manager.h"

namespace connection_test {

// A name that is not in the table gets an empty answer, which is how an unknown host looks to the
// connection flow.
inline std::vector<std::string> answer(const std::string& host) {
    // A lookup that throws must end in the invalid address dialog like an empty one, not escape
    // from Connect.
    if (host == "broken.example") {
        throw std::runtime_error("lookup failed for broken.example");
    }
    if (host == "v6only.example") {
        return {"2001:db8::1"};
    }
    if (host == "dual.example") {
        return {"2001:db8::2", "10.1.2.3", "10.9.9.9"};
    }
    // The table would resolve this text, so its refusal proves that it was turned down by its form
    // and not for want of an answer.
    if (host == "999.1.1.1") {
        return {"10.0.0.99"};
    }
    if (host == "localhost.test") {
        return {"::1", "127.0.0.1"};
    }
    return {};
}

class ConnectionFlowFixture : public client_test::XrFixture {
  protected:
    // The resolver is shared by the whole process, so the destructor hands back an empty one. An
    // empty resolver stands for the system's own lookup.
    ConnectionFlowFixture() { tevrin::ConnectionManager::SetHostResolver(answer); }
    ~ConnectionFlowFixture() override { tevrin::ConnectionManager::SetHostResolver({}); }

    // The host activity must be current before the client manager is made: its client takes hold of it.
    void build_scene(std::shared_ptr<host::JavaObject> activity) {
        host::set_current_activity(std::move(activity));
        create("Global Data Sources").add_component<binding::GlobalDataSourceProvider>();
        settings_ = tevrin::AddSettingsToScene(player());
        history_ = tevrin::AddHistoryToScene(player(), *settings_.settingsDataSource);

        auto& dialogs = create("Dialogs");
        dialogs_ = &dialogs.add_component<tevrin::DialogHandler>();
        dialogs_->_pool = &dialogs.add_component<ui::DialogPool>();
        create("EventSystem").add_component<ui::EventSystem>();
        pointer_ = &create("Pointer").add_component<ui::DesktopPointer>();

        // The panel is created inactive so that its settings source is in place by the time it is
        // activated. The controller and the manager below follow the same pattern.
        auto& panel = create("Menu Panel", nullptr, false);
        panel_ = &panel.add_component<tevrin::PanelViewModeManager>();
        panel_->_settingsDataSource = settings_.settingsDataSource;
        panel.set_active(true);
        pages_ = &create("Pages").add_component<tevrin::ActivePageHandler>();
        pages_->_pagesContainer = &create("Pages Container");
        // Page 0 is the home page and page 1 stands for another one; two are enough to see the
        // switch on return.
        for (int index : {0, 1}) {
            auto page = std::make_shared<engine::Template>(
                "Page",
                [this](engine::GameObject* parent) -> engine::GameObject& { return create("Page", parent); });
            pages_->AddPage({index, page}, {"", nullptr});
        }
        pages_->ActivatePage(1);  // the user is on another page when a session starts

        auto& controllerObject = create("History Controller", nullptr, false);
        controller_ = &controllerObject.add_component<tevrin::DataControllerHistory>();

        client_ = &create("TevrinClientManager").add_component<tevrin::TevrinClientManager>();

        // Manager and controller point at each other, so both stay inactive until the two links
        // are set. Activating one earlier would let it start with a null partner.
        auto& managerObject = create("Connection Manager", nullptr, false);
        manager_ = &managerObject.add_component<tevrin::ConnectionManager>();
        manager_->_historyDataController = controller_;
        manager_->_historyDataSource = history_.historyDataSource;
        manager_->_settingsDataSource = settings_.settingsDataSource;
        manager_->_settingsDataController = settings_.settingsDataController;
        manager_->_viewModeManager = panel_;
        manager_->_activePageHandler = pages_;
        manager_->_tevrinClientManager = client_;
        controller_->_connectionManager = manager_;
        controllerObject.set_active(true);
        managerObject.set_active(true);
        // One frame runs here, so a test begins with a scene that has already been stepped.
        step();
    }

    tevrin::DataSourceHistory& store() { return *history_.historyDataSource; }
    tevrin::DataSourceSettings& settings() { return *settings_.settingsDataSource; }

    // The stored entries as "address:port" in map order, with "+tracked" when in the history list.
    std::vector<std::string> entries() {
        // A tracked entry reads "dual.example:7000 tracked" and an untracked one
        // "dual.example:7000", so a single comparison covers address, port and flag.
        std::vector<std::string> out;
        for (const auto& [id, entry] : store().servers()) {
            out.push_back(entry->Address + ":" + std::to_string(entry->Port) +
                          (entry->IsTrackedInHistory ? " tracked" : ""));
        }
        return out;
    }

    // Header and body of the dialog that is up, or nothing.
    std::optional<std::pair<std::string, std::string>> dialog() const {
        const ui::Dialog* shown = dialogs_->ActiveDialog();
        // A dialog can still be the active one while it is not shown; both cases count as no
        // dialog.
        if (shown == nullptr || !shown->is_shown()) {
            return std::nullopt;
        }
        return std::make_pair(shown->header(), shown->body());
    }

    // Following is read from the panel's solver handler. A missing handler counts as not
    // following, so a false result does not prove that there is one.
    bool panel_follows() const {
        const auto* handler = panel_->game_object().get_component<ui::SolverHandler>();
        return handler != nullptr && handler->enabled();
    }

    // A failed assertion here leaves only this helper. The test is marked as failed but runs on,
    // so later failures may just follow from a missed press.
    void press(const std::string& button) { ASSERT_TRUE(pointer_->click(button)) << button; }

    tevrin::SettingsScene settings_;
    tevrin::HistoryScene history_;
    // These pointers do not own anything: the components belong to objects in the scene. They are
    // null until build_scene has run.
    tevrin::DialogHandler* dialogs_ = nullptr;
    ui::DesktopPointer* pointer_ = nullptr;
    tevrin::PanelViewModeManager* panel_ = nullptr;
    tevrin::ActivePageHandler* pages_ = nullptr;

    // Both halves are needed, as page 0 could be shown without page 1 being hidden. The scene
    // starts on page 1, so this turns true only after a switch.
    bool home_page_shown() const { return pages_->Page(0)->active_self() && !pages_->Page(1)->active_self(); }
    tevrin::DataControllerHistory* controller_ = nullptr;
    tevrin::TevrinClientManager* client_ = nullptr;
    tevrin::ConnectionManager* manager_ = nullptr;
};

}  // namespace connection_test
