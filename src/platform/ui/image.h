// Pictures and the image element that shows one.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace ui {

// A picture (a sprite): what an image shows. Shared by the values that publish it.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
};

class Image : public engine::Behaviour {
  public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

    engine::Color color = engine::Color::white();

  private:
    std::shared_ptr<const Sprite> sprite_;
};

}  // namespace ui
