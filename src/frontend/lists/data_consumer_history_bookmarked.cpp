/*
 * Mirrors an entry's bookmark flag in the star picture and captions, and runs the editor that the
 * star opens. StartEditMode must come first: it copies the entry that StopEditMode later compares
 * the typed text with. StopEditMode checks address, then label, then duplicates, and stops at the
 * first failure with a warning dialog. Its return value tells the caller whether the edited
 * element holds accepted input.
 */
#include "frontend/lists/data_consumer_history_bookmarked.h"

#include <stdexcept>
#include <utility>

#include "frontend/dialogs/dialog_handler.h"
#include "frontend/history/data_source_history.h"
#include "frontend/lists/list_item_editor_support.h"
#include "frontend/managers/connection_manager.h"
#include "frontend/managers/ip_address_text.h"
#include "platform/engine/log.h"
#include "platform/text/words.h"

namespace tevrin {

using list_item_editor::SetShown;

void DataConsumerHistoryBookmarked::AddVariableKeyPathsForComponent(engine::Component& /*component*/) {
    AddKeyPathListener(_keyPath);
    try {
        const std::optional<std::string> type = FirstDataSourceType();
        if (!type) {
            throw std::out_of_range("The history item lists no data-source type.");
        }
        _historyDataSource = dynamic_cast<DataSourceHistory*>(GetBestDataSource(type));
    } catch (const std::exception& error) {
        engine::Log::error(error.what());
    }
}

void DataConsumerHistoryBookmarked::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                       const std::string& resolvedKeyPath,
                                                       const std::string& localKeyPath,
                                                       const binding::Value& value,
                                                       binding::DataChangeType /*dataChangeType*/) {
    // Other key paths may carry values that are not the bookmark flag, and to_bool would misread
    // them as one.
    if (localKeyPath != _keyPath) {
        return;
    }
    if (value.is_empty()) {
        engine::Log::error("Value should not be null for resolvedKeyPath " + resolvedKeyPath);
        return;
    }
    // An arriving flag also closes an open editor without reading its inputs.
    SetShown(EditingFields, false);
    SetShown(NormalFields, true);
    ChangeIconAndText(value.to_bool());
}

void DataConsumerHistoryBookmarked::ChangeIconAndText(bool isBookmarked) {
    if (bookmarkImage) {
        bookmarkImage->set_sprite(isBookmarked ? _bookmarkedImage : _notBookmarkedImage);
    }
    SetShown(bookmarkedText, isBookmarked);
    SetShown(nonBookmarkedText, !isBookmarked);
}

void DataConsumerHistoryBookmarked::StartEditMode(const HistoryElement& entry) {
    // A copy rather than a reference, so changes to the caller's entry during the edit do not
    // shift what the typed text is compared with.
    _lastStoredData = entry;
    SetShown(NormalFields, false);
    SetShown(EditingFields, true);
    if (AddressInputField) {
        AddressInputField->set_text(list_item_editor::AddressFieldText(entry.Address, entry.Port));
    }
    if (LabelInputField) {
        LabelInputField->set_text(entry.Label);
    }
}

bool DataConsumerHistoryBookmarked::ParseAddressAndPort(const std::string& text,
                                                        std::pair<std::string, std::uint32_t>& ipAddress) {
    if (auto typed = SplitAddressAndPort(text)) {
        ipAddress = std::move(*typed);
        return true;
    }
    const bool colon = text.find(':') != std::string::npos;
    ipAddress = {colon || IsIPAddressText(text) ? text : std::string(), 0};
    return false;
}

bool DataConsumerHistoryBookmarked::StopEditMode(HistoryElement& editedElement, bool revert) {
    SetShown(NormalFields, true);
    SetShown(EditingFields, false);
    const HistoryElement& s = _lastStoredData;
    // Filled before any check, so a revert or a refused edit returns false with the stored entry
    // in the output.
    editedElement = s;
    if (revert) {
        return false;
    }
    std::pair<std::string, std::uint32_t> ip;
    const bool withPort =
        ParseAddressAndPort(AddressInputField ? AddressInputField->text() : std::string(), ip);
    const auto& [address, port] = ip;
    const std::string label = LabelInputField ? LabelInputField->text() : std::string();

    std::string resolved;
    // Only the verdict matters: the resolved text is not used, and the element keeps the address
    // as typed.
    if (address.empty() || !ConnectionManager::TryValidatingIPAddress(address, resolved)) {
        ShowWarningDialog(kInvalidAddressHeader, kInvalidAddressBody);
        return false;
    }
    if (text::is_blank(label)) {
        ShowWarningDialog(kInvalidLabelHeader, kInvalidLabelBody);
        return false;
    }
    HistoryEntry withLabel;
    // The entry's own label naturally exists already, so an unchanged label passes. Without a
    // history source the duplicate check is skipped.
    if (_historyDataSource && _historyDataSource->DoesLabelAlreadyExist(label, withLabel) &&
        label != s.Label) {
        ShowWarningDialog(kDuplicateLabelHeader, kDuplicateLabelBody);
        return false;
    }

    if (withPort && (port != s.Port || address != s.Address)) {
        editedElement = HistoryElement(address, port, 0, 0, label);
    } else if (!withPort && address != s.Address) {
        editedElement = HistoryElement(address, s.Port, 0, 0, label);
    } else {
        editedElement = HistoryElement(s);
        editedElement.Label = label;
    }
    return true;
}

void DataConsumerHistoryBookmarked::ShowWarningDialog(const std::string& header, const std::string& message) {
    DialogHandler* handler = DialogHandler::Instance();
    ui::Dialog* dialog = handler != nullptr ? handler->Get() : nullptr;
    // With no dialog available the warning is dropped, but StopEditMode still refuses the edit.
    if (dialog == nullptr) {
        return;
    }
    dialog->set_header(header);
    dialog->set_body(message);
    dialog->set_neutral("OK", [](const ui::DialogButtonEventArgs& args) {
        engine::Log::info(std::string("Dialog confirmed with ") + ui::to_string(args.ButtonType));
    });
    dialog->show();
}

void DataConsumerHistoryBookmarked::ShowConfirmationDialog(const std::string& header,
                                                           const std::string& message) {
    DialogHandler* handler = DialogHandler::Instance();
    ui::Dialog* dialog = handler != nullptr ? handler->Get() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    // The dialog can outlive the list item, so the handlers hold an engine reference and test it
    // when pressed instead of capturing a raw this.
    const engine::Ref<DataConsumerHistoryBookmarked> self(this);
    const auto notBookmarked = [self](const ui::DialogButtonEventArgs&) {
        if (DataConsumerHistoryBookmarked* star = self.get()) {
            star->ChangeIconAndText(false);
        }
    };
    dialog->set_header(header);
    dialog->set_body(message);
    dialog->set_negative("Revert", notBookmarked);
    dialog->set_positive("Confirm", notBookmarked);
    dialog->show();
}

}  // namespace tevrin
