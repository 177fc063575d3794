/*
 * Keeps server entries in an insertion-ordered map, mirrors each one into a key-path dictionary
 * under its decimal ID, and tells the lists by notifications. Entries come in from the saved text
 * at initialization, or through AddEntry and UpdateEntryField, which change the store inside a
 * change set and save once it has closed. An update that leaves an entry neither bookmarked nor
 * tracked removes it. Saved text is built from the map alone, so a change must reach both copies.
 * The lookup for bookmark items is shared by the whole process and guarded by a mutex.
 */
#include "frontend/history/data_source_history.h"

#include <mutex>
#include <random>

#include "frontend/history/compact_json.h"
#include "frontend/history/date_time_extensions.h"
#include "frontend/history/history_id.h"
#include "frontend/history/history_reader.h"
#include "frontend/persistence/io_utilities.h"
#include "platform/binding/key_path.h"
#include "platform/engine/json_text.h"

namespace tevrin {
namespace {

using binding::DataChangeType;
using binding::Value;

// Member names in the saved JSON; renaming one breaks the match with files already written.
constexpr const char* kEntries = "entries";
constexpr const char* kKey = "key";
constexpr const char* kValue = "value";

std::mutex lookup_mutex;
// The function-local static is built on first use, whatever the order of static initialization. It
// takes no lock itself, so callers must hold lookup_mutex.
DataSourceHistory::BookmarkItemLookup& bookmark_item_lookup() {
    static DataSourceHistory::BookmarkItemLookup lookup;
    return lookup;
}

// Copies the callback under the lock and calls it after the release, so a callback that itself
// calls SetBookmarkItemLookup does not deadlock on the non-recursive mutex. With no callback set
// the answer is the same as for an entry no item holds.
std::optional<int> FindBookmarkItemIndex(std::uint64_t ID) {
    DataSourceHistory::BookmarkItemLookup lookup;
    {
        std::lock_guard lock(lookup_mutex);
        lookup = bookmark_item_lookup();
    }
    return lookup ? lookup(ID) : std::nullopt;
}

// A change set that is closed also when a step inside it throws (a value of the wrong type).
class ChangeSet {
  public:
    explicit ChangeSet(binding::DataSource& source) : source_(source) { source_.DataChangeSetBegin(); }
    ~ChangeSet() { source_.DataChangeSetEnd(); }
    // A copy would end the set twice for a single begin.
    ChangeSet(const ChangeSet&) = delete;
    ChangeSet& operator=(const ChangeSet&) = delete;

