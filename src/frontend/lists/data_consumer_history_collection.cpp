/*
 * Hands the history controller the layout rectangle on this list's parent object, clearing the
 * controller's reference when there is no parent to ask.
 */
#include "frontend/lists/data_consumer_history_collection.h"

#include "frontend/history/data_controller_history.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace tevrin {

void DataConsumerHistoryCollection::PublishListObject(DataControllerHistory& controller) {
    engine::GameObject* parent = game_object().parent();
    controller.HistoryContent = parent != nullptr ? parent->get_component<ui::RectTransform>() : nullptr;
}

}  // namespace tevrin
