// A sound that plays one clip: play from the start, stop, and whether it is still playing.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace ui {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
};

class AudioSource : public engine::Behaviour {
  public:
    AudioClip clip;

    // Starts the clip from its beginning; nothing while the source is not active and enabled or has no
    // clip of any length.
    void play();
    void stop();
    bool is_playing() const { return playing_; }
    // Seconds into the clip.
    float time() const { return time_; }
    // How often the clip was started.
    int plays() const { return plays_; }

    void Update() override;
    void OnDisable() override { stop(); }

  private:
    bool playing_ = false;
    float time_ = 0.0f;
    int plays_ = 0;
};

}  // namespace ui
