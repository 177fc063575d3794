/*
 * Start, Expand, Minimize and Toggled all end in ShowForm, which applies one form to both panels
 * and the icon and then records it, so the next Toggled picks the opposite form.
 */
#include "frontend/widgets/expandable_panel.h"

namespace tevrin {

void ExpandablePanel::Start() {
    if (StartMinimized) {
        Minimize();
    } else {
        Expand();
    }
}

void ExpandablePanel::Minimize() {
    ShowForm(false);
}

void ExpandablePanel::Expand() {
    ShowForm(true);
}

void ExpandablePanel::Toggled() {
    if (_isExpanded) {
        Minimize();
    } else {
        Expand();
    }
}

void ExpandablePanel::ShowForm(bool expanded) {
    if (_expandedPanel) {
        _expandedPanel->set_active(expanded);
    }
    // Each panel is optional and checked on its own, so a scene with only one still switches.
    if (_minimizedPanel) {
        _minimizedPanel->set_active(!expanded);
    }
    if (IsToggle && ButtonIcon) {
        ButtonIcon->set_sprite(expanded ? _minimizeIcon : _expandIcon);
    }
    _isExpanded = expanded;
}

}  // namespace tevrin
