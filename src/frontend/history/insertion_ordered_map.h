// A hash map that iterates in the order keys were first stored: a key stored again keeps its place, a
// removed key leaves the order. Lookups, insertions and removals take constant time, so a history of
// many entries loads in linear time.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace tevrin {

template <class K, class V>
class InsertionOrderedMap {
  public:
    using value_type = std::pair<const K, V>;
    using const_iterator = typename std::list<value_type>::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(const InsertionOrderedMap& other) { *this = other; }
    InsertionOrderedMap& operator=(const InsertionOrderedMap& other) {
        if (this != &other) {
            clear();
            for (const auto& [key, value] : other) {
                insert_or_assign(key, value);
            }
        }
        return *this;
    }
    InsertionOrderedMap(InsertionOrderedMap&&) noexcept = default;
    InsertionOrderedMap& operator=(InsertionOrderedMap&&) noexcept = default;

    // True when the key was new.
    bool insert_or_assign(const K& key, V value) {
        if (auto found = index_.find(key); found != index_.end()) {
            found->second->second = std::move(value);
            return false;
        }
        entries_.emplace_back(key, std::move(value));
        index_.emplace(key, std::prev(entries_.end()));
        return true;
    }
    bool erase(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) {
            return false;
        }
        entries_.erase(found->second);
        index_.erase(found);
        return true;
    }
    // Null when the key is not stored.
    const V* get(const K& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->second;
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        index_.clear();
        entries_.clear();
    }
    void reserve(std::size_t count) { index_.reserve(count); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

  private:
    std::list<value_type> entries_;
    std::unordered_map<K, typename std::list<value_type>::iterator> index_;
};

}  // namespace tevrin
