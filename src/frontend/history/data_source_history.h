// The server history store: the data source "history" of the menu. It owns the entries, changes them
// with the notifications that keep the "history" and "bookmarks" lists and their items current, loads
// the saved history when it is created and has the data file saved after every change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/history/data_source_history_dictionary.h"
#include "frontend/history/history_element.h"
#include "platform/binding/data_source_go_base.h"
#include "platform/binding/insertion_ordered_map.h"

namespace tevrin {

class DataSourceHistory : public binding::DataSourceGOBase {
  public:
    // The type name the scene gives the store; the list items and controllers look it up by it.
    static constexpr const char* kDataSourceType = "history";
    static constexpr const char* kDefaultDataSourceTypeForBookmarks = "bookmarks";
    using Servers = binding::InsertionOrderedMap<std::uint64_t, HistoryEntry>;

    // The index of the bookmark list item that shows the entry with this ID; nothing when no list item
    // (shown or pooled) holds it. Set by the bookmark list items.
    using BookmarkItemLookup = std::function<std::optional<int>(std::uint64_t ID)>;
    static BookmarkItemLookup SetBookmarkItemLookup(BookmarkItemLookup lookup);

    // This store answers for every data-source type.
    binding::DataSource* GetDataSource(const std::string& dataSourceType) override;

    virtual void AddEntry(HistoryEntry server);
    // `server` is the stored entry; `value` has the field's type; itemIndex -1 without a list item.
    virtual void UpdateEntryField(const HistoryEntry& server, const std::string& fieldName,
                                  const binding::Value& value, int itemIndex);
    virtual std::vector<HistoryEntry> GetEmptyEntries();
    virtual void RemoveEmptyEntries();
    virtual void RemoveEntry(std::uint64_t ID);
    // The first entry, in map order, with exactly this address and port.
    virtual bool DoesServerExist(const std::string& address, std::uint32_t currentPort, HistoryEntry& found);
    // The first entry with the same address and port as `toSearch` but another ID.
    virtual bool DoesServerExist(const HistoryElement& toSearch, HistoryEntry& found);
    // Writes a field of the stored entry without a notification.
    virtual void SetFieldOfItem(std::uint64_t ID, const std::string& name, const binding::Value& value);
    bool DoesLabelAlreadyExist(const std::string& text, HistoryEntry& elementWithLabel);
    // The entry's position in the ordered list under this collection key path; nothing when it is not
    // listed there.
    std::optional<int> GetCollectionIndexOfID(const std::string& collectionKeyPath, std::uint64_t ID);

    // The history JSON: {"entries":[{"key":ID,"value":{nine fields}},...]} in map order, compact.
    std::string GetServersSerialized();
    // The same text appended to `out` (the data file builds its whole text in one buffer).
    void AppendServersSerialized(std::string& out);
    // Reads the history JSON into entries keyed by "key"; throws on any text of another shape.
    static Servers ParseServers(std::string_view text);

    static std::string RandomString(int length);

    const Servers& servers() const { return _servers; }

    // Scene value: the key path of the bookmarks collection.
    std::string _dataSourceTypeForBookmarks = kDefaultDataSourceTypeForBookmarks;

  protected:
    std::shared_ptr<binding::DataSource> AllocateDataSource() override;
    void InitializeDataSource() override;

  private:
    DataSourceHistoryDictionary& Dictionary();
    std::optional<Servers> TryToRetrieveSavedHistory();
    void InitializeServers(const Servers& loaded);
    // AddEntry without the save: loading writes nothing.
    void StoreEntry(const HistoryEntry& server);
    // UpdateEntryField inside its change set; false when nothing was changed.
    bool ApplyFieldUpdate(const HistoryEntry& server, const std::string& fieldName,
                          const binding::Value& value, int itemIndex);
    // Both writes of a field: the stored entry and the key-path store (which marks the list orders).
    void WriteField(std::uint64_t ID, const std::string& id, const std::string& fieldName,
                    const binding::Value& value);
    void SaveDataFile();

    std::shared_ptr<DataSourceHistoryDictionary> _dictionary;
    Servers _servers;
};

}  // namespace tevrin
