// A modal dialog: header, body, up to three buttons (positive, negative, neutral), a dismissed event.
// Dialogs come from a DialogPool, which reuses them after they are dismissed. Each button is a pressable
// button on a child object named "Positive", "Negative" or "Neutral" (a template may bring its own);
// only the buttons that were set are active, and pointers press them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/ui/pressable_button.h"

namespace ui {

class Dialog;

enum class DialogButtonType { Positive = 0, Negative = 1, Neutral = 2 };
const char* to_string(DialogButtonType type);  // "Positive", "Negative", "Neutral"

struct DialogButtonEventArgs {
    DialogButtonType ButtonType;
    std::string ButtonText;
    Dialog* dialog;
};

struct DialogDismissedEventArgs {
    Dialog* dialog;
    // The button that dismissed the dialog; none when it was dismissed from code.
    std::optional<DialogButtonType> button;
};

class Dialog : public engine::MonoBehaviour {
  public:
    using ButtonAction = std::function<void(const DialogButtonEventArgs&)>;

    Dialog& set_header(std::string text);
    Dialog& set_body(std::string text);
    Dialog& set_positive(std::string label, ButtonAction action = {});
    Dialog& set_negative(std::string label, ButtonAction action = {});
    Dialog& set_neutral(std::string label, ButtonAction action = {});

    const std::string& header() const { return header_; }
    const std::string& body() const { return body_; }
    // The label of a button that was set, or nullopt.
    std::optional<std::string> button_label(DialogButtonType type) const;

    // Shows the dialog (activates its object).
    Dialog& show();
    bool is_shown() const { return shown_; }
    // Hides the dialog and raises OnDismissed; nothing when it is not shown.
    void dismiss();

    engine::Event<const DialogDismissedEventArgs&> OnDismissed;
    engine::Event<Dialog&> shown;

    // Back to a blank dialog (the pool does this before handing it out again).
    void reset();

    // The button object of a type (made on first show when the template has none).
    PressableButton* button(DialogButtonType type) const { return button_objects_[index(type)].get(); }

  private:
    static std::size_t index(DialogButtonType type) { return static_cast<std::size_t>(type); }
    // A click on one of its buttons: the button's action runs, then the dialog is dismissed.
    bool press(DialogButtonType type);
    void ensure_buttons();
    void show_set_buttons();

    struct Button {
        std::optional<std::string> label;
        ButtonAction action;
    };
    void finish(std::optional<DialogButtonType> button);

    std::string header_;
    std::string body_;
    std::array<Button, 3> buttons_;
    std::array<engine::Ref<PressableButton>, 3> button_objects_;
    bool shown_ = false;
    unsigned generation_ = 0;  // counts hand-outs, so a press never dismisses the dialog's next use
};

}  // namespace ui
