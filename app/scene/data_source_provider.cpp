// The data-binding framework's global provider: the stores offer themselves through it when they are
// created, and the menu's consumers find them there.
#include "platform/binding/data_source_provider.h"
#include "scene/menu_scene.h"

namespace app {

binding::GlobalDataSourceProvider& add_data_source_provider(engine::Player& player) {
    return player.create_object("Data Sources").add_component<binding::GlobalDataSourceProvider>();
}

}  // namespace app
