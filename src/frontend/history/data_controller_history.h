// The history store's data controller: validates and carries out the commands that the history and
// bookmark lists and the connection flow send, asks before an entry leaves a list, and rebuilds the list
// layouts shortly after the last change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/history/data_source_history_dictionary.h"
#include "frontend/history/history_element.h"
#include "platform/binding/data_controller_go_base.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace tevrin {

class ConnectionManager;
class DataSourceHistory;

class DataControllerHistory : public binding::DataControllerGOBase {
  public:
    static constexpr float UI_REFRESH_DELAY = 0.1f;

    // Finds the history store through the global provider and becomes its controller.
    void Awake() override;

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
    void AddOrUpdateServer(const HistoryEntry& elem);
    void ToggleHistory(const HistoryEntry& elem);
    void ToggleBookmark(const HistoryEntry& elem, int index);
    void StartEditOn(engine::GameObject* item);
    void ApplyChanges(engine::GameObject* item, int index);
    void RevertChanges(engine::GameObject* item);
    static int ParseIndex(const binding::ValueMap* optionalParameters);
    static engine::GameObject* ItemObject(const binding::ValueMap* optionalParameters);
    static bool ValidateFields(const std::string& address, std::uint32_t port, bool isBookmarked,
                               const std::string& label, std::vector<std::string>& errors);
    static void ShowErrors(const std::vector<std::string>& errors);
    // Bookmarks the edited address: labels a known entry (bookmarking it when it is not yet), else adds
    // the new entry.
    void StoreEditedBookmark(const HistoryEntry& edited, int index);
    void ChangeTrackedStatusOfServer(const HistoryEntry& element);
    void DebounceUIRefresh();
    engine::Routine DelayedRefresh();
    engine::Routine ScrollToBottom();
    void RebuildHistoryLayout();
    void RebuildBookmarksLayout();
    static HistoryEntry BlankEntry();

    engine::Ref<DataSourceHistory> _historyDataSource;
    engine::Coroutine _uiRefreshRoutine;
};

}  // namespace tevrin
