// Places the menu's tab buttons in one row under its object, every tab on one page.
#pragma once

#include "platform/binding/data_collection_item_placer_go_base.h"

namespace tevrin {

class TabListItemPlacer : public binding::DataCollectionItemPlacerGOBase {
  public:
    // Scene values.
    int maxTabs = 16;
    float tabSpacing = 0.08f;  // metres between the centres of neighbouring tabs

  protected:
    int GetItemCountPerPage() override { return maxTabs; }
    void ProcessReceivedItem(binding::ItemRequestRef requestRef, int itemIndex,
                             const std::string& itemKeyPath, engine::GameObject* item,
                             bool isVisible) override;
};

}  // namespace tevrin
