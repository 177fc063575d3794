#include "frontend/history/data_source_history_dictionary.h"

#include <algorithm>

#include "platform/binding/key_path.h"

namespace tevrin {
namespace {

std::vector<std::string> IDTexts(const std::vector<HistoryEntry>& entries, std::size_t from,
                                 std::size_t count) {
    std::vector<std::string> texts;
    const std::size_t to = std::min(entries.size(), from + count);
    texts.reserve(to > from ? to - from : 0);
    for (std::size_t i = from; i < to; ++i) {
        texts.push_back(std::to_string(entries[i]->ID));
    }
    return texts;
}

}  // namespace

DataSourceHistoryDictionary::DataSourceHistoryDictionary(std::string dataTypeForHistory,
                                                         std::string dataTypeForBookmarks)
    : _dataTypeForHistory(std::move(dataTypeForHistory)),
      _dataTypeForBookmarks(std::move(dataTypeForBookmarks)) {}

void DataSourceHistoryDictionary::MarkOrdersDecidedBy(std::string_view name) {
    if (name == "IsBookmarked") {
        _bookmarksChanged = true;
    } else if (name == "IsTrackedInHistory") {
        _historyChanged = true;
    } else if (name == "LastConnection") {
        MarkBoth();
    }
}

void DataSourceHistoryDictionary::SetField(const std::string& ID, const std::string& name,
                                           const binding::Value& value) {
    MarkOrdersDecidedBy(name);
    if (const HistoryEntry* entry = _dataDictionary.get(ID)) {
        HistoryElement::Fields().set(**entry, name, value);
    }
}

binding::Value DataSourceHistoryDictionary::GetFieldFromKeypath(std::string_view fieldName,
                                                                const HistoryElement& element) const {
    const auto* field = HistoryElement::Fields().find(fieldName);
    return field != nullptr ? field->get(element) : binding::Value();
}

void DataSourceHistoryDictionary::Rebuild(std::vector<HistoryEntry>& ordered, bool HistoryElement::*flag) {
    ordered.clear();
    for (const auto& [key, entry] : _dataDictionary) {
        if ((*entry).*flag) {
            ordered.push_back(entry);
        }
    }
    // Stable: equal times keep map order, so never-connected entries come last in the order they came.
    std::stable_sort(ordered.begin(), ordered.end(), [](const HistoryEntry& a, const HistoryEntry& b) {
        return a->LastConnection > b->LastConnection;
    });
}

const std::vector<HistoryEntry>* DataSourceHistoryDictionary::Ordered(std::string_view collection) {
    if (collection == _dataTypeForHistory) {
        if (_historyChanged) {
            Rebuild(_orderedHistory, &HistoryElement::IsTrackedInHistory);
            _historyChanged = false;
        }
        return &_orderedHistory;
    }
    if (collection == _dataTypeForBookmarks) {
        if (_bookmarksChanged) {
            Rebuild(_orderedBookmarks, &HistoryElement::IsBookmarked);
            _bookmarksChanged = false;
        }
        return &_orderedBookmarks;
    }
    return nullptr;
}

std::vector<std::string> DataSourceHistoryDictionary::GetHistoryElementsOrdered() {
    const auto& ordered = *Ordered(_dataTypeForHistory);
    return IDTexts(ordered, 0, ordered.size());
}

std::vector<std::string> DataSourceHistoryDictionary::GetBookmarkedElementsOrdered() {
    const auto& ordered = *Ordered(_dataTypeForBookmarks);
    return IDTexts(ordered, 0, ordered.size());
}

int DataSourceHistoryDictionary::GetCollectionCount(const std::string& resolvedKeyPath) {
    const auto* ordered = Ordered(resolvedKeyPath);
    return ordered != nullptr ? static_cast<int>(ordered->size()) : 0;
}

std::string DataSourceHistoryDictionary::GetNthCollectionKeyPathAt(const std::string& resolvedKeyPath,
                                                                   int n) {
    const auto* ordered = Ordered(resolvedKeyPath);
    if (ordered == nullptr || n < 0 || static_cast<std::size_t>(n) >= ordered->size()) {
        return {};
    }
    return std::to_string((*ordered)[static_cast<std::size_t>(n)]->ID);
}

std::optional<std::vector<std::string>> DataSourceHistoryDictionary::GetCollectionKeyPathRange(
    const std::string& resolvedKeyPath, int rangeStart, int rangeCount) {
    const auto* ordered = Ordered(resolvedKeyPath);
    if (ordered == nullptr) {
        return std::nullopt;
    }
    // Callers keep the range inside the count; a range outside it gives the part that exists.
    const auto from = static_cast<std::size_t>(std::max(rangeStart, 0));
    return IDTexts(*ordered, from, static_cast<std::size_t>(std::max(rangeCount, 0)));
}

std::optional<binding::CollectionItemIdentifier> DataSourceHistoryDictionary::GetCollectionItemInfoForID(
    const std::string& keypath, std::uint64_t ID) {
    const auto* ordered = Ordered(keypath);
    if (ordered == nullptr) {
        return std::nullopt;
    }
    const auto found = std::find_if(ordered->begin(), ordered->end(),
                                    [ID](const HistoryEntry& entry) { return entry->ID == ID; });
    const int position = found == ordered->end() ? -1 : static_cast<int>(found - ordered->begin());
    return binding::CollectionItemIdentifier{std::to_string(ID), position};
}

void DataSourceHistoryDictionary::SetDataSourceDictionary(Dictionary dataDictionary) {
    _dataDictionary = std::move(dataDictionary);
    MarkBoth();
}

binding::Value DataSourceHistoryDictionary::ListOf(bool HistoryElement::*flag) const {
    auto list = std::make_shared<binding::ValueList>();
    for (const auto& [key, entry] : _dataDictionary) {
        if (flag == nullptr || (*entry).*flag) {
            list->emplace_back(entry);
        }
    }
    return binding::Value(std::move(list));
}

binding::Value DataSourceHistoryDictionary::GetValueInternal(const std::string& resolvedKeyPath) {
    if (const HistoryEntry* entry = _dataDictionary.get(resolvedKeyPath)) {
        return binding::Value(*entry);
    }
    if (resolvedKeyPath == _dataTypeForHistory) {
        return ListOf(nullptr);  // every stored entry, tracked or not
    }
    if (resolvedKeyPath == _dataTypeForBookmarks) {
        return ListOf(&HistoryElement::IsBookmarked);
    }
    if (const binding::KeyPath path(resolvedKeyPath); path.segment_count() > 1) {
        // The whole local path is one field name, so "<ID>.Label.x" names no field.
        if (const HistoryEntry* entry = _dataDictionary.get(std::string(path.prefix()))) {
            return GetFieldFromKeypath(path.local_path(), **entry);
        }
    }
    return {};
}

void DataSourceHistoryDictionary::SetValueInternal(const std::string& resolvedKeyPath,
                                                   const binding::Value& newValue) {
    MarkBoth();
    if (auto entry = newValue.as_object<HistoryElement>()) {
        _dataDictionary.insert_or_assign(resolvedKeyPath, std::move(entry));
    } else if (newValue.is_empty()) {
        _dataDictionary.erase(resolvedKeyPath);
    }
}

}  // namespace tevrin
