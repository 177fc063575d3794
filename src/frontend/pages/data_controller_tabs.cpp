/*
 * Carries out the commands sent by the tab buttons. The data is unpacked into a page index and
 * template, the first optional parameter into a key path and tab object, and the command name then
 * decides which page handler method receives them.
 */
#include "frontend/pages/data_controller_tabs.h"

#include "platform/engine/log.h"

namespace tevrin {

void DataControllerTabs::ProcessCommand(const std::string& command, const binding::Value& data,
                                        const binding::ValueMap* optionalParameters) {
    // Runs before the command name is looked at, so data of the wrong type throws even for an
    // unknown command.
    const auto indexPagePair = CastFrom<std::int32_t, std::shared_ptr<engine::Template>>(data);
    std::pair<std::string, engine::GameObject*> correspondingTabs{std::string(), nullptr};
    if (optionalParameters != nullptr && !optionalParameters->empty()) {
        const auto& [keyPath, tab] = *optionalParameters->begin();
        correspondingTabs = {keyPath, tab.is_empty() ? nullptr : tab.as_scene_object<engine::GameObject>()};
    }
    ActivePageHandler* handler = _pageHandler.get();

    if (command == "Activate") {
        if (handler != nullptr) {
            handler->ActivatePage(indexPagePair.first);
        }
        return;
    }
    const auto kind = binding::parse_data_change_type(command);
    if (!kind) {
        engine::Log::warning("[DataControllerTabs]: Unknown command: " + command + " !");
        return;
    }
    // Tested after the name is parsed, so an unknown command is logged even when no handler is
    // set.
    if (handler == nullptr) {
        return;
    }
    switch (*kind) {
        case binding::DataChangeType::DatumAdded:
        case binding::DataChangeType::CollectionItemAdded:
            handler->AddPage(indexPagePair, correspondingTabs);
            break;
        case binding::DataChangeType::DatumRemoved:
        // A reset removes just the page whose index came with the command, not all pages.
        case binding::DataChangeType::CollectionReset:
        case binding::DataChangeType::CollectionItemRemoved:
            handler->RemovePage(indexPagePair);
            break;
        // A modified template leaves the existing page as it is.
        case binding::DataChangeType::DatumModified:
            break;
    }
}

}  // namespace tevrin
