// The framework's key-path object store: a plain data source that keeps one value per key path.
#pragma once

#include <string>
#include <vector>

#include "platform/binding/data_source.h"

namespace binding {

class KeyPathObjectStore : public DataSource {
  public:
    using DataSource::DataSource;

    bool HasValue(const std::string& resolvedKeyPath) const { return values_.contains(resolvedKeyPath); }
    // Stored key paths in the order they were first stored.
    std::vector<std::string> GetKeyPaths() const;
    std::size_t size() const { return values_.size(); }

  protected:
    Value GetValueInternal(const std::string& resolvedKeyPath) override;
    // The empty value removes the key path.
    void SetValueInternal(const std::string& resolvedKeyPath, const Value& newValue) override;

  private:
    OrderedMap<std::string, Value> values_;
};

}  // namespace binding
