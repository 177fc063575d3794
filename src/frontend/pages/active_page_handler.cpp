/*
 * Keeps a set of pages of which at most the one with the chosen index is active, and sets the tab
 * buttons to match. Pages and tabs are separate maps joined by the same index, and a page may have
 * no tab. Adding a page fills both maps and then activates page 0; removing one clears both
 * entries.
 */
#include "frontend/pages/active_page_handler.h"

#include "frontend/lists/data_consumer_bookmarks_collection.h"

#include "platform/engine/math.h"
#include "platform/engine/player.h"
#include "platform/ui/pressable_button.h"

namespace tevrin {

engine::GameObject& ActivePageHandler::GetPagesContainer() const {
    return _pagesContainer ? *_pagesContainer : game_object();
}

engine::GameObject* ActivePageHandler::Page(int key) const {
    const auto found = _pages.find(key);
    return found == _pages.end() ? nullptr : found->second.get();
}

bool ActivePageHandler::CarriesBookmarksList(const engine::GameObject& page) const {
    return page.get_component_in_children<DataConsumerBookmarksCollection>() != nullptr;
}

// A key without a page switches every page off.
void ActivePageHandler::ActivatePage(int key) {
    for (const auto& [index, page] : _pages) {
        if (!page) {
            continue;
        }
        // This must come before set_active, which changes the state being tested. Activating the
        // page already shown clears its empty entries too.
        if (page->active_self() && CarriesBookmarksList(*page) && _dataControllerBookmarks) {
            _dataControllerBookmarks->ClearEmptyEntries();
        }
        page->set_active(index == key);
        if (const auto tab = _tabs.find(index); tab != _tabs.end() && tab->second) {
            if (auto* button = tab->second->get_component<ui::PressableButton>()) {
                button->force_set_toggled(index == key);
            }
        }
    }
}

void ActivePageHandler::AddPage(
    const std::pair<std::int32_t, std::shared_ptr<engine::Template>>& indexPagePair,
    const std::pair<std::string, engine::GameObject*>& correspondingTabs) {
    const auto& [index, pageTemplate] = indexPagePair;
    // The first page under an index stays; a second one is ignored.
    if (_pages.contains(index) || !pageTemplate || !*pageTemplate) {
        return;
    }
    engine::GameObject& page = pageTemplate->instantiate(&GetPagesContainer());
    page.transform().set_local_position(engine::Vector3{0.0f});
    page.transform().set_local_rotation(engine::identity());
    page.set_name(std::to_string(index));
    _pages[index] = &page;
    if (!correspondingTabs.first.empty()) {
        _tabs[index] = correspondingTabs.second;
    }
    // Adding page 2 beside 0 and 1 therefore shows page 0, not the new one.
    ActivatePage(0);
}

void ActivePageHandler::RemovePage(
    const std::pair<std::int32_t, std::shared_ptr<engine::Template>>& indexPagePair) {
    const auto found = _pages.find(indexPagePair.first);
    if (found == _pages.end()) {
        return;
    }
    // The reference is copied out first because erasing invalidates the iterator. The tab loses
    // only its entry here, and no other page is activated.
    engine::Ref<engine::GameObject> page = found->second;
    _pages.erase(found);
    _tabs.erase(indexPagePair.first);
    if (page) {
        engine::destroy(*page);
    }
}

}  // namespace tevrin
