// The history store's data controller: validates and carries out the commands that the history and
// bookmark lists and the connection flow send, asks before an entry leaves a list, and rebuilds the list
// layouts shortly after the last change.
#pragma once

#include <string>

#include "frontend/history/history_element.h"
#include "platform/binding/data_controller_go_base.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace tevrin {

class ConnectionManager;
class DataSourceHistory;

class DataControllerHistory : public binding::DataControllerGOBase {
  public:
    static constexpr float UI_REFRESH_DELAY = 0.1f;

    void ProcessCommand(const std::string& command, const binding::Value& data,
                        const binding::ValueMap* optionalParameters) override;

    // Registers a connection to the entry's server: tracks and stamps a known one, else validates and adds
    // it.
    void TryingToConnectToServer(const HistoryElement& newElement);
    // Removes the entries with an empty address; the page handler calls it when it leaves the bookmarks page.
    void ClearEmptyEntries();

    ui::RectTransform* ContentScrollView() const { return HistoryContent.get(); }
    void SetContentScrollView(ui::RectTransform* content) { HistoryContent = content; }

    // Scene values; the history collection writes HistoryContent, the bookmarks collection and every
    // bookmark item's dispatcher write BookmarksScrollRect.
    engine::Ref<ConnectionManager> _connectionManager;
    engine::Ref<ui::RectTransform> HistoryContent;
    engine::Ref<ui::RectTransform> BookmarksContent;
    engine::Ref<ui::ScrollView> BookmarksScrollRect;

  private:
    engine::Ref<DataSourceHistory> _historyDataSource;
};

}  // namespace tevrin