  private:
    binding::DataSource& source_;
};

}  // namespace

// After the swap the parameter holds the previous function, so the caller gets it back and can
// restore it later.
DataSourceHistory::BookmarkItemLookup DataSourceHistory::SetBookmarkItemLookup(BookmarkItemLookup lookup) {
    std::lock_guard lock(lookup_mutex);
    std::swap(lookup, bookmark_item_lookup());
    return lookup;
}

binding::DataSource* DataSourceHistory::GetDataSource(const std::string& /*dataSourceType*/) {
    return this;
}

std::shared_ptr<binding::DataSource> DataSourceHistory::AllocateDataSource() {
    // The typed pointer is kept next to the base pointer that is returned; both own the same
    // object, which gives this class the dictionary's own methods.
    _dictionary =
        std::make_shared<DataSourceHistoryDictionary>(GetDataSourceType(), _dataSourceTypeForBookmarks);
    return _dictionary;
}

DataSourceHistoryDictionary& DataSourceHistory::Dictionary() {
    // Called for its effect: _dictionary stays null until AllocateDataSource has run.
    GetInnerDataSource();
    return *_dictionary;
}

void DataSourceHistory::InitializeDataSource() {
    auto loaded = TryToRetrieveSavedHistory();
    if (!loaded) {
        _servers = Servers();
        return;
    }
    InitializeServers(*loaded);
}

std::optional<DataSourceHistory::Servers> DataSourceHistory::TryToRetrieveSavedHistory() {
    IOUtilities* dataFile = IOUtilities::Instance();
    // Two levels are told apart: no loaded value ends here, while a loaded but empty text goes on
    // to the check of the settings part. The dereferences below rely on this test.
    if (dataFile == nullptr || !dataFile->LoadedHistory()) {
        return std::nullopt;
    }
    if (dataFile->LoadedHistory()->empty()) {
        // No separator was found. Settings JSON alone is a file without history; a settings part that is
        // no JSON means a damaged separator with the history inside it, which the next save would lose.
        const auto& settings = dataFile->LoadedSettings();
        if (settings && !settings->empty() && !engine::is_json_text(*settings)) {
            dataFile->PreserveUnreadableFile();
        }
        return std::nullopt;
    }
    try {
        return ParseServers(*dataFile->LoadedHistory());
    } catch (const std::exception&) {
        // The store starts empty and the next save replaces the file: keep what cannot be read.
        dataFile->PreserveUnreadableFile();
        return std::nullopt;
    }
}

void DataSourceHistory::InitializeServers(const Servers& loaded) {
    _servers.reserve(loaded.size());
    // The outer set spans the whole load and closes after the last entry's own set, because it is
    // destroyed when the function ends.
    const ChangeSet all(*this);
    for (const auto& [key, server] : loaded) {
        const ChangeSet one(*this);
        StoreEntry(server);
    }
}

void DataSourceHistory::AddEntry(HistoryEntry server) {
    if (!server) {
        return;
    }
    {
        // The inner block closes the change set before the save starts.
        const ChangeSet changes(*this);
        StoreEntry(server);
    }
    SaveDataFile();
}

void DataSourceHistory::StoreEntry(const HistoryEntry& server) {
    const std::string k = std::to_string(server->ID);
    HistoryID::Reserve(server->ID);
    // Storing ID 7 twice reports DatumAdded the first time and DatumModified the second, with the
    // second entry replacing the first in the map.
    const DataChangeType kind = _servers.insert_or_assign(server->ID, server) ? DataChangeType::DatumAdded
                                                                              : DataChangeType::DatumModified;
    const Value value(server);
    // Written before the notification, so a listener that reads the key at once finds the entry.
    SetValue(k, value, false);
    NotifyDataChanged(k, value, kind, true);
    // The two flags are independent: an entry with both is announced to both lists, and one with
    // neither is stored without being announced to either.
    if (server->IsBookmarked) {
        NotifyDataChanged(_dataSourceTypeForBookmarks, value, DataChangeType::CollectionItemAdded, false);
    }
    if (server->IsTrackedInHistory) {
        NotifyDataChanged(GetDataSourceType(), value, DataChangeType::CollectionItemAdded, true);
    }
}

void DataSourceHistory::WriteField(std::uint64_t ID, const std::string& id, const std::string& fieldName,
                                   const Value& value) {
    SetFieldOfItem(ID, fieldName, value);
    Dictionary().SetField(id, fieldName, value);
}

std::optional<int> DataSourceHistory::GetCollectionIndexOfID(const std::string& collectionKeyPath,
                                                             std::uint64_t ID) {
    const auto info = Dictionary().GetCollectionItemInfoForID(collectionKeyPath, ID);
    // Index 0 is a valid position; only a negative one counts as not listed.
    if (!info || info->index < 0) {
        return std::nullopt;
    }
    return info->index;
}

// A null entry or an ID that is not stored is ignored without a save.
void DataSourceHistory::UpdateEntryField(const HistoryEntry& server, const std::string& fieldName,
                                         const Value& value, int itemIndex) {
    if (!server || !_servers.contains(server->ID)) {
        return;
    }
    if (ApplyFieldUpdate(server, fieldName, value, itemIndex)) {
        SaveDataFile();
    }
}

bool DataSourceHistory::ApplyFieldUpdate(const HistoryEntry& server, const std::string& fieldName,
                                         const Value& value, int itemIndex) {
    // Ends on each way out, including the early return below.
    const ChangeSet changes(*this);
    const std::uint64_t ID = server->ID;
    const std::string id = std::to_string(ID);
    const std::string fieldKeyPath = binding::KeyPath::join(id, fieldName);
    const std::string history = GetDataSourceType();
    const Value entry(server);

    // The list told of an added entry reads its order before the field is written: the order is marked
    // first, so that it is rebuilt with the flag the caller set on the stored entry.
    if (fieldName == "IsBookmarked" && value.to_bool()) {
        Dictionary().MarkOrdersDecidedBy(fieldName);
        NotifyDataChanged(_dataSourceTypeForBookmarks, entry, DataChangeType::CollectionItemAdded, false);
        WriteField(ID, id, fieldName, value);
    } else if (fieldName == "IsBookmarked") {
        // Read before the field is written, since the write marks the list orders and the entry's
        // place could then no longer be looked up.
        auto info = Dictionary().GetCollectionItemInfoForID(_dataSourceTypeForBookmarks, ID);
        // An index from the caller is used as it is; with -1 the lookup decides, so a reported 3
        // gives 3.
        if (itemIndex < 0) {
            const auto shown = FindBookmarkItemIndex(ID);
            if (!shown) {
                return false;  // no list item holds it: nothing changes
            }
            itemIndex = *shown;
        }
        const binding::CollectionItemIdentifier identifier{info->key_path, itemIndex};
        WriteField(ID, id, fieldName, value);
        NotifyDataChanged(_dataSourceTypeForBookmarks,
                          Value::make<binding::CollectionItemIdentifier>(identifier),
                          DataChangeType::CollectionItemRemoved, false);
    } else if (fieldName == "IsTrackedInHistory" && value.to_bool()) {
        Dictionary().MarkOrdersDecidedBy(fieldName);
        NotifyDataChanged(history, entry, DataChangeType::CollectionItemAdded, false);
        WriteField(ID, id, fieldName, value);
    } else if (fieldName == "IsTrackedInHistory") {
        auto identifier = *Dictionary().GetCollectionItemInfoForID(history, ID);
        // Unlike for bookmarks, the position found in the list is the default here, and a caller's
        // index only overrides it.
        if (itemIndex >= 0) {
            identifier.index = itemIndex;
        }
        // WriteField is not used here because its two writes are split: the stored entry changes
        // before the removal is announced, the dictionary after it.
        SetFieldOfItem(ID, fieldName, value);
        // The list counts its entries again when told of the removal: that count must leave this one out.
        Dictionary().MarkOrdersDecidedBy(fieldName);
        NotifyDataChanged(history, Value::make<binding::CollectionItemIdentifier>(identifier),
                          DataChangeType::CollectionItemRemoved, false);
        Dictionary().SetField(id, fieldName, value);
    } else if (fieldName == "LastConnection") {
        WriteField(ID, id, fieldName, value);
        NotifyDataChanged(fieldKeyPath, value, DataChangeType::DatumModified, false);
        // Read back after the write, so both display texts are derived from the new time.
        // UpdateEntryField has already checked that the ID is stored.
        HistoryElement& stored = **_servers.get(ID);
        auto texts = DateTimeExtensions::FromTimestamp(std::to_string(stored.LastConnection));
        stored.FormattedConnectionClock = texts[0];
        stored.FormattedConnectionCalendar = texts[1];
        NotifyDataChanged(binding::KeyPath::join(id, "FormattedConnectionClock"), Value(texts[0]),
                          DataChangeType::DatumModified, false);
        NotifyDataChanged(binding::KeyPath::join(id, "FormattedConnectionCalendar"), Value(texts[1]),
                          DataChangeType::DatumModified, false);
        const Value storedEntry(*_servers.get(ID));
        // Membership does not change with the time, so both lists get a modification rather than
        // an add or a remove.
        NotifyDataChanged(_dataSourceTypeForBookmarks, storedEntry, DataChangeType::DatumModified, false);
        NotifyDataChanged(history, storedEntry, DataChangeType::DatumModified, false);
    } else {
        WriteField(ID, id, fieldName, value);
    }
    // The LastConnection branch has already sent this notification, ahead of those for its derived
    // texts.
    if (fieldName != "LastConnection") {
        NotifyDataChanged(fieldKeyPath, value, DataChangeType::DatumModified, false);
    }

    // Looked up again to see the flags as they are after the write. Clearing IsBookmarked on an
    // untracked entry leaves both false and removes it here, within the same change set; a tracked
    // entry stays.
    if (const HistoryEntry* stored = _servers.get(ID);
        stored != nullptr && !(*stored)->IsBookmarked && !(*stored)->IsTrackedInHistory) {
        RemoveEntry(ID);
    }
    return true;
}

// Erasing comes first and an unknown ID stops there, so a repeated call sends no second round of
// notifications. It does not save; after a field update UpdateEntryField does that.
void DataSourceHistory::RemoveEntry(std::uint64_t ID) {
    if (!_servers.erase(ID)) {
        return;
    }
    const std::string k = std::to_string(ID);
    SetValue(k, Value(), false);
    NotifyDataChanged(k, Value(), DataChangeType::DatumRemoved, true);
    // Both lists are told, whichever of them held the entry, and the empty value carries no
    // position.
    NotifyDataChanged(_dataSourceTypeForBookmarks, Value(), DataChangeType::CollectionItemRemoved, false);
    NotifyDataChanged(GetDataSourceType(), Value(), DataChangeType::CollectionItemRemoved, false);
}

std::vector<HistoryEntry> DataSourceHistory::GetEmptyEntries() {
    std::vector<HistoryEntry> empty;
    for (const auto& [ID, server] : _servers) {
        if (server->Address.empty()) {
            empty.push_back(server);
        }
    }
    return empty;
}

void DataSourceHistory::RemoveEmptyEntries() {
    // Walks a separate vector, because RemoveEntry erases from the map that GetEmptyEntries
    // iterates.
    for (const auto& server : GetEmptyEntries()) {
        RemoveEntry(server->ID);
    }
}

bool DataSourceHistory::DoesServerExist(const std::string& address, std::uint32_t currentPort,
                                        HistoryEntry& found) {
    for (const auto& [ID, server] : _servers) {
        if (server->Address == address && server->Port == currentPort) {
            found = server;
            return true;
        }
    }
    // Cleared on a miss, so the caller cannot go on with an entry left from an earlier search.
    found.reset();
    return false;
}

// Leaving out the searched ID lets an edited entry be compared with the others without matching
// itself: if entry 5 takes the address and port of entry 8, the result is 8.
bool DataSourceHistory::DoesServerExist(const HistoryElement& toSearch, HistoryEntry& found) {
    for (const auto& [ID, server] : _servers) {
        if (server->Address == toSearch.Address && server->Port == toSearch.Port &&
            server->ID != toSearch.ID) {
            found = server;
            return true;
        }
    }
    found.reset();
    return false;
}

// Compares the whole label, case included. An empty text matches the first entry without a label.
bool DataSourceHistory::DoesLabelAlreadyExist(const std::string& text, HistoryEntry& elementWithLabel) {
    for (const auto& [ID, server] : _servers) {
        if (server->Label == text) {
            elementWithLabel = server;
            return true;
        }
    }
    elementWithLabel.reset();
    return false;
}

void DataSourceHistory::SetFieldOfItem(std::uint64_t ID, const std::string& name, const Value& value) {
    if (const HistoryEntry* server = _servers.get(ID)) {
        // Writes through the pointer, so whoever holds the same entry sees the new value. An
        // unknown ID changes nothing.
        HistoryElement::Fields().set(**server, name, value);
    }
}

std::string DataSourceHistory::GetServersSerialized() {
    std::string out;
    AppendServersSerialized(out);
    return out;
}

void DataSourceHistory::AppendServersSerialized(std::string& out) {
    GetInnerDataSource();  // a save before the store was used still writes the loaded history
    const auto& fields = HistoryElement::Fields().fields();
    // Written straight into the text: building a document first costs many times the file write.
    static const std::vector<std::string> memberPrefixes = [&fields] {
        std::vector<std::string> prefixes;
        for (const auto& field : fields) {
            // Only the first prefix lacks the comma: fields A and B give "A": and ,"B": so the
            // loop that writes the values needs no separator logic.
            std::string prefix = prefixes.empty() ? "" : ",";
            compact_json::AppendString(prefix, field.name);
            prefixes.push_back(prefix + ":");
        }
        return prefixes;
    }();
    // The fixed wrapper takes 14 characters, within the 16; 280 per entry is an estimate, so three
    // entries reserve 856 more. Longer entries still fit, as the string grows by itself.
    out.reserve(out.size() + 16 + _servers.size() * 280);
    out += R"({")";
    out += kEntries;
    out += R"(":[)";
    bool first = true;
    // Map order is written out, and loading inserts in the order of the parsed map.
    for (const auto& [ID, server] : _servers) {
        out += first ? R"({")" : R"(,{")";
        first = false;
        out += kKey;
        out += R"(":)";
        compact_json::AppendValue(out, Value(ID));
        out += R"(,")";
        out += kValue;
        out += R"(":{)";
        // One index serves both arrays, so the prefixes must keep the order of the field table.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            out += memberPrefixes[i];
            compact_json::AppendValue(out, fields[i].get(*server));
        }
        out += "}}";
    }
    out += "]}";
}

DataSourceHistory::Servers DataSourceHistory::ParseServers(std::string_view text) {
    // Exceptions pass through to the caller; TryToRetrieveSavedHistory turns them into an empty
    // start.
    return ReadHistory(text);
}

std::string DataSourceHistory::RandomString(int length) {
    static constexpr std::string_view chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generator;
    // Both bounds are inclusive, hence the minus one: 36 characters give indexes 0 to 35.
    std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);
    std::string text;
    for (int i = 0; i < length; ++i) {
        text.push_back(chars[pick(generator)]);
    }
    return text;
}

void DataSourceHistory::SaveDataFile() {
    // Without an IOUtilities instance the change stays in memory only.
    if (IOUtilities* dataFile = IOUtilities::Instance()) {
        dataFile->TrySaveDataToFile();
    }
}

}  // namespace tevrin
