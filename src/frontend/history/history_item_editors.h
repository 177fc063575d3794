// The inline editors of the history and bookmark list items, as the history controller opens and closes
// them. The list items' components implement these; the controller finds them on the item object.
#pragma once

#include "frontend/history/edit_result.h"
#include "frontend/history/history_element.h"

namespace tevrin {

// A bookmark item's editor of label, address and port.
class IBookmarkedElementEditor {
  public:
    virtual ~IBookmarkedElementEditor() = default;
    virtual void StartEditMode() = 0;
    // Closes the editor; the result carries the edited fields (the stored ones when reverted).
    virtual EditResult StopEditMode(bool revert) = 0;
};

// A history item's label editor, opened by its bookmark star.
class IHistoryBookmarkedEditor {
  public:
    virtual ~IHistoryBookmarkedEditor() = default;
    // Fills the editor from the entry and opens it.
    virtual void StartEditMode(const HistoryElement& entry) = 0;
    // Closes the editor; true when the edit is to be applied, with the edited entry in editedElement.
    virtual bool StopEditMode(HistoryElement& editedElement, bool revert) = 0;
};

}  // namespace tevrin
