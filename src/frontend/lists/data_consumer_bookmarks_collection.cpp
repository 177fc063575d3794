/*
 * Hands the history controller the scroll view on this list's parent object, clearing the
 * controller's reference when there is no parent to ask.
 */
#include "frontend/lists/data_consumer_bookmarks_collection.h"

#include "frontend/history/data_controller_history.h"
#include "platform/engine/game_object.h"
#include "platform/ui/scroll_view.h"

namespace tevrin {

void DataConsumerBookmarksCollection::PublishListObject(DataControllerHistory& controller) {
    engine::GameObject* parent = game_object().parent();
    controller.BookmarksScrollRect = parent != nullptr ? parent->get_component<ui::ScrollView>() : nullptr;
}

}  // namespace tevrin
