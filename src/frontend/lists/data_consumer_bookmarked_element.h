// The bookmark list item's consumer and inline editor: shows the normal fields, or the editing fields
// while its entry has no address or label, and reports an edit of the label and of the address with an
// optional port as an EditResult. The history store finds the bookmark item that shows an entry through
// these components.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "frontend/history/data_source_history_dictionary.h"
#include "frontend/history/history_element.h"
#include "frontend/history/history_item_editors.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_input_field.h"

namespace tevrin {

class DataSourceHistory;

class DataConsumerBookmarkedElement : public DataConsumerCustomBase, public IBookmarkedElementEditor {
  public:
    // The port an edit takes when no settings store is offered.
    static constexpr std::uint32_t kPortWithoutSettings = 9999;

    // ---- Scene values
    std::string _keyPathForUniqueID = "ID";
    engine::Ref<engine::GameObject> EditingFields;
    engine::Ref<ui::TextInputField> LabelInputField;
    engine::Ref<ui::TextInputField> AddressInputField;
    engine::Ref<ui::PressableButton> ConfirmButton;
    engine::Ref<ui::PressableButton> CancelButton;
    engine::Ref<engine::GameObject> NormalFields;
    engine::Ref<ui::PressableButton> ConnectButton;
    engine::Ref<ui::PressableButton> EditButton;
    engine::Ref<ui::PressableButton> DeleteButton;

    void StartEditMode() override;
    EditResult StopEditMode(bool revert) override;

    // The ID of the entry shown; 0 before one arrived.
    std::uint64_t GetID() const { return _lastStoredData ? _lastStoredData->ID : 0; }

    // The index of the bookmark item (shown or pooled) that shows the entry with this ID, read from its
    // object's name; nothing when none does. The history store asks it when it clears a bookmark flag
    // without an item index.
    static std::optional<int> FindItemIndexShowing(std::uint64_t ID);

  protected:
    void InitializeDataConsumer() override;
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
    // This component itself: the base manages it and registers its key path.
    std::vector<ComponentKind> GetComponentTypes() override {
        return {ComponentKind::Of<DataConsumerBookmarkedElement>()};
    }
    bool IsConsumerOfOwnClass(const engine::Component& component) const override {
        return IsOfClass<DataConsumerBookmarkedElement>(component);
    }

  private:
    // (address, port) and whether a readable port followed the address or host name. Without one the
    // address is the whole text: a host name or address as typed, or a text whose port does not read,
    // which the controller's validation refuses.
    static bool ParseAddressAndPort(const std::string& text, std::pair<std::string, std::uint32_t>& ip);
    static std::uint32_t DefaultPort();

    HistoryEntry _lastStoredData;
    engine::Ref<DataSourceHistory> _historyDataSource;
    std::string _currentKeyPath;
};

}  // namespace tevrin
