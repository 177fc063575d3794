// Scene pieces for the consumer tests: sources, a recording controller and a recording consumer.
#pragma once

#include <string>
#include <vector>

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "platform/binding/data_controller_go_base.h"
#include "platform/binding/data_source_go_base.h"
#include "platform/ui/text_label.h"
#include "support/player_fixture.h"

namespace consumer_test {

// Adds nothing to the base; tests need a concrete component they can attach to an object.
class Source : public binding::DataSourceGOBase {};

class Controller : public binding::DataControllerGOBase {
  public:
    // Commands in the order received, as text: command open with data 3 gives open(3), or
    // open(3,params) when a parameter map came with it.
    std::vector<std::string> commands;
    void ProcessCommand(const std::string& command, const binding::Value& data,
                        const binding::ValueMap* params) override {
        commands.push_back(command + "(" + data.to_text() + (params != nullptr ? ",params" : "") + ")");
    }
};

// Registers `keyPaths` at attach and one key path per managed text label (the label's text).
class RecordingConsumer : public tevrin::DataConsumerCustomBase {
  public:
    // Read when the consumer attaches, so fill it before Attach or before the step that
    // self-attaches; later changes wait for the next attach.
    std::vector<std::string> keyPaths;
    std::vector<std::string> events;

    using DataConsumerCustomBase::GetBestDataSourceForKeyPath;
    using DataConsumerCustomBase::KeyPathLookup;
    using DataConsumerCustomBase::SelfAttach;

  protected:
    void AttachDataConsumer() override {
        events.push_back("AttachDataConsumer");
        for (const auto& k : keyPaths) {
            AddKeyPathListener(k);
        }
    }
    void DetachDataConsumer() override { events.push_back("DetachDataConsumer"); }
    // Makes text labels the components the base hands to AddVariableKeyPathsForComponent, which is
    // why the cast there needs no check.
    std::vector<tevrin::ComponentKind> GetComponentTypes() override {
        return {tevrin::ComponentKind::Of<ui::TextLabel>()};
    }
    void AddVariableKeyPathsForComponent(engine::Component& component) override {
        AddKeyPathListener(static_cast<ui::TextLabel&>(component).text());
    }
    void ProcessDataChanged(binding::DataSource&, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType type) override {
        // The full path comes first, then the local one, as in 7.Label Label=home DatumAdded.
        events.push_back(resolvedKeyPath + " " + localKeyPath + "=" + value.to_text() + " " +
                         std::string(binding::to_string(type)));
    }
};

class ConsumerFixture : public test_support::PlayerFixture {
  protected:
    // A source made inactive so its type is set before it is created.
    Source& make_source(const std::string& type, engine::GameObject* on = nullptr) {
        engine::GameObject& object = on != nullptr ? *on : create("source " + type, nullptr, false);
        const bool was_active = object.active_self();
        object.set_active(false);
        auto& source = object.add_component<Source>();
        source.SetDataSourceType(type);
        // A new object always ends up active, while an object passed in returns to the state it
        // had, so an inactive one stays inactive.
        object.set_active(was_active || on == nullptr);
        return source;
    }
    template <class T = RecordingConsumer>
    T& make_consumer(engine::GameObject& object, std::vector<std::string> types) {
        auto& consumer = object.template add_component<T>();
        // On an active object the component is enabled before its types are set. That still works
        // for self-attaching, which waits for the end of the frame.
        consumer.dataSourceTypes = std::move(types);
        return consumer;
    }
    static binding::DataSourceMap map_of(std::initializer_list<binding::DataSource*> sources) {
        binding::DataSourceMap out;
        for (auto* s : sources) {
            // A later source with the same type name replaces the earlier one, and each pointer
            // must be non-null as its type is read here.
            out.insert_or_assign(s->GetDataSourceType(), engine::Ref<binding::DataSource>(s));
        }
        return out;
    }
};

}  // namespace consumer_test
