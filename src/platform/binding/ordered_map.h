// A small map that keeps its keys in the order they were first stored (the framework's maps are tiny).
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace binding {

template <class K, class V>
class OrderedMap {
  public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) {
            insert_or_assign(entry.first, entry.second);
        }
    }

    // A key stored again keeps its place.
    V& insert_or_assign(const K& key, V value) {
        if (auto it = find(key); it != end()) {
            it->second = std::move(value);
            return it->second;
        }
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }
    // Stores only when the key is new; true when it was stored.
    bool try_emplace(const K& key, V value) {
        if (contains(key)) {
            return false;
        }
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    bool erase(const K& key) {
        auto it = find(key);
        if (it == end()) {
            return false;
        }
        entries_.erase(it);
        return true;
    }

    iterator find(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }
    // Null when the key is not stored.
    V* get(const K& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    const V* get(const K& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const value_type& front() const { return entries_.front(); }

    bool operator==(const OrderedMap&) const = default;

  private:
    std::vector<value_type> entries_;
};

}  // namespace binding
