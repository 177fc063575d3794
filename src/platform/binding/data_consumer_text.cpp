/*
 * Turns the text of labels into templates and fills them from data-source values. Attaching
 * collects the labels, parses each template once and listens at the key path of each variable. A
 * change then stores its text in every label entry bound to that path and marks the entry dirty.
 * The marked labels are rewritten when no change set is open, so several changes in one set cost
 * one rewrite per label. The entries outlive a detach, while their key paths and values do not.
 */
#include "platform/binding/data_consumer_text.h"
#include "platform/text/words.h"

#include <algorithm>

namespace binding {

namespace {

constexpr std::string_view kOpen = "{{";
constexpr std::string_view kClose = "}}";

// Calls `on_text(piece)` for literal text and `on_variable(name)` for each placeholder.
template <class OnText, class OnVariable>
void scan_template(std::string_view text, OnText on_text, OnVariable on_variable) {
    // For "Hi {{ name }}!" the opening is found at 3 and the closing at 11: "Hi " goes out as
    // text, the six characters from 5 are trimmed to "name", and the scan goes on at 13 with "!".
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find(kOpen, at);
        // A missing opening makes this npos too, so one test covers both cases: with no complete
        // placeholder left, the rest is literal text, an unclosed "{{" included.
        const auto close = open == std::string_view::npos ? open : text.find(kClose, open + kOpen.size());
        if (close == std::string_view::npos) {
            on_text(text.substr(at));
            return;
        }
        on_text(text.substr(at, open - at));
        on_variable(text::trim(text.substr(open + kOpen.size(), close - open - kOpen.size())));
        at = close + kClose.size();
    }
}

}  // namespace

std::vector<std::string> find_template_variables(std::string_view text) {
    std::vector<std::string> out;
    scan_template(
        text, [](std::string_view) {},
        [&](std::string_view name) {
            // An empty placeholder names no variable, and a repeated name is kept at its first
            // place only.
            if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) {
                out.emplace_back(name);
            }
        });
    return out;
}

std::string fill_template(std::string_view text, const std::map<std::string, std::string>& values) {
    std::string out;
    scan_template(
        text, [&](std::string_view piece) { out.append(piece); },
        [&](std::string_view name) {
            // A name without a value adds nothing, so "{{ a }}/{{ b }}" with only a = 1 becomes
            // "1/".
            if (auto it = values.find(std::string(name)); it != values.end()) {
                out.append(it->second);
            }
        });
    return out;
}

void DataConsumerText::DataChangeSetBegin(DataSource& /*dataSource*/) {
    // Counts open sets over all attached sources: with two sources in a set at once the depth is
    // 2, and the texts wait for the second end.
    ++change_set_depth_;
}

void DataConsumerText::DataChangeSetEnd(DataSource& /*dataSource*/) {
    // A detach inside an open set zeroes the depth, yet the source still sends its end; the test
    // keeps the depth from going negative.
    if (change_set_depth_ > 0) {
        --change_set_depth_;
    }
    if (change_set_depth_ == 0) {
        ApplyTextChanges();
    }
}

DataConsumerText::TextComponentInfo* DataConsumerText::GetTextComponentInfo(
    const engine::Component& component) {
    for (const auto& info : infos_) {
        if (info->label.get() == &component) {
            return info.get();
        }
    }
    return nullptr;
}

void DataConsumerText::collect(engine::GameObject& object, std::vector<engine::Component*>& out, bool root) {
    // The starting object is exempt because it holds this very consumer and would otherwise stop
    // the search at once.
    if (!root && object.get_component<DataConsumerText>() != nullptr) {
        return;  // a nested text consumer owns its subtree
    }
    for (ui::TextLabel* label : object.get_components<ui::TextLabel>()) {
        out.push_back(label);
    }
    for (engine::GameObject* child : object.children()) {
        collect(*child, out, false);
    }
}

std::vector<engine::Component*> DataConsumerText::FindComponentsToManage() {
    std::vector<engine::Component*> out;
    collect(game_object(), out, true);
    // Entries of destroyed labels go first; the others stay, as they hold the original templates.
    std::erase_if(infos_, [](const auto& info) { return !info->label; });
    for (engine::Component* component : out) {
        // A label already known is not read again: after a rewrite its text has values where the
        // placeholders were, and parsing that would lose the variables.
        if (GetTextComponentInfo(*component) == nullptr) {
            auto* label = static_cast<ui::TextLabel*>(component);
            auto info = std::make_unique<TextComponentInfo>();
            info->label = label;
            info->template_text = label->text();
            info->variables = find_template_variables(label->text());
            infos_.push_back(std::move(info));
        }
    }
    return out;
}

void DataConsumerText::AddVariableKeyPathsForComponent(engine::Component& component) {
    TextComponentInfo* info = GetTextComponentInfo(component);
    DataSource* source = GetBestDataSource(first_data_source_type());
    if (info == nullptr || source == nullptr) {
        return;
    }
    for (const auto& variable : info->variables) {
        const std::string resolved = source->ResolveKeyPath(GetResolvedKeyPathPrefix(), variable);
        // Notifications carry the resolved path, so this mapping is what leads ProcessDataChanged
        // back to the variable.
        info->add_key_path(resolved, variable);
        RegisterKeyPathListener(*source, resolved, variable);
    }
}

void DataConsumerText::DetachDataConsumer() {
    // Template and variables survive for the next attach, which may use another prefix. The label
    // itself keeps the text it last showed until a new value arrives.
    for (const auto& info : infos_) {
        info->resolved_to_variable.clear();
        info->values.clear();
        info->dirty = false;
    }
    change_set_depth_ = 0;
}

void DataConsumerText::ProcessDataChanged(DataSource& /*dataSource*/, const std::string& resolvedKeyPath,
                                          const std::string& /*localKeyPath*/, const Value& value,
                                          DataChangeType /*dataChangeType*/) {
    // Several labels may use the same path, so the search does not stop at the first match.
    for (const auto& info : infos_) {
        if (auto it = info->resolved_to_variable.find(resolvedKeyPath);
            it != info->resolved_to_variable.end()) {
            info->values[it->second] = value.to_text();
            info->dirty = true;
        }
    }
    if (change_set_depth_ == 0) {
        ApplyTextChanges();
    }
}

void DataConsumerText::ApplyTextChanges() {
    for (const auto& info : infos_) {
        if (info->dirty) {
            // Cleared before the label is written, so a change arriving during the write can mark
            // the entry again.
            info->dirty = false;
            if (ui::TextLabel* label = info->label.get()) {
                label->set_text(fill_template(info->template_text, info->values));
            }
        }
    }
}

}  // namespace binding
