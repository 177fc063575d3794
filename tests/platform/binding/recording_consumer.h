// A consumer that records what sources tell it, as lines such as "begin", "a.b=1 DatumModified", "end".
#pragma once

#include <string>
#include <vector>

#include "platform/binding/data_source.h"

namespace binding_test {

class RecordingConsumer : public binding::DataConsumer {
  public:
    // Grows in the order of the calls and is never cleared by this class.
    std::vector<std::string> events;
    // Not owned: points to the source of the latest change notification, so it is valid only while
    // that source lives. Attach and Detach leave it as it is.
    binding::DataSource* last_source = nullptr;

    void Attach(const binding::DataSourceMap&, binding::DataController*,
                const std::optional<std::string>&) override {
        // Nothing of the arguments is kept; the flag is all that IsAttached reports.
        attached = true;
    }
    void Detach() override { attached = false; }
    bool IsAttached() const override { return attached; }
    void DataChangeSetBegin(binding::DataSource& source) override {
        last_source = &source;
        events.push_back("begin");
    }
    void DataChangeSetEnd(binding::DataSource& source) override {
        last_source = &source;
        events.push_back("end");
    }
    void NotifyDataChanged(binding::DataSource& source, const std::string& keyPath,
                           const binding::Value& value, binding::DataChangeType type) override {
        last_source = &source;
        // The value goes in as its text form, so an empty value leaves nothing between "=" and the
        // blank.
        events.push_back(keyPath + "=" + value.to_text() + " " + std::string(binding::to_string(type)));
    }

    bool attached = false;
};

}  // namespace binding_test
