// The command dispatcher of a history or bookmark list item: learns which entry the item shows and turns
// the item's button presses (ActionType numbers) into commands for the history controller.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "frontend/data_binding/data_consumer_command_dispatcher_base.h"
#include "frontend/history/action_type.h"
#include "platform/ui/scroll_view.h"

namespace tevrin {

// The item's source has no history controller to send its commands to.
class HistoryControllerMissing : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DataConsumerHistoryCommandDispatcher : public DataConsumerCommandDispatcherBase {
  public:
    static constexpr const char* kLogTag = "[DataConsumerHistoryCommandDispatcher]: ";

    // Scene value: the scroll view the controller scrolls after adding a bookmark.
    engine::Ref<ui::ScrollView> _scrollRect;

    // Bound to the item's buttons; the argument is an ActionType number.
    void ButtonClicked(int actionTypeAsInt);
    // "Yes" unbookmarks the item's entry, "No" only logs.
    void ShowConfirmationDialog(const std::string& header, const std::string& message);

    // The ID of the entry the item shows, as last received.
    std::uint64_t ID() const { return _id; }

  protected:
    // Listens to the reference key path and hands the history controller this item's scroll view;
    // throws HistoryControllerMissing (after logging) when the source has no history controller.
    void AttachDataConsumer() override;
    // The entry's ID arrives at the reference key path; the entry becomes the data object.
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
    bool IsConsumerOfOwnClass(const engine::Component& component) const override {
        return IsOfClass<DataConsumerHistoryCommandDispatcher>(component);
    }

  private:
    // Sends the command with {entry ID: this item's object}.
    void SendCommandWithOptionalParams(ActionType actionType);

    std::uint64_t _id = 0;
};

}  // namespace tevrin
