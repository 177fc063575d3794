/*
 * Records which consumers listen at which key path and delivers changes to them, grouped by change
 * sets. Two maps are kept in step: one lists the consumers of each path, the other counts the
 * paths of each consumer and decides whom a begin reaches. A set value is stored first, then
 * passed to the listeners of exactly that path. Consumers are held through handles that turn null
 * when they are destroyed, so they are tested before use. Lists are copied before callbacks,
 * because a consumer may change its registrations while being told.
 */
#include "platform/binding/data_source.h"

#include <algorithm>

#include "platform/binding/key_path.h"
#include "platform/engine/main_thread.h"

namespace binding {

namespace {

// Runs `body` as a change set of its own. The set is closed also when the body throws; a failing end
// is passed on as is (a destructor could not throw it and would end the program).
template <class Body>
void in_change_set(DataSource& source, Body&& body) {
    // Stands outside the try: a base begin that fails has already closed itself, so only a begin
    // that succeeded is matched by an end here.
    source.DataChangeSetBegin();
    try {
        body();
    } catch (...) {
        source.DataChangeSetEnd();
        throw;
    }
    source.DataChangeSetEnd();
}

bool contains(const std::vector<engine::Ref<DataConsumer>>& list, const DataConsumer* consumer) {
    return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.get() == consumer; });
}

}  // namespace

std::string DataSource::ResolveKeyPath(std::string_view resolvedKeyPathPrefix,
                                       std::string_view localKeyPath) {
    return KeyPath::join(resolvedKeyPathPrefix, localKeyPath);
}

Value DataSource::GetValue(const std::string& resolvedKeyPath) {
    return GetValueInternal(resolvedKeyPath);
}

void DataSource::SetValue(const std::string& resolvedKeyPath, const Value& newValue, bool isAtomicChange) {
    TEVRIN_ASSERT_MAIN_THREAD();
    // Stored before anyone is told, so a listener that reads the path back finds the new value.
    // The old value is not compared: setting an equal value notifies as well.
    SetValueInternal(resolvedKeyPath, newValue);
    NotifyDataChanged(resolvedKeyPath, newValue, DataChangeType::DatumModified, isAtomicChange);
}

// The base holds no data: unless a subclass overrides this pair, reading gives an empty value and
// setting only notifies.
Value DataSource::GetValueInternal(const std::string& /*resolvedKeyPath*/) {
    return {};
}

void DataSource::SetValueInternal(const std::string& /*resolvedKeyPath*/, const Value& /*newValue*/) {}

void DataSource::AddDataConsumerListener(const std::string& resolvedKeyPath, DataConsumer& dataConsumer) {
    TEVRIN_ASSERT_MAIN_THREAD();
    auto* list = listeners_.get(resolvedKeyPath);
    if (list == nullptr) {
        listeners_.insert_or_assign(resolvedKeyPath, {});
        // Looked up again, since the pointer from before the insertion is null.
        list = listeners_.get(resolvedKeyPath);
    }
    // Forget consumers that are gone while we are here.
    std::erase_if(*list, [](const auto& h) { return !h; });
    // Returning before the count keeps it at one per path, however often the consumer registers
    // there.
    if (contains(*list, &dataConsumer)) {
        return;
    }
    list->emplace_back(&dataConsumer);
    count_listening(dataConsumer);
}

void DataSource::RemoveDataConsumerListener(const std::string& resolvedKeyPath, DataConsumer& dataConsumer) {
    TEVRIN_ASSERT_MAIN_THREAD();
    auto* list = listeners_.get(resolvedKeyPath);
    if (list == nullptr) {
        return;
    }
    // Only a consumer really found may be counted down; otherwise removing it at a path it never
    // listened to would cost it a begin it still needs.
    bool removed = false;
    std::erase_if(*list, [&](const auto& h) {
        const bool match = h.get() == &dataConsumer;
        removed = removed || match;
        return !h || match;
    });
    // An emptied path leaves the map, so it is no longer visited when listened paths are gathered.
    if (list->empty()) {
        listeners_.erase(resolvedKeyPath);
    }
    if (removed) {
        uncount_listening(dataConsumer);
    }
}

// A consumer at two paths has a count of 2; leaving one path gives 1 and keeps it among those told
// of a begin, leaving the other removes it.
void DataSource::count_listening(DataConsumer& consumer) {
    Listening* entry = consumers_.get(&consumer);
    if (entry != nullptr && entry->consumer.get() != &consumer) {
        // The entry of a consumer that is gone, at the same address: this one starts afresh.
        consumers_.erase(&consumer);
        entry = nullptr;
    }
    if (entry == nullptr) {
        consumers_.insert_or_assign(&consumer, Listening{engine::Ref<DataConsumer>(&consumer), 1});
    } else {
        ++entry->key_paths;
    }
}

void DataSource::uncount_listening(const DataConsumer& consumer) {
    Listening* entry = consumers_.get(&consumer);
    // The identity test comes first, so a stale entry left by a destroyed consumer at this address
    // is dropped whatever its count says.
    if (entry != nullptr && (entry->consumer.get() != &consumer || --entry->key_paths <= 0)) {
        consumers_.erase(&consumer);
    }
}

std::vector<std::string> DataSource::GetListenedKeyPaths() {
    std::vector<std::string> out;
    for (const auto& [key_path, list] : listeners_) {
        // A list may still hold only handles of destroyed consumers, as these are cleared when the
        // path is next added to or removed from; such a path does not count as listened to.
        if (std::any_of(list.begin(), list.end(), [](const auto& h) { return static_cast<bool>(h); })) {
            out.push_back(key_path);
        }
    }
    return out;
}

