// A consumer that sends named commands to its data controller, with a data object read from one key path.
#pragma once

#include <string>

#include "frontend/data_binding/data_consumer_custom_base.h"

namespace tevrin {

class DataConsumerCommandDispatcherBase : public DataConsumerCustomBase {
  public:
    // Scene value: the local key path of the data object sent with every command.
    std::string dataReferenceKeyPath;

    // Nothing without a controller. Without a data object it is looked up once; when none is found,
    // nothing is sent until a value arrives at the reference key path or the consumer detaches.
    virtual void SendCommand(const std::string& command,
                             const binding::ValueMap* optionalParameters = nullptr);

    const binding::Value& DataObject() const { return _dataObject; }

  protected:
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
    void AttachDataConsumer() override;
    void DetachDataConsumer() override;
    bool IsConsumerOfOwnClass(const engine::Component& component) const override {
        return IsOfClass<DataConsumerCommandDispatcherBase>(component);
    }
    binding::DataSource* GetBestDataSourceForKeyPath(
        const std::string& resolvedKeyPathPrefix, const std::string& localKeyPath,
        std::optional<std::string>& fullyResolvedKeyPath) override;

    binding::Value _dataObject;
    bool _noDataObjectFound = false;
};

}  // namespace tevrin
