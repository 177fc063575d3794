// The page controls under a server list: its placer shows one page of entries at a time, and these
// buttons turn the pages. They show only while the list has more than one page; a new page starts at
// its top.
#pragma once

#include "frontend/data_binding/data_collection_custom_item_placer.h"
#include "platform/engine/component.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/scroll_view.h"

namespace app {

class ListPager final : public engine::MonoBehaviour {
  public:
    void wire(tevrin::DataCollectionCustomItemPlacer& placer, ui::ScrollView& scroll,
              ui::PressableButton& previous, ui::PressableButton& next);
    void LateUpdate() override;

  private:
    void turn(int pages);

    engine::Ref<tevrin::DataCollectionCustomItemPlacer> placer_;
    engine::Ref<ui::ScrollView> scroll_;
    engine::Ref<ui::PressableButton> previous_;
    engine::Ref<ui::PressableButton> next_;
    int shown_page_ = 0;
};

}  // namespace app
