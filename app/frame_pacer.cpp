/*
 * Advances the player one step per frame and, in real time, sleeps until a deadline that moves on
 * by the clock's fixed step. The longer runs all go through frame, so they share the one deadline
 * in next_, and their loops stop when the player asks to quit. Whether the scene still moves is
 * judged by comparing a hash of it before and after each frame.
 */
#include "frame_pacer.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/text_label.h"

namespace app {

namespace {

void mix(std::size_t& hash, std::size_t value) {
    // The shifted terms make the result depend on order, so the same values mixed in another
    // order, such as x and y swapped, give a different hash in practice.
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

void mix(std::size_t& hash, const std::string& text) {
    mix(hash, std::hash<std::string>{}(text));
}

void mix(std::size_t& hash, float value) {
    std::uint32_t bits = 0;
    // The bits are hashed rather than a rounded number, so the smallest change in a float counts
    // as movement.
    std::memcpy(&bits, &value, sizeof bits);
    mix(hash, static_cast<std::size_t>(bits));
}

// The scene as a command meets it: the objects that are up, with their placement and size, and what their
// labels and fields show (the keyboard's preview follows its field a frame later).
std::size_t scene_layout(const engine::Player& player) {
    std::size_t hash = 0;
    for (const engine::GameObject* object : player.objects()) {
        if (!object->active_in_hierarchy()) {
            continue;
        }
        // The id goes in first, so an object that comes up or goes down changes the hash even when
        // nothing else moves.
        mix(hash, static_cast<std::size_t>(object->instance_id()));
        const engine::Transform& transform = object->transform();
        const engine::Vector3 position = transform.local_position();
        const engine::Quaternion rotation = transform.local_rotation();
        const engine::Vector3 scale = transform.local_scale();
        for (const float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z,
                                  rotation.w, scale.x, scale.y, scale.z}) {
            mix(hash, value);
        }
        if (const auto* rect = object->get_component<ui::RectTransform>()) {
            for (const float value :
                 {rect->size().x, rect->size().y, rect->anchored_position().x, rect->anchored_position().y}) {
                mix(hash, value);
            }
        }
        if (const auto* label = object->get_component<ui::TextLabel>()) {
            mix(hash, label->text());
        }
        if (const auto* field = object->get_component<ui::TextInputField>()) {
            mix(hash, field->shown_text());
        }
    }
    return hash;
}

}  // namespace

FramePacer::FramePacer(engine::Player& player) : player_(player), next_(std::chrono::steady_clock::now()) {}

bool FramePacer::real_time() const {
    return player_.clock().mode == engine::FrameClock::Mode::RealTime;
}

void FramePacer::frame() {
    player_.step();
    if (!real_time()) {
        return;
    }
    // The step is added to the last deadline, not to the present time, so late wake-ups do not add
    // up: with a step of 20 ms, waking 1 ms late leaves 19 ms for the next frame.
    next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(player_.clock().fixed_delta));
    const auto now = std::chrono::steady_clock::now();
    if (next_ > now) {
        std::this_thread::sleep_until(next_);
    } else {
        next_ = now;  // a slow frame does not make the following ones rush
    }
}

void FramePacer::settle() {
    std::size_t before = scene_layout(player_);
    int unchanged = 0;
    for (int frames = 0; frames < kMostSettleFrames && !player_.quit_requested(); ++frames) {
        frame();
        const std::size_t after = scene_layout(player_);
        // Counts equal neighbours in a row: the hashes A, B, B, B return after the third frame,
        // and a change sets the count back to 0.
        unchanged = after == before ? unchanged + 1 : 0;
        if (unchanged == kUnchangedFrames) {
            return;
        }
        before = after;
    }
}

void FramePacer::run_for(double seconds) {
    run_until(seconds, [] { return false; });
}

bool FramePacer::run_until(double seconds, const std::function<bool()>& done) {
    if (real_time()) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(seconds));
        while (!player_.quit_requested() && std::chrono::steady_clock::now() < end) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }
    // Rounds up to whole frames, less a hair for rounding in the division: 3.0000000000000004
    // still gives 3 frames, while 3.2 gives 4.
    const auto frames = static_cast<long long>(std::ceil(seconds / player_.clock().fixed_delta - 1e-9));
    for (long long i = 0; i < frames && !player_.quit_requested(); ++i) {
        if (done()) {
            return true;
        }
        frame();
    }
    // Asked once more, as the last frame may have made it hold.
    return done();
}

}  // namespace app
