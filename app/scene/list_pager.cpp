/*
 * Turns the placer's pages on a button press, and late in each frame brings the scroll position
 * and the buttons in line with the placer's current page. The page number is read back from the
 * placer, so a page change made elsewhere is picked up the same way as a press.
 */
#include "scene/list_pager.h"

#include "platform/engine/game_object.h"

namespace app {

void ListPager::wire(tevrin::DataCollectionCustomItemPlacer& placer, ui::ScrollView& scroll,
                     ui::PressableButton& previous, ui::PressableButton& next) {
    placer_ = &placer;
    scroll_ = &scroll;
    previous_ = &previous;
    next_ = &next;
    own(previous.clicked.connect([this] { turn(-1); }));
    own(next.clicked.connect([this] { turn(1); }));
}

void ListPager::turn(int pages) {
    if (auto* placer = placer_.get()) {
        placer->SetVisiblePage(placer->GetVisiblePage() + pages);
    }
}

void ListPager::LateUpdate() {
    auto* placer = placer_.get();
    if (placer == nullptr) {
        return;
    }
    const int page = placer->GetVisiblePage();
    const int pages = placer->GetPageCount();
    // The remembered page starts at 0, so a list that opens on page 0 keeps its scroll position.
    if (page != shown_page_) {
        shown_page_ = page;
        // Before the frame's end, where a scroll to the bottom of the list (a new bookmark) comes last.
        if (auto* scroll = scroll_.get()) {
            scroll->set_vertical_normalized_position(1.0f);
        }
    }
    for (auto* button : {previous_.get(), next_.get()}) {
        if (button != nullptr && button->game_object().active_self() != (pages > 1)) {
            button->game_object().set_active(pages > 1);
        }
    }
    if (auto* previous = previous_.get()) {
        previous->set_enabled(page > 0);
    }
    // With 3 pages, page 2 is the last: 2 + 1 < 3 fails and the button is disabled.
    if (auto* next = next_.get()) {
        next->set_enabled(page + 1 < pages);
    }
}

}  // namespace app
