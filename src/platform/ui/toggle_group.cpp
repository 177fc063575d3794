/*
 * Keeps the entries' toggle states in step with current_index_. Entry events come back through the
 * connections made in listen; a user's choice goes to show and then to toggle_selected. While the
 * group itself sets entries, applying_ makes the handlers ignore the events this may cause.
 */
#include "platform/ui/toggle_group.h"

namespace ui {

void ToggleGroup::Awake() {
    listen();
}

void ToggleGroup::set_entries(std::vector<engine::Ref<PressableButton>> toggles) {
    entries = std::move(toggles);
    // Forgets the old index, so listen can take the first new entry that is already on.
    current_index_ = -1;
    listen();
}

PressableButton* ToggleGroup::entry(int index) const {
    if (index < 0 || index >= entry_count()) {
        return nullptr;
    }
    return entries[static_cast<std::size_t>(index)].get();
}

void ToggleGroup::listen() {
    connections_.clear();
    for (int i = 0; i < entry_count(); ++i) {
        PressableButton* toggle = entry(i);
        if (toggle == nullptr) {
            continue;
        }
        toggle->toggle_mode = true;
        if (toggle->is_toggled() && current_index_ < 0) {
            current_index_ = i;
        }
        // The handlers capture the position, so a changed list needs listen to run again.
        connections_.push_back(toggle->toggled.connect([this, i] { on_entry_toggled(i); }));
        connections_.push_back(toggle->untoggled.connect([this, i] { on_entry_untoggled(i); }));
    }
}

void ToggleGroup::show(int index) {
    applying_ = true;
    for (int i = 0; i < entry_count(); ++i) {
        if (PressableButton* toggle = entry(i)) {
            toggle->force_set_toggled(i == index);
        }
    }
    applying_ = false;
    current_index_ = index;
}

void ToggleGroup::force_select(int index) {
    // Without this check show would turn every entry off and keep an index that has no entry.
    if (entry(index) == nullptr) {
        return;
    }
    show(index);
}

void ToggleGroup::on_entry_toggled(int index) {
    if (applying_) {
        return;
    }
    // Runs before the event, so listeners already see the new current_index().
    show(index);
    toggle_selected.invoke(index);
}

void ToggleGroup::on_entry_untoggled(int index) {
    // The entry that is on stays on: one entry is always chosen.
    if (applying_ || index != current_index_) {
        return;
    }
    applying_ = true;
    if (PressableButton* toggle = entry(index)) {
        toggle->force_set_toggled(true);
    }
    applying_ = false;
}

}  // namespace ui
