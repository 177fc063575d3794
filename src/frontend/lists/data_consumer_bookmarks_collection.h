// The bookmarks page's list: one item per bookmarked entry.
#pragma once

#include "frontend/lists/history_list_collection.h"

namespace tevrin {

class DataConsumerBookmarksCollection : public HistoryListCollection {
  protected:
    bool IsConsumerOfOwnClass(const engine::Component& component) const override {
        return IsOfClass<DataConsumerBookmarksCollection>(component);
    }
    bool IsListed(const HistoryElement& entry) const override { return entry.IsBookmarked; }
    // The controller scrolls the scroll view on this list's parent (none when it has none).
    void PublishListObject(DataControllerHistory& controller) override;
};

}  // namespace tevrin