bool DataSource::HasListener(const std::string& resolvedKeyPath, const DataConsumer& dataConsumer) {
    const auto* list = listeners_.get(resolvedKeyPath);
    return list != nullptr && contains(*list, &dataConsumer);
}

void DataSource::begin_for(DataConsumer& consumer) {
    // The candidate position is the end of the list, where the consumer lands if it is new. An
    // address already known is checked against the handle, because a new object can reuse the
    // address of a destroyed one.
    const auto [at, is_new] = change_set_index_.try_emplace(&consumer, change_set_consumers_.size());
    if (!is_new) {
        if (change_set_consumers_[at->second].get() == &consumer) {
            return;  // told already
        }
        at->second = change_set_consumers_.size();  // a new consumer where one that is gone was
    }
    // Recorded before the call: a notification raised inside the consumer's begin then does not
    // tell it twice, and a consumer whose begin throws still receives the end.
    change_set_consumers_.emplace_back(&consumer);
    consumer.DataChangeSetBegin(notifying_source());
}

void DataSource::DataChangeSetBegin() {
    TEVRIN_ASSERT_MAIN_THREAD();
    // Only the step from 0 to 1 tells consumers; an inner begin just raises the depth.
    if (change_set_depth_++ > 0) {
        return;
    }
    change_set_consumers_.clear();
    change_set_index_.clear();
    // A copy: a consumer may attach or detach others while it is told.
    std::vector<engine::Ref<DataConsumer>> everyone;
    // Collected now and erased after the loop, so the map does not change while it is being
    // walked.
    std::vector<const DataConsumer*> gone;
    everyone.reserve(consumers_.size());
    for (const auto& [address, entry] : consumers_) {
        if (entry.consumer) {
            everyone.push_back(entry.consumer);
        } else {
            gone.push_back(address);
        }
    }
    for (const DataConsumer* address : gone) {
        consumers_.erase(address);
    }
    try {
        for (const auto& h : everyone) {
            if (DataConsumer* consumer = h.get()) {
                begin_for(*consumer);
            }
        }
    } catch (...) {
        // A failing begin leaves no change set open: those told of the begin are told of the end.
        DataSource::DataChangeSetEnd();
        throw;
    }
}

void DataSource::DataChangeSetEnd() {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (change_set_depth_ == 0) {
        return;  // an end without a begin changes nothing
    }
    if (--change_set_depth_ > 0) {
        return;
    }
    // Moved out while the depth is already 0, so a consumer that opens a new change set from its
    // end callback fills a fresh list and leaves this one intact.
    const auto told = std::move(change_set_consumers_);
    change_set_consumers_.clear();
    change_set_index_.clear();
    for (const auto& h : told) {
        if (DataConsumer* consumer = h.get()) {
            consumer->DataChangeSetEnd(notifying_source());
        }
    }
}

void DataSource::NotifyDataChanged(const std::string& resolvedKeyPath, const Value& value,
                                   DataChangeType dataChangeType, bool isAtomicChange) {
    TEVRIN_ASSERT_MAIN_THREAD();
    if (isAtomicChange) {
        // The inner call names the base explicitly and passes false, so it neither runs a subclass
        // override a second time nor opens yet another set.
        in_change_set(*this,
                      [&] { DataSource::NotifyDataChanged(resolvedKeyPath, value, dataChangeType, false); });
        return;
    }
    const auto* list = listeners_.get(resolvedKeyPath);
    if (list == nullptr) {
        return;
    }
    // A consumer removed by an earlier listener during this delivery still gets this notification;
    // one added during it does not.
    const auto listeners = *list;
    for (const auto& h : listeners) {
        DataConsumer* consumer = h.get();
        if (consumer == nullptr) {
            continue;
        }
        // Covers consumers that started listening after the set was opened: they get their begin
        // just before their first change, and so also the end.
        if (change_set_depth_ > 0) {
            begin_for(*consumer);
        }
        consumer->NotifyDataChanged(notifying_source(), resolvedKeyPath, value, dataChangeType);
    }
}

void DataSource::NotifyAllChanged(DataChangeType dataChangeType) {
    in_change_set(*this, [&] {
        // The paths are a snapshot, so listeners may come and go meanwhile. Values are read
        // through the notifying source, so an inner store reports what its outer source gives for
        // the path.
        for (const auto& key_path : GetListenedKeyPaths()) {
            NotifyDataChanged(key_path, notifying_source().GetValue(key_path), dataChangeType, false);
        }
    });
}

bool DataSource::IsCollectionAtKeyPath(const std::string& /*resolvedKeyPath*/) {
    return false;
}

int DataSource::GetCollectionCount(const std::string& /*resolvedKeyPath*/) {
    return 0;
}

std::string DataSource::GetNthCollectionKeyPathAt(const std::string& /*resolvedKeyPath*/, int /*n*/) {
    return {};
}

std::optional<std::vector<std::string>> DataSource::GetCollectionKeyPathRange(
    const std::string& resolvedKeyPath, int rangeStart, int rangeCount) {
    std::vector<std::string> out;
    const int count = GetCollectionCount(resolvedKeyPath);
    // Summed wide: a count meaning "all from here on" must not overflow.
    const long long range_end = static_cast<long long>(rangeStart) + rangeCount;
    // A negative start skips the positions before 0 without extending the range: start -2 with
    // count 5 ends before 3 and gives items 0, 1 and 2. Start 2 with a huge count in a collection
    // of 4 gives items 2 and 3.
    for (int n = std::max(rangeStart, 0); n < range_end && n < count; ++n) {
        out.push_back(GetNthCollectionKeyPathAt(resolvedKeyPath, n));
    }
    return out;
}

}  // namespace binding
