// A group of toggles of which exactly one is on: a click on an entry selects it and turns the others
// off; clicking the entry that is on leaves it on and reports nothing. Code selects an entry by force,
// without the event, so that showing a stored value never sends it back as a new choice.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/ui/pressable_button.h"

namespace ui {

class ToggleGroup : public engine::MonoBehaviour {
  public:
    // The entries in order: an entry's position is its index. Set before the group is created (Awake
    // puts the entries into toggle mode and listens to them); set_entries does the same later.
    std::vector<engine::Ref<PressableButton>> entries;
    void set_entries(std::vector<engine::Ref<PressableButton>> toggles);

    int entry_count() const { return static_cast<int>(entries.size()); }
    PressableButton* entry(int index) const;
    // The entry that is on; -1 before any is selected.
    int current_index() const { return current_index_; }

    // Turns the entry on and every other off, without toggle_selected; an index without an entry
    // changes nothing.
    void force_select(int index);

    // A user's choice: the index of the entry clicked.
    engine::Event<int> toggle_selected;

    void Awake() override;

  private:
    void listen();
    void on_entry_toggled(int index);
    void on_entry_untoggled(int index);
    void show(int index);

    int current_index_ = -1;
    bool applying_ = false;
    std::vector<engine::Connection> connections_;
};

}  // namespace ui
