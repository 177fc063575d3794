// Builds one tab button per entry of the pages source, from a template, and hands them to its item
// placer; each button's consumers are attached under the entry's key path before it is placed.
#pragma once

#include <string>
#include <vector>

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "platform/binding/data_collection.h"
#include "platform/engine/template.h"

namespace tevrin {

class DataConsumerTabList : public DataConsumerCustomBase, public binding::DataCollectionConsumer {
  public:
    // Scene values.
    std::string collectionKeyPath;  // local key path of the tab collection
    engine::Template itemTemplate;  // the tab button
    engine::Ref<binding::DataCollectionItemPlacer> itemPlacer;

    void RequestCollectionItems(binding::DataCollectionItemPlacer& placer, int indexRangeStart,
                                int indexRangeCount, binding::ItemRequestRef requestRef) override;
    void PrefetchCollectionItems(binding::DataCollectionItemPlacer& /*placer*/, int /*indexRangeStart*/,
                                 int /*indexRangeCount*/) override {}
    int GetCollectionItemCount() override;
    void ReturnItemForReuse(int itemIndex, engine::GameObject* item) override;

  protected:
    void AttachDataConsumer() override;
    void DetachDataConsumer() override;
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;

  private:
    engine::GameObject& TakeItem();
    static void AttachItem(engine::GameObject& item, const binding::DataSourceMap& sources,
                           binding::DataController* controller, const std::string& itemKeyPath);
    static void DetachItem(engine::GameObject& item);

    std::string _resolvedCollectionKeyPath;
    engine::Ref<binding::DataSource> _collectionSource;
    std::vector<engine::Ref<engine::GameObject>> _idleItems;
};

}  // namespace tevrin
