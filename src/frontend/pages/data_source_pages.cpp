/*
 * Publishes the configured tabs as data that consumers can bind to. Initialization writes the
 * values of each tab under its item key, records the keys in order, and then announces the items
 * as added. Consumers such as DataConsumerTabList afterwards ask for the count and for the key
 * path of the n-th item.
 */
#include "frontend/pages/data_source_pages.h"

#include <cstdint>

namespace tevrin {

std::string DataSourcePages::ItemKey(int index) const {
    return GetDataSourceType() + "[" + std::to_string(index) + "]";
}

std::int32_t DataSourcePages::NameHash(const std::string& name) {
    // FNV-1a: the same on every run, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast to unsigned char keeps bytes above 127 from being sign-extended, and the
        // unsigned product wraps modulo 2^32. The name "a" gives 3826002220, returned as
        // -468965076.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

binding::DataSource* DataSourcePages::GetDataSource(const std::string& /*dataSourceType*/) {
    return this;
}

void DataSourcePages::InitializeDataSource() {
    InitializeTabs();
    SetDataController(controller.get());
}

void DataSourcePages::InitializeTabs() {
    DataChangeSetBegin();
    for (std::size_t i = 0; i < tabsInfo.size(); ++i) {
        const TabInfo& tab = tabsInfo[i];
        const std::string key = ItemKey(static_cast<int>(i));
        collectionKeyValuePairs.insert_or_assign(key, static_cast<int>(i));
        SetValue(key + ".id", NameHash(tab.name));
        SetValue(key + ".name", tab.name);
        SetValue(key + ".icon", tab.icon);
        SetValue(key + ".pageContent", tab.pageContent);
    }
    DataChangeSetEnd();
    // Announced once the change set is closed, when the values of every tab are in place.
    NotifyAllChanged(binding::DataChangeType::CollectionItemAdded);
}

bool DataSourcePages::IsCollectionAtKeyPath(const std::string& resolvedKeyPath) {
    return collectionKeyValuePairs.contains(resolvedKeyPath);
}

int DataSourcePages::GetCollectionCount(const std::string& /*resolvedKeyPath*/) {
    return static_cast<int>(tabsInfo.size());
}

std::string DataSourcePages::GetNthCollectionKeyPathAt(const std::string& /*resolvedKeyPath*/, int n) {
    // An index outside the recorded keys gives an empty path, which DataConsumerTabList takes as
    // "no item" and skips.
    if (n < 0 || n >= static_cast<int>(collectionKeyValuePairs.size())) {
        return {};
    }
    return collectionKeyValuePairs.entries()[static_cast<std::size_t>(n)].first;
}

}  // namespace tevrin
