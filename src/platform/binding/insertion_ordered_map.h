// A hash map that iterates in the order keys were first stored: a key stored again keeps its place, a
// removed key leaves the order. The pairs lie in one array (walking them is what saves and list
// rebuilds do), with a hash index beside it, so lookups, insertions and removals take constant time.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace binding {

template <class K, class V>
class InsertionOrderedMap {
    using Slot = std::optional<std::pair<K, V>>;  // empty once its key was removed

  public:
    using value_type = std::pair<K, V>;

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = InsertionOrderedMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator() = default;
        reference operator*() const { return **slot_; }
        pointer operator->() const { return &**slot_; }
        const_iterator& operator++() {
            ++slot_;
            skip_removed();
            return *this;
        }
        const_iterator operator++(int) {
            auto before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.slot_ == b.slot_;
        }

      private:
        friend class InsertionOrderedMap;
        using SlotIterator = typename std::vector<Slot>::const_iterator;
        const_iterator(SlotIterator slot, SlotIterator end) : slot_(slot), end_(end) { skip_removed(); }
        void skip_removed() {
            while (slot_ != end_ && !slot_->has_value()) {
                ++slot_;
            }
        }
        SlotIterator slot_;
        SlotIterator end_;
    };

    // True when the key was new.
    bool insert_or_assign(const K& key, V value) {
        if (auto found = index_.find(key); found != index_.end()) {
            slots_[found->second]->second = std::move(value);
            return false;
        }
        index_.emplace(key, slots_.size());
        slots_.emplace_back(std::in_place, key, std::move(value));
        return true;
    }
    bool erase(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) {
            return false;
        }
        slots_[found->second].reset();
        index_.erase(found);
        if (slots_.size() > 2 * index_.size() + 16) {
            compact();
        }
        return true;
    }
    // Null when the key is not stored.
    const V* get(const K& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &slots_[found->second]->second;
    }
    V* get(const K& key) {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &slots_[found->second]->second;
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }

    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    void clear() {
        index_.clear();
        slots_.clear();
    }
    void reserve(std::size_t count) {
        index_.reserve(count);
        slots_.reserve(count);
    }
    // The pairs in order, copied: a snapshot to walk while the map may change.
    std::vector<value_type> entries() const { return std::vector<value_type>(begin(), end()); }
    const_iterator begin() const { return const_iterator(slots_.begin(), slots_.end()); }
    const_iterator end() const { return const_iterator(slots_.end(), slots_.end()); }

  private:
    // Drops the slots of removed keys; the order of the rest stays.
    void compact() {
        std::vector<Slot> live;
        live.reserve(index_.size());
        for (auto& slot : slots_) {
            if (slot) {
                index_[slot->first] = live.size();
                live.push_back(std::move(slot));
            }
        }
        slots_ = std::move(live);
    }

    std::vector<Slot> slots_;
    std::unordered_map<K, std::size_t> index_;
};

}  // namespace binding
