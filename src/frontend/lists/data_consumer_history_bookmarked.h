// The history list item's bookmark star: shows the star picture and the caption that match the entry's
// bookmark flag, and offers a label editor (opened by the star) that checks what was typed, reporting a
// bad address or label in a warning dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/data_binding/data_consumer_custom_base.h"
#include "frontend/history/history_element.h"
#include "frontend/history/history_item_editors.h"
#include "platform/ui/image.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/text_input_field.h"

namespace tevrin {

class DataSourceHistory;

class DataConsumerHistoryBookmarked : public DataConsumerCustomBase, public IHistoryBookmarkedEditor {
  public:
    static constexpr const char* kInvalidAddressHeader = "Invalid IP Adress";
    static constexpr const char* kInvalidAddressBody =
        "You have entered an invalid IP Address. Please enter a valid adress !";
    static constexpr const char* kInvalidLabelHeader = "Invalid Label";
    static constexpr const char* kInvalidLabelBody =
        "You have entered an invalid label for the bookmark. Please enter a valid label !";
    static constexpr const char* kDuplicateLabelHeader = "Duplicate Label";
    static constexpr const char* kDuplicateLabelBody =
        "You have entered an already existing label for the bookmark. Please enter a different label !";

    // ---- Scene values
    std::string _keyPath = "IsBookmarked";
    engine::Ref<ui::Image> bookmarkImage;
    engine::Ref<engine::GameObject> bookmarkedText;
    engine::Ref<engine::GameObject> nonBookmarkedText;
    std::shared_ptr<const ui::Sprite> _bookmarkedImage;
    std::shared_ptr<const ui::Sprite> _notBookmarkedImage;
    engine::Ref<engine::GameObject> EditingFields;
    engine::Ref<ui::TextInputField> LabelInputField;
    engine::Ref<ui::TextInputField> AddressInputField;
    engine::Ref<ui::PressableButton> ConfirmButton;
    engine::Ref<ui::PressableButton> CancelButton;
    engine::Ref<engine::GameObject> NormalFields;

    void StartEditMode(const HistoryElement& entry) override;
    bool StopEditMode(HistoryElement& editedElement, bool revert) override;

    // One neutral "OK" button, which only logs.
    void ShowWarningDialog(const std::string& header, const std::string& message);
    // "Revert" and "Confirm" both show the star as not bookmarked.
    void ShowConfirmationDialog(const std::string& header, const std::string& message);

  protected:
    void AddVariableKeyPathsForComponent(engine::Component& component) override;
    void ProcessDataChanged(binding::DataSource& dataSource, const std::string& resolvedKeyPath,
                            const std::string& localKeyPath, const binding::Value& value,
                            binding::DataChangeType dataChangeType) override;
    // The UI images: the base registers the key path for each one it manages.
    std::vector<ComponentKind> GetComponentTypes() override { return {ComponentKind::Of<ui::Image>()}; }
    bool IsConsumerOfOwnClass(const engine::Component& component) const override {
        return IsOfClass<DataConsumerHistoryBookmarked>(component);
    }

  private:
    void ChangeIconAndText(bool isBookmarked);
    // (address, port) and whether a readable port followed the first colon. Without a colon the address
    // is the text when it is an IP address, else empty; after a colon, a port that does not read leaves the
    // whole text, which is no address.
    static bool ParseAddressAndPort(const std::string& text,
                                    std::pair<std::string, std::uint32_t>& ipAddress);

    engine::Ref<DataSourceHistory> _historyDataSource;
    HistoryElement _lastStoredData;
};

}  // namespace tevrin
