#include "platform/ui/audio_source.h"

#include "platform/engine/time.h"

namespace ui {

void AudioSource::play() {
    if (!is_active_and_enabled() || clip.length <= 0.0f) {
        return;
    }
    playing_ = true;
    time_ = 0.0f;
    ++plays_;
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::Update() {
    if (!playing_) {
        return;
    }
    time_ += engine::Time::delta_time();
    if (time_ >= clip.length) {
        stop();
    }
}

}  // namespace ui
