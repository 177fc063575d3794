// A map kept sorted by key that the engine's serializer can store: its pairs travel as a list of entries.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/serialization.h"

namespace tevrin {

template <class TKey, class TValue>
class SortedSerializableDictionary : public std::map<TKey, TValue>,
                                     public engine::SerializationCallbackReceiver {
  public:
    class SerializableDictionaryEntry {
      public:
        SerializableDictionaryEntry() = default;
        SerializableDictionaryEntry(TKey key, TValue value)
            : _key(std::move(key)), _value(std::move(value)) {}
        const TKey& Key() const { return _key; }
        const TValue& Value() const { return _value; }

        friend void to_json(nlohmann::json& json, const SerializableDictionaryEntry& entry) {
            json = nlohmann::json::object();
            json["_key"] = entry._key;
            json["_value"] = entry._value;
        }
        friend void from_json(const nlohmann::json& json, SerializableDictionaryEntry& entry) {
            json.at("_key").get_to(entry._key);
            json.at("_value").get_to(entry._value);
        }

      private:
        TKey _key{};
        TValue _value{};
    };

    SortedSerializableDictionary() = default;
    SortedSerializableDictionary(const SortedSerializableDictionary&) = default;
    SortedSerializableDictionary& operator=(const SortedSerializableDictionary&) = default;
    virtual ~SortedSerializableDictionary() = default;

    // Copies the pairs, in ascending key order, into the list the serializer writes.
    void on_before_serialize() override {
        _entries.clear();
        _entries.reserve(this->size());
        for (const auto& [key, value] : *this) {
            _entries.emplace_back(key, value);
        }
    }

    // Rebuilds the map from the list just read. A repeated key keeps its first value and the restore
    // goes on with the next entry. The list stays as read until the next serialization.
    void on_after_deserialize() override {
        this->clear();
        for (const auto& entry : _entries) {
            this->emplace(entry.Key(), entry.Value());
        }
    }

    const std::vector<SerializableDictionaryEntry>& entries() const { return _entries; }

    friend void to_json(nlohmann::json& json, const SortedSerializableDictionary& dictionary) {
        json = nlohmann::json::object();
        json["_entries"] = dictionary._entries;
    }
    friend void from_json(const nlohmann::json& json, SortedSerializableDictionary& dictionary) {
        json.at("_entries").get_to(dictionary._entries);
    }

  private:
    std::vector<SerializableDictionaryEntry> _entries;
};

}  // namespace tevrin
