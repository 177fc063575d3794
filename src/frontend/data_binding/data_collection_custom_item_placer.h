// The item placer of the history and bookmark lists: pages of ItemPerPage items, a received visible item
// is switched on and a removed one off, and any change of the collection throws away every visible item
// and has the whole visible page requested again.
#pragma once

#include <string>

#include "platform/binding/data_collection_item_placer_go_base.h"

namespace tevrin {

class DataCollectionCustomItemPlacer : public binding::DataCollectionItemPlacerGOBase {
  public:
    static constexpr int kDefaultItemPerPage = 50;

    int ItemPerPage = kDefaultItemPerPage;  // scene value

    void StartPlacement() override;
    void NotifyCollectionDataChanged(binding::DataChangeType dataChangeType, const std::string& localKeypath,
                                     const binding::Value& value) override;

  protected:
    int GetItemCountPerPage() override { return ItemPerPage; }
    void ProcessReceivedItem(binding::ItemRequestRef requestRef, int itemIndex,
                             const std::string& itemKeyPath, engine::GameObject* item,
                             bool isVisible) override;
    void ProcessRemovedItem(binding::ItemRequestRef requestRef, int itemIndex, const std::string& itemKeyPath,
                            engine::GameObject* item, bool isVisible) override;
};

}  // namespace tevrin
