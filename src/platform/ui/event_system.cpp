#include "platform/ui/event_system.h"

namespace ui {

namespace {
EventSystem* g_current = nullptr;
}

EventSystem::~EventSystem() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

EventSystem* EventSystem::current() {
    return g_current;
}

void EventSystem::Awake() {
    g_current = this;
}

void EventSystem::OnDestroy() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

}  // namespace ui
