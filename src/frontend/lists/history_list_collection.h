// What the history and bookmarks collections share: they place only the entries of the history store
// whose list flag is set, numbering the placed items without gaps, and after every request tell the
// history controller which object of their list to rebuild or scroll.
#pragma once

#include <optional>
#include <string>

#include "frontend/data_binding/data_consumer_collection_custom_base.h"
#include "frontend/history/history_element.h"

namespace tevrin {

class DataControllerHistory;

class HistoryListCollection : public DataConsumerCollectionCustomBase {
  public:
    void RequestCollectionItems(binding::DataCollectionItemPlacer& itemPlacer, int indexRangeStart,
                                int indexRangeCount, binding::ItemRequestRef requestRef) override;
    // Items are positioned by the list's layout, which the history controller rebuilds.
    void ItemAdded(int itemIndex, engine::GameObject& item) override;

  protected:
    void InstantiateTrackedItems(binding::DataCollectionItemPlacer& itemPlacer, int indexRangeStart,
                                 int indexRangeCount, binding::ItemRequestRef requestRef);

    // Counted as placed: listed entries only.
    std::optional<int> IndexOfItem(const binding::Value& itemIdentifier) override;

    // The entry's list flag.
    virtual bool IsListed(const HistoryElement& entry) const = 0;
    // Hands the controller the object of this list it rebuilds or scrolls.
    virtual void PublishListObject(DataControllerHistory& controller) = 0;
};

}  // namespace tevrin
