/*
 * Keeps the entry a bookmark item shows and turns an inline edit of it into an EditResult. A
 * change at the ID key path makes ProcessDataChanged fetch the whole entry from the source and
 * store it in _lastStoredData. The edit methods compare and fill from that entry, and the static
 * search matches against it, so an item that has received no entry is never found. Nothing here
 * writes an edit back to the store; StopEditMode only returns what was typed.
 */
#include "frontend/lists/data_consumer_bookmarked_element.h"

#include <mutex>
#include <stdexcept>
#include <utility>

#include "frontend/history/data_source_history.h"
#include "frontend/lists/list_item_editor_support.h"
#include "frontend/managers/ip_address_text.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/binding/data_source_provider.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"

namespace tevrin {

namespace {

using list_item_editor::SetShown;

// The history store's search for the bookmark item of an entry goes through these items.
void RegisterBookmarkItemSearch() {
    // Each item runs this when it initializes, but one registration serves them all, because the
    // lookup is a static function tied to no single item.
    static std::once_flag registered;
    std::call_once(registered, [] {
        DataSourceHistory::SetBookmarkItemLookup(&DataConsumerBookmarkedElement::FindItemIndexShowing);
    });
}

}  // namespace

std::optional<int> DataConsumerBookmarkedElement::FindItemIndexShowing(std::uint64_t ID) {
    if (engine::Player::current_or_null() == nullptr) {
        return std::nullopt;
    }
    for (const DataConsumerBookmarkedElement* item :
         engine::find_objects_of_type<DataConsumerBookmarkedElement>(true)) {
        const HistoryEntry& shown = item->_lastStoredData;
        // An item awaiting destruction may still hold the entry, and its name would give an index
        // that is about to vanish.
        if (!shown || shown->ID != ID || item->game_object().destroy_pending()) {
            continue;  // holds no entry, or another one
        }
        // A name that is no index cannot tell the list where the entry stood: look further.
        if (const auto index = binding::parse_int32(item->game_object().name())) {
            return index;
        }
    }
    return std::nullopt;
}

void DataConsumerBookmarkedElement::InitializeDataConsumer() {
    RegisterBookmarkItemSearch();
}

void DataConsumerBookmarkedElement::AddVariableKeyPathsForComponent(engine::Component& /*component*/) {
    AddKeyPathListener(_keyPathForUniqueID);
    try {
        const std::optional<std::string> type = FirstDataSourceType();
        if (!type) {
            throw std::out_of_range("The bookmark item lists no data-source type.");
        }
        // A source of another kind casts to null. A thrown lookup is logged and leaves the
        // reference as it was, so the item goes on without a history store.
        _historyDataSource = dynamic_cast<DataSourceHistory*>(GetBestDataSource(type));
    } catch (const std::exception& error) {
        engine::Log::error(error.what());
    }
}

void DataConsumerBookmarkedElement::ProcessDataChanged(binding::DataSource& dataSource,
                                                       const std::string& resolvedKeyPath,
                                                       const std::string& localKeyPath,
                                                       const binding::Value& /*value*/,
                                                       binding::DataChangeType /*changeType*/) {
    // With resolved path "42.ID" and local path "ID", the match is at 3 and the entry key becomes
    // "42". A match at 0 has no entry key before it, and at - 1 would wrap around.
    const std::size_t at = resolvedKeyPath.find(localKeyPath);
    if (at == std::string::npos || at == 0) {
        return;
    }
    _currentKeyPath = resolvedKeyPath;
    // The entry's key path is its ID text, before the dot that precedes the local key path.
    const std::string entryKeyPath = resolvedKeyPath.substr(0, at - 1);
    HistoryEntry entry = dataSource.GetValue(entryKeyPath).as_object<HistoryElement>();
    // Returning here leaves the previous entry and the visible fields in place.
    if (!entry) {
        engine::Log::error("There is no entry under the key path '" + entryKeyPath + "'.");
        return;
    }
    _lastStoredData = std::move(entry);
    const bool editing = _lastStoredData->Address.empty() || _lastStoredData->Label.empty();
    SetShown(EditingFields, editing);
    SetShown(NormalFields, !editing);
}

void DataConsumerBookmarkedElement::StartEditMode() {
    SetShown(NormalFields, false);
    SetShown(EditingFields, true);
    // The editing fields are already open at this point; without an entry the inputs keep their
    // current text.
    if (!_lastStoredData) {
        return;
    }
    if (AddressInputField) {
        AddressInputField->set_text(
            list_item_editor::AddressFieldText(_lastStoredData->Address, _lastStoredData->Port));
    }
    if (LabelInputField) {
        LabelInputField->set_text(_lastStoredData->Label);
    }
}

bool DataConsumerBookmarkedElement::ParseAddressAndPort(const std::string& text,
                                                        std::pair<std::string, std::uint32_t>& ip) {
    if (auto typed = SplitAddressAndPort(text)) {
        ip = std::move(*typed);
        return true;
    }
    // False does not mean the text is unusable, only that it gave no port. The 0 is a filler that
    // StopEditMode replaces with the default port.
    ip = {text, 0};
    return false;
}

// Reads the settings at each call, so a changed default applies to the next edit. A missing
// provider, source or settings object falls back to 9999.
std::uint32_t DataConsumerBookmarkedElement::DefaultPort() {
    binding::GlobalDataSourceProvider* provider = binding::GlobalDataSourceProvider::Instance();
    binding::DataSource* source =
        provider != nullptr ? provider->GetDataSource(DataSourceSettings::kDataSourceType) : nullptr;
    if (source != nullptr) {
        if (auto settings =
                source->GetValue(DataSourceSettings::kDataSourceType).as_object<SettingsHolder>()) {
            return settings->DefaultPort;
        }
    }
    return kPortWithoutSettings;
}

// The normal fields return whatever was typed, since nothing is validated here. A revert hands
// back the stored values and never asks for a new entry.
EditResult DataConsumerBookmarkedElement::StopEditMode(bool revert) {
    SetShown(EditingFields, false);
    SetShown(NormalFields, true);
    const HistoryEntry& s = _lastStoredData;
    const std::optional<std::uint64_t> affected = s ? std::optional<std::uint64_t>(s->ID) : std::nullopt;
    if (revert) {
        return s ? EditResult(s->Address, s->Port, s->Label, false, affected)
                 : EditResult(std::string(), 0, std::string(), false, std::nullopt);
    }
    const std::string typed = AddressInputField ? AddressInputField->text() : std::string();
    std::pair<std::string, std::uint32_t> ip;
    const bool withPort = ParseAddressAndPort(typed, ip);
    // A typed port is kept for the controller to judge; only an address without one takes the default.
    const std::string& address = ip.first;
    const std::uint32_t port = withPort ? ip.second : DefaultPort();
    const std::string label = LabelInputField ? LabelInputField->text() : std::string();
    bool shouldAddNew = true;  // an item without an entry can only add one
    if (s) {
        shouldAddNew =
            (s->IsTrackedInHistory && (address != s->Address || port != s->Port)) || s->Address.empty();
    }
    return EditResult(address, port, label, shouldAddNew, affected);
}

}  // namespace tevrin
