// The framework's text consumer: every text element it manages is a template whose "{{ variable }}"
// placeholders are bound to key paths; the texts are rewritten at the end of a change set (at once for a
// change outside one).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/binding/data_consumer_go_base.h"
#include "platform/ui/text_label.h"

namespace binding {

// The variable names of a template, in order of first appearance, each once ("{{ a }} {{b}}" -> a, b).
std::vector<std::string> find_template_variables(std::string_view text);
// The template with each placeholder replaced by the variable's value (empty when it has none).
std::string fill_template(std::string_view text, const std::map<std::string, std::string>& values);

class DataConsumerText : public DataConsumerGOBase {
  public:
    // What the consumer keeps for one text element: its template and how key paths map to variables.
    struct TextComponentInfo {
        engine::Ref<ui::TextLabel> label;
        std::string template_text;
        std::vector<std::string> variables;
        std::map<std::string, std::string> resolved_to_variable;
        std::map<std::string, std::string> values;  // variable -> text
        bool dirty = false;

        void add_key_path(const std::string& resolvedKeyPath, const std::string& variable) {
            resolved_to_variable[resolvedKeyPath] = variable;
        }
    };

    void DataChangeSetBegin(DataSource& dataSource) override;
    void DataChangeSetEnd(DataSource& dataSource) override;

    // Null when the component is not a text element this consumer manages.
    TextComponentInfo* GetTextComponentInfo(const engine::Component& component);

  protected:
    // Text elements on this object and its children (inactive ones included), except those under a
    // nested text consumer. Each keeps the template it had when first found.
    std::vector<engine::Component*> FindComponentsToManage() override;
    // Each variable resolves under the prefix with the best source.
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    void DetachDataConsumer() override;
    // Stores the value as the variable's text; rewrites at once outside a change set.
    void ProcessDataChanged(DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const Value& value,
                            DataChangeType dataChangeType) override;
    // Rewrites the texts whose variables changed (the end-of-change-set step).
    void ApplyTextChanges();

  private:
    void collect(engine::GameObject& object, std::vector<engine::Component*>& out, bool root);

    std::vector<std::unique_ptr<TextComponentInfo>> infos_;
    int change_set_depth_ = 0;
};

}  // namespace binding
