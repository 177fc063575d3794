// The history page's list: one item per entry tracked in the history.
#pragma once

#include "frontend/lists/history_list_collection.h"

namespace tevrin {

class DataConsumerHistoryCollection : public HistoryListCollection {
  protected:
    bool IsConsumerOfOwnClass(const engine::Component& component) const override {
        return IsOfClass<DataConsumerHistoryCollection>(component);
    }
    bool IsListed(const HistoryElement& entry) const override { return entry.IsTrackedInHistory; }
    // The controller rebuilds the layout rectangle of this list's parent.
    void PublishListObject(DataControllerHistory& controller) override;
};

}  // namespace tevrin
