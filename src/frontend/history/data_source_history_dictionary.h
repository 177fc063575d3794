// The history store's inner data source: entries under their ID texts, their fields under "<ID>.<Field>",
// and the two ordered collections "history" and "bookmarks", newest connection first.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/history/history_element.h"
#include "platform/binding/data_change.h"
#include "platform/binding/data_source.h"
#include "platform/binding/insertion_ordered_map.h"

namespace tevrin {

using HistoryEntry = std::shared_ptr<HistoryElement>;

class DataSourceHistoryDictionary : public binding::DataSource {
  public:
    using Dictionary = binding::InsertionOrderedMap<std::string, HistoryEntry>;

    DataSourceHistoryDictionary(std::string dataTypeForHistory, std::string dataTypeForBookmarks);

    // Writes the named field of the entry stored under ID, marking the orders the field decides.
    void SetField(const std::string& ID, const std::string& name, const binding::Value& value);
    // Marks the orders the named field decides, to be rebuilt from the entries at their next read.
    void MarkOrdersDecidedBy(std::string_view name);
    binding::Value GetFieldFromKeypath(std::string_view fieldName, const HistoryElement& element) const;

    std::vector<std::string> GetHistoryElementsOrdered();
    std::vector<std::string> GetBookmarkedElementsOrdered();

    int GetCollectionCount(const std::string& resolvedKeyPath) override;
    std::string GetNthCollectionKeyPathAt(const std::string& resolvedKeyPath, int n) override;
    std::optional<std::vector<std::string>> GetCollectionKeyPathRange(const std::string& resolvedKeyPath,
                                                                      int rangeStart,
                                                                      int rangeCount) override;

    // The entry's ID text and its position in the named collection's current order (-1 when absent);
    // nothing when the key path names neither collection.
    std::optional<binding::CollectionItemIdentifier> GetCollectionItemInfoForID(const std::string& keypath,
                                                                                std::uint64_t ID);

    void SetDataSourceDictionary(Dictionary dataDictionary);

  protected:
    binding::Value GetValueInternal(const std::string& resolvedKeyPath) override;
    void SetValueInternal(const std::string& resolvedKeyPath, const binding::Value& newValue) override;

  private:
    // The cached order of the named collection, rebuilt first when marked; null for any other key path.
    const std::vector<HistoryEntry>* Ordered(std::string_view collection);
    void Rebuild(std::vector<HistoryEntry>& ordered, bool HistoryElement::*flag);
    binding::Value ListOf(bool HistoryElement::*flag) const;
    void MarkBoth() { _bookmarksChanged = _historyChanged = true; }

    Dictionary _dataDictionary;
    std::vector<HistoryEntry> _orderedBookmarks;
    std::vector<HistoryEntry> _orderedHistory;
    std::string _dataTypeForHistory;
    std::string _dataTypeForBookmarks;
    bool _bookmarksChanged = false;
    bool _historyChanged = false;
};

}  // namespace tevrin
