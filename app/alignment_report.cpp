#include "alignment_report.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>

#include "frontend/alignment/anchor_id_util.h"
#include "platform/engine/application.h"
#include "platform/engine/math_text.h"
#include "platform/engine/preferences.h"
#include "platform/text/escape.h"

namespace app {

namespace {

using Status = tevrin::AlignmentManager::Status;

// The status by its own name, indexed by its value.
constexpr const char* kStatusNames[] = {"NotSet", "Placing", "Placed", "Anchored"};

const char* status_name(Status status) {
    const auto index = static_cast<std::size_t>(status);
    return index < std::size(kStatusNames) ? kStatusNames[index] : "unknown";
}

// Degrees right of +z, as "look" takes them: from -180 to 180, left of ahead below zero.
long yaw_of(engine::Quaternion rotation) {
    const float heading = engine::heading(rotation);
    return std::lround(heading > 180.0f ? heading - 360.0f : heading);
}

// The plane objects the scan built, and which of them (by index) the placing ray is on, where.
void print_planes(const MenuScene& scene, std::ostream& out) {
    const engine::GameObject* parent = scene.alignment.manager->FloorParent();
    if (parent == nullptr) {
        out << "  floor planes: none\n";
        return;
    }
    const auto planes = parent->children();
    out << "  floor planes: " << planes.size() << (parent->active_self() ? ", shown" : ", hidden");
    const tevrin::ObjectPlacer& placer = *scene.alignment.placer;
    const auto floor = placer.ChosenFloorHit();
    const auto plane = floor ? std::ranges::find(planes, floor->game_object.get()) : planes.end();
    if (plane != planes.end()) {
        const bool right = placer._handForPlacement == xr::XRNode::RightHand;
        out << fmt::format("; under the {} hand's ray: plane {} at {}", right ? "right" : "left",
                           plane - planes.begin(), engine::to_text(floor->point));
    }
    out << "\n";
}

}  // namespace

void print_alignment(const MenuScene& scene, std::ostream& out) {
    const tevrin::AlignmentManager& manager = *scene.alignment.manager;
    const Status status = manager.AlignmentStatus();
    out << "Alignment: " << status_name(status);
    const engine::GameObject* marker = manager._originMarker.get();
    if ((status == Status::Placing || status == Status::Placed) && marker != nullptr) {
        out << "; marker at " << engine::to_text(marker->transform().position());
    }
    out << "\n";
    print_planes(scene, out);
    if (manager.IsAnchored()) {
        out << "  origin: " << engine::to_text(manager.OriginPosition) << ", yaw "
            << yaw_of(manager.OriginRotation) << "°\n";
    } else {
        out << "  origin: none\n";
    }
    // Read as the reload reads it, without its log lines.
    const std::string saved =
        engine::Application::preferences().get_string(tevrin::AnchorIdUtil::_prefsKey, "");
    out << "  saved anchor: " << (saved.empty() ? "none" : text::quoted(saved)) << "\n";
}

}  // namespace app
