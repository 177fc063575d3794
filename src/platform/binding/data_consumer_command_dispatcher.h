// The framework's command dispatcher: a consumer that sends named commands with its current data object
// (read from one key path, or set just before a send) to its data controller.
#pragma once

#include <string>

#include "platform/binding/data_consumer_go_base.h"

namespace binding {

class DataConsumerCommandDispatcher : public DataConsumerGOBase {
  public:
    std::string data_reference_key_path;  // scene value; blank: no key path is listened to

    const Value& GetDataObject() const { return data_object_; }
    void SetDataObject(Value dataObject) { data_object_ = std::move(dataObject); }

    // Passes the command and the current data object to the controller; nothing without a controller.
    virtual void SendCommand(const std::string& command, const ValueMap* optionalParameters = nullptr);

  protected:
    void AttachDataConsumer() override;
    void DetachDataConsumer() override;
    void ProcessDataChanged(DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const Value& value,
                            DataChangeType dataChangeType) override;

    Value data_object_;
};

}  // namespace binding
