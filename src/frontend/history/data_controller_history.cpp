/*
 * Turns list commands into changes of the history store. ProcessCommand parses the command name,
 * takes the entry from the data and the row object from the first parameter, and branches to
 * adding, toggling, editing or connecting. The methods that change the store rely on the reference
 * Awake obtained and make no change without it. Layouts are rebuilt at once around edits and new
 * bookmarks, and through a debounced refresh after other changes. Ending the tracking of an entry,
 * or unbookmarking a tracked one, is finished later in the callback of a confirmation dialog.
 */
#include "frontend/history/data_controller_history.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "frontend/dialogs/dialog_handler.h"
#include "frontend/history/action_type.h"
#include "frontend/history/data_source_history.h"
#include "frontend/history/date_time_extensions.h"
#include "frontend/history/history_item_editors.h"
#include "frontend/managers/connection_manager.h"
#include "frontend/managers/ip_address_text.h"
#include "platform/binding/data_source_provider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/text/words.h"
#include "platform/ui/vertical_layout_group.h"

namespace tevrin {

namespace {

constexpr const char* kValidationHeader = "Validation Errors";
constexpr const char* kStopTrackingHeader = "Stop Tracking Confirmation";
constexpr const char* kStopTrackingBody =
    "This will stop tracking the history entry. It may be removed from the history list. Proceed?";
constexpr const char* kUnbookmarkHeader = "Unbookmark Confirmation";
constexpr const char* kUnbookmarkBody =
    "This entry is currently tracked in history. Unbookmarking it will not delete the history entry, but "
    "will "
    "remove it from bookmarks. Proceed?";

// A confirmation with "Yes" (runs `onYes`) and "No" (does nothing); nothing without a dialog.
template <class OnYes>
void Confirm(const char* header, const char* body, OnYes onYes) {
    DialogHandler* handler = DialogHandler::Instance();
    // Get dismisses a dialog handed out earlier, so a second question replaces the first.
    ui::Dialog* dialog = handler != nullptr ? handler->Get() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    dialog->set_header(header);
    dialog->set_body(body);
    // The action is moved into the button's callback, since Confirm returns without waiting for an
    // answer. What onYes captures must therefore stay usable after the caller has returned.
    dialog->set_positive("Yes", [onYes = std::move(onYes)](const ui::DialogButtonEventArgs&) { onYes(); });
    dialog->set_neutral("No");
    dialog->show();
}

}  // namespace

void DataControllerHistory::Awake() {
    if (!binding::GlobalDataSourceProvider::IsInitialized()) {
        return;
    }
    auto* source =
        binding::GlobalDataSourceProvider::Instance()->GetDataSource(DataSourceHistory::kDataSourceType);
    // The link goes both ways: the controller keeps the store and the store is given this
    // controller. A source of another type leaves both unset.
    if (auto* history = dynamic_cast<DataSourceHistory*>(source)) {
        _historyDataSource = history;
        history->SetDataController(this);
    }
}

HistoryEntry DataControllerHistory::BlankEntry() {
    // The fourth argument is the ID, as in ApplyChanges; a blank entry starts with ID 0.
    return std::make_shared<HistoryElement>(std::string(), 0, 0, 0, std::string());
}

void DataControllerHistory::ProcessCommand(const std::string& command, const binding::Value& data,
                                           const binding::ValueMap* optionalParameters) {
    const std::optional<ActionType> action = binding::enum_from_name<ActionType>(command);
    if (!action) {
        return;
    }
    HistoryEntry entry = data.as_object<HistoryElement>();
    if (!entry) {
        // The cases below read the entry without a null check, so data that holds no history
        // element is replaced by a blank one.
        entry = BlankEntry();
    }
    const int index = ParseIndex(optionalParameters);
    engine::GameObject* item = ItemObject(optionalParameters);

    switch (*action) {
        case ActionType::AddNewServer:
        case ActionType::UpdateBookmarkedElement:
            AddOrUpdateServer(entry);
            break;
        case ActionType::DeleteServer:
            ToggleHistory(entry);
            break;
        case ActionType::UpdateBookmarkedStatus:
            // An entry that is bookmarked already is toggled straight away. One that is not needs
            // a label first, so its row goes into edit mode and nothing is stored until
            // ApplyChanges.
            if (entry->IsBookmarked) {
                ToggleBookmark(entry, index);
                break;
            }
            if (item != nullptr) {
                // A bookmark row's editor takes precedence; the label editor is tried only when
                // the row has none.
                if (auto* bookmarkEditor = item->get_component<IBookmarkedElementEditor>()) {
                    bookmarkEditor->StartEditMode();
                } else if (auto* labelEditor = item->get_component<IHistoryBookmarkedEditor>()) {
                    labelEditor->StartEditMode(*entry);
                }
            }
            // Follows the switch to edit mode at once, without the delay of DebounceUIRefresh.
            RebuildHistoryLayout();
            break;
        case ActionType::ConnectToServer:
            // The flow validates the address first and registers the connection only when it is valid,
            // so an entry that cannot be connected to is neither tracked nor stamped.
            if (_connectionManager) {
                // The flow receives address and port as one text, joined by a colon.
                _connectionManager->Connect(fmt::format("{0}:{1}", entry->Address, entry->Port));
            } else {
                engine::Log::warning("[DataControllerHistory]: No connection manager to connect with");
            }
            break;
        case ActionType::AddNewBookmark: {
            // A fresh entry, whatever the command's data held. It goes into the store without
            // ValidateFields, which would turn down its empty address, port 0 and empty label; the
            // checks come when the edit is applied.
            HistoryEntry bookmark = BlankEntry();
            bookmark->Label.clear();
            bookmark->IsBookmarked = true;
            if (_historyDataSource) {
                _historyDataSource->AddEntry(bookmark);
            }
            RebuildBookmarksLayout();
            // Started after the rebuild and finished at the end of the frame, so the scroll works
            // on a list that already has the new row.
            start_coroutine(ScrollToBottom());
            break;
        }
        case ActionType::EditBookmark:
            StartEditOn(item);
            break;
        case ActionType::ApplyChanges:
            ApplyChanges(item, index);
            break;
        case ActionType::RevertChanges:
            RevertChanges(item);
            break;
    }
}

engine::GameObject* DataControllerHistory::ItemObject(const binding::ValueMap* optionalParameters) {
    if (optionalParameters == nullptr || optionalParameters->empty()) {
        return nullptr;
    }
    // The row is expected as the first parameter; later ones are not looked at.
    return optionalParameters->begin()->second.as_scene_object<engine::GameObject>();
}

int DataControllerHistory::ParseIndex(const binding::ValueMap* optionalParameters) {
    const engine::GameObject* item = ItemObject(optionalParameters);
    if (item == nullptr) {
        return -1;
    }
    // Rows carry their index as their name: a row named "3" gives 3. No row, or a name that is not
    // a number, gives -1, the same value other calls here pass when they have no index.
    return binding::parse_int32(item->name()).value_or(-1);
}

// Collects every failed check instead of stopping at the first, so the user sees them together. A
// blank address with port 0 on a bookmark with a blank label gives three errors. The list is
// emptied first, and true means it stayed empty.
bool DataControllerHistory::ValidateFields(const std::string& address, std::uint32_t port, bool isBookmarked,
                                           const std::string& label, std::vector<std::string>& errors) {
    errors.clear();
    // Needed for the call but not used further: just the verdict on the address counts here.
    std::string resolved;
    // A port beyond 16 bits makes the address one that can never be connected to.
    if (text::is_blank(address) || !ConnectionManager::TryValidatingIPAddress(address, resolved) ||
        (port != 0 && !IsUsablePort(port))) {
        errors.emplace_back("Invalid IP address.");
    }
    // Port 0 has its own message and is left out of the range test above, so a good address with
    // port 0 gives one error, not two.
    if (port == 0) {
        errors.emplace_back("Port must be greater than zero.");
    }
    if (isBookmarked && text::is_blank(label)) {
        errors.emplace_back("Label is required for bookmarks.");
    }
    return errors.empty();
}

void DataControllerHistory::ShowErrors(const std::vector<std::string>& errors) {
    DialogHandler* handler = DialogHandler::Instance();
    ui::Dialog* dialog = handler != nullptr ? handler->Get() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    std::string body;
    for (const std::string& error : errors) {
        // The line break goes before every message but the first, which leaves none at the end.
        if (!body.empty()) {
            body += '\n';
        }
        body += error;
    }
    dialog->set_header(kValidationHeader);
    dialog->set_body(std::move(body));
    dialog->set_neutral("OK");
    dialog->show();
}

// Address and port decide whether the entry is known. A known one has its label and bookmark flag
// brought into line and is not validated again; an unknown one must pass ValidateFields before it
// is added.
void DataControllerHistory::AddOrUpdateServer(const HistoryEntry& elem) {
    if (!_historyDataSource) {
        return;
    }
    HistoryEntry found;
    if (_historyDataSource->DoesServerExist(elem->Address, elem->Port, found)) {
        // Both differences are taken before the first write, so updating the label cannot affect
        // the test of the flag. If elem is the very object found, neither differs and nothing is
        // written.
        const bool labelsDiffer = found->Label != elem->Label;
        const bool flagsDiffer = found->IsBookmarked != elem->IsBookmarked;
        if (labelsDiffer) {
            _historyDataSource->UpdateEntryField(found, "Label", elem->Label, -1);
        }
        if (flagsDiffer) {
            _historyDataSource->UpdateEntryField(found, "IsBookmarked", elem->IsBookmarked, -1);
        }
        if (labelsDiffer || flagsDiffer) {
            DebounceUIRefresh();
        }
        return;
    }
    std::vector<std::string> errors;
    if (!ValidateFields(elem->Address, elem->Port, elem->IsBookmarked, elem->Label, errors)) {
        ShowErrors(errors);
        return;
    }
    // An entry added by hand starts untracked; TryingToConnectToServer is what turns tracking on
    // for it.
    elem->IsTrackedInHistory = false;
    _historyDataSource->AddEntry(elem);
    DebounceUIRefresh();
}

// Starting to track takes effect at once, while ending it asks first and changes nothing unless
// the answer is "Yes".
void DataControllerHistory::ToggleHistory(const HistoryEntry& elem) {
    if (!_historyDataSource) {
        return;
    }
    if (elem->IsTrackedInHistory) {
        const engine::Ref<DataControllerHistory> self(this);
        Confirm(kStopTrackingHeader, kStopTrackingBody, [self, elem] {
            // The controller or its store may be gone by the time the button is pressed, so both
            // are tested again. The entry is held by the captured shared pointer.
            DataControllerHistory* controller = self.get();
            if (controller == nullptr || !controller->_historyDataSource) {
                return;
            }
            elem->IsTrackedInHistory = false;
            controller->_historyDataSource->UpdateEntryField(elem, "IsTrackedInHistory", false, -1);
            controller->DebounceUIRefresh();
        });
        return;
    }
    // Set on elem itself as well as through the store, so whoever holds this entry sees the new
    // state too.
    elem->IsTrackedInHistory = true;
    _historyDataSource->UpdateEntryField(elem, "IsTrackedInHistory", true, -1);
    DebounceUIRefresh();
}

void DataControllerHistory::ToggleBookmark(const HistoryEntry& elem, int index) {
    if (!_historyDataSource) {
        return;
    }
    // Asks only when the entry is both tracked and bookmarked. StoreEditedBookmark comes here with
    // unbookmarked entries and so never opens this dialog.
    if (elem->IsTrackedInHistory && elem->IsBookmarked) {
        const engine::Ref<DataControllerHistory> self(this);
        Confirm(kUnbookmarkHeader, kUnbookmarkBody, [self, elem, index] {
            DataControllerHistory* controller = self.get();
            if (controller == nullptr || !controller->_historyDataSource) {
                return;
            }
            elem->IsBookmarked = false;
            controller->_historyDataSource->UpdateEntryField(elem, "IsBookmarked", false, index);
            controller->_historyDataSource->UpdateEntryField(elem, "Label", std::string(), index);
            controller->DebounceUIRefresh();
        });
        return;
    }
    // A tracked entry that gets this far is not bookmarked, so it becomes bookmarked. An untracked
    // one is flipped: bookmarked turns to false and unbookmarked to true.
    const bool bookmarked = elem->IsTrackedInHistory ? true : !elem->IsBookmarked;
    elem->IsBookmarked = bookmarked;
    _historyDataSource->UpdateEntryField(elem, "IsBookmarked", bookmarked, index);
    // The label goes with the bookmark; an entry that has just become bookmarked keeps the one it
    // has.
    if (!bookmarked) {
        _historyDataSource->UpdateEntryField(elem, "Label", std::string(), index);
    }
    DebounceUIRefresh();
}

// Records a connection attempt: a known entry is marked as tracked if needed and stamped with the
// current time, an unknown one is validated and added with both already set.
void DataControllerHistory::TryingToConnectToServer(const HistoryElement& newElement) {
    if (!_historyDataSource) {
        return;
    }
    HistoryEntry found;
    if (_historyDataSource->DoesServerExist(newElement.Address, newElement.Port, found)) {
        // The flag is read from the store by path: an entry with ID 7 is asked for as
        // "7.IsTrackedInHistory".
        const binding::Value tracked =
            _historyDataSource->GetValue(fmt::format("{0}.IsTrackedInHistory", found->ID));
        if (!tracked.to_bool()) {
            ChangeTrackedStatusOfServer(found);
        }
        // Stamped whether or not the entry was tracked before. If it was, no layout refresh is
        // started here.
        _historyDataSource->UpdateEntryField(found, "LastConnection",
                                             DateTimeExtensions::NowAsTimestampNumber(), -1);
        return;
    }
    std::vector<std::string> errors;
    if (!ValidateFields(newElement.Address, newElement.Port, newElement.IsBookmarked, newElement.Label,
                        errors)) {
        ShowErrors(errors);
        return;
    }
    // A copy is stored, so the caller's element gets neither the tracking flag nor the time.
    auto added = std::make_shared<HistoryElement>(newElement);
    added->IsTrackedInHistory = true;
    added->LastConnection = DateTimeExtensions::NowAsTimestampNumber();
    _historyDataSource->AddEntry(added);
    DebounceUIRefresh();
}

// Uses the store without a null check; TryingToConnectToServer has made that check before calling.
void DataControllerHistory::ChangeTrackedStatusOfServer(const HistoryEntry& element) {
    element->IsTrackedInHistory = true;
    _historyDataSource->UpdateEntryField(element, "IsTrackedInHistory", true, -1);
    DebounceUIRefresh();
}

void DataControllerHistory::StartEditOn(engine::GameObject* item) {
    if (item == nullptr) {
        return;
    }
    // Covers bookmark rows alone; the label editor of a history row is started under
    // UpdateBookmarkedStatus.
    if (auto* editor = item->get_component<IBookmarkedElementEditor>()) {
        editor->StartEditMode();
    }
}

// Avoids a second entry for the same address and port: a match takes over the new label and
// becomes bookmarked, keeping its own ID and tracking state. The caller must have checked the
// store and validated the fields.
void DataControllerHistory::StoreEditedBookmark(const HistoryEntry& edited, int index) {
    HistoryEntry found;
    if (_historyDataSource->DoesServerExist(edited->Address, edited->Port, found)) {
        _historyDataSource->UpdateEntryField(found, "Label", edited->Label, index);
        if (!found->IsBookmarked) {
            // Can only switch the bookmark on here, since found is not bookmarked: tracked or not,
            // ToggleBookmark arrives at true without asking.
            ToggleBookmark(found, index);
        }
    } else {
        _historyDataSource->AddEntry(edited);
    }
}

void DataControllerHistory::ApplyChanges(engine::GameObject* item, int index) {
    if (!_historyDataSource || item == nullptr) {
        return;
    }
    std::vector<std::string> errors;
    if (auto* editor = item->get_component<IBookmarkedElementEditor>()) {
        // The false takes the edited fields over; RevertChanges passes true to drop them.
        const EditResult r = editor->StopEditMode(false);
        if (!ValidateFields(r.Address(), r.Port(), true, r.Label(), errors)) {
            ShowErrors(errors);
            return;
        }
        auto edited = std::make_shared<HistoryElement>(r.Address(), r.Port(), 0, 0, r.Label());
        // These flags count only if the edit is added as a new entry; a match in the store keeps
        // its own tracking state.
        edited->IsBookmarked = true;
        edited->IsTrackedInHistory = false;
        if (r.ShouldAddNew()) {
            // The edited bookmark is stored first, then the entry it was edited from loses
            // bookmark and label. That entry itself stays in the store.
            StoreEditedBookmark(edited, index);
            if (r.AffectedElementID()) {
                if (auto affected = _historyDataSource->GetValue(std::to_string(*r.AffectedElementID()))
                                        .as_object<HistoryElement>()) {
                    _historyDataSource->UpdateEntryField(affected, "IsBookmarked", false, index);
                    _historyDataSource->UpdateEntryField(affected, "Label", std::string(), index);
                }
            }
        } else if (r.AffectedElementID()) {
            // Edits in place: the entry is fetched by its ID as text, 7 as "7", and keeps that ID
            // while its three fields are written. If the ID yields no history element, nothing
            // changes.
            if (auto affected = _historyDataSource->GetValue(std::to_string(*r.AffectedElementID()))
                                    .as_object<HistoryElement>()) {
                _historyDataSource->UpdateEntryField(affected, "Address", edited->Address, index);
                _historyDataSource->UpdateEntryField(affected, "Port", edited->Port, index);
                _historyDataSource->UpdateEntryField(affected, "Label", edited->Label, index);
            }
        }
    } else if (auto* labelEditor = item->get_component<IHistoryBookmarkedEditor>()) {
        HistoryElement editedElement;
        // When the label editor returns false nothing is stored, but the layouts below are still
        // rebuilt.
        if (labelEditor->StopEditMode(editedElement, false)) {
            if (!ValidateFields(editedElement.Address, editedElement.Port, true, editedElement.Label,
                                errors)) {
                ShowErrors(errors);
                return;
            }
            auto edited = std::make_shared<HistoryElement>(editedElement.Address, editedElement.Port, 0,
                                                           editedElement.ID, editedElement.Label);
            edited->IsBookmarked = true;
            edited->IsTrackedInHistory = false;
            StoreEditedBookmark(edited, index);
        }
    }
    // Rebuilt directly, since the row has just left edit mode. A failed validation returns earlier
    // and does not get here.
    RebuildHistoryLayout();
    RebuildBookmarksLayout();
}

void DataControllerHistory::RevertChanges(engine::GameObject* item) {
    if (item == nullptr) {
        return;
    }
    if (auto* editor = item->get_component<IBookmarkedElementEditor>()) {
        editor->StopEditMode(true);
    }
    // Tested separately from the bookmark editor, so a row with both leaves both edit modes. The
    // element is needed for the call and then discarded.
    if (auto* labelEditor = item->get_component<IHistoryBookmarkedEditor>()) {
        HistoryElement dropped;
        labelEditor->StopEditMode(dropped, true);
    }
}

// Which entries go is up to the store; the refresh is started even if none was removed.
void DataControllerHistory::ClearEmptyEntries() {
    if (!_historyDataSource) {
        return;
    }
    _historyDataSource->RemoveEmptyEntries();
    DebounceUIRefresh();
}

// Restarts the wait at each call, so several changes in quick succession lead to one rebuild,
// UI_REFRESH_DELAY after the last of them.
void DataControllerHistory::DebounceUIRefresh() {
    if (_uiRefreshRoutine) {
        stop_coroutine(_uiRefreshRoutine);
    }
    _uiRefreshRoutine = start_coroutine(DelayedRefresh());
}

engine::Routine DataControllerHistory::DelayedRefresh() {
    co_await engine::Seconds{UI_REFRESH_DELAY};
    RebuildHistoryLayout();
    RebuildBookmarksLayout();
}

engine::Routine DataControllerHistory::ScrollToBottom() {
    // Lets the rest of the frame finish before the position is set.
    co_await engine::EndOfFrame{};
    // Tested after the wait, because the scroll view may have gone in the meantime.
    if (BookmarksScrollRect) {
        BookmarksScrollRect->set_vertical_normalized_position(0.0f);
    }
}

void DataControllerHistory::RebuildHistoryLayout() {
    // Without a content object there is nothing to lay out, and the call does nothing.
    if (HistoryContent) {
        ui::LayoutRebuilder::force_rebuild_layout_immediate(*HistoryContent);
    }
}

void DataControllerHistory::RebuildBookmarksLayout() {
    if (BookmarksContent) {
        ui::LayoutRebuilder::force_rebuild_layout_immediate(*BookmarksContent);
    }
}

}  // namespace tevrin
