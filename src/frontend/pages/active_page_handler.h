// Owns the menu's cloned pages and refers to their tab buttons; shows one page at a time and toggles
// the tab of the page shown. Leaving the bookmarks page tidies away blank bookmarks.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "frontend/history/data_controller_history.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"

namespace tevrin {

class ActivePageHandler : public engine::MonoBehaviour {
  public:
    // Scene values.
    engine::Ref<engine::GameObject> _pagesContainer;
    engine::Ref<DataControllerHistory> _dataControllerBookmarks;

    // Shows the page of that index and hides every other; an index without a page hides them all.
    void ActivatePage(int key);
    // Clones the page unless one of that index exists; then shows the home page.
    void AddPage(const std::pair<std::int32_t, std::shared_ptr<engine::Template>>& indexPagePair,
                 const std::pair<std::string, engine::GameObject*>& correspondingTabs);
    // Destroys the page of that index and forgets its tab; no other page is shown in its place.
    void RemovePage(const std::pair<std::int32_t, std::shared_ptr<engine::Template>>& indexPagePair);

    engine::GameObject* Page(int key) const;
    std::size_t PageCount() const { return _pages.size(); }

  protected:
    engine::GameObject& GetPagesContainer() const;

  private:
    bool CarriesBookmarksList(const engine::GameObject& page) const;

    std::map<std::int32_t, engine::Ref<engine::GameObject>> _pages;
    std::map<std::int32_t, engine::Ref<engine::GameObject>> _tabs;
};

}  // namespace tevrin
