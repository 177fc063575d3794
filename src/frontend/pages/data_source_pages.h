// The menu's tab list: publishes each configured tab as a collection item "<type>[i]" with its id, name,
// icon and page template.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/binding/data_source_go_base.h"
#include "platform/binding/insertion_ordered_map.h"
#include "platform/engine/template.h"
#include "platform/ui/image.h"

namespace tevrin {

class DataSourcePages : public binding::DataSourceGOBase {
  public:
    struct TabInfo {
        std::string name;
        std::shared_ptr<ui::Sprite> icon;
        std::shared_ptr<engine::Template> pageContent;
    };

    // Scene values.
    std::vector<TabInfo> tabsInfo;
    binding::InsertionOrderedMap<std::string, int> collectionKeyValuePairs;
    engine::Ref<binding::DataController> controller;

    // The item key of entry i: the type name and i between square brackets.
    std::string ItemKey(int index) const;
    // The ".id" value: a stable hash of the tab's name.
    static std::int32_t NameHash(const std::string& name);

    // The component itself, whatever type is asked for.
    binding::DataSource* GetDataSource(const std::string& dataSourceType) override;
    bool IsCollectionAtKeyPath(const std::string& resolvedKeyPath) override;
    int GetCollectionCount(const std::string& resolvedKeyPath) override;
    std::string GetNthCollectionKeyPathAt(const std::string& resolvedKeyPath, int n) override;

  protected:
    void InitializeDataSource() override;

  private:
    void InitializeTabs();
};

}  // namespace tevrin
