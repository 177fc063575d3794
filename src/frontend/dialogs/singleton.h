// One scene-wide instance of a component type, found or created on first use.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"

namespace tevrin {

// The full name of a type as the log shows it ("tevrin::DialogHandler").
template <class T>
std::string FullTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
}

template <class T>
class Singleton : public engine::MonoBehaviour {
  public:
    // The instance in use; created (on a new object named after T with " (Singleton)") when the scene
    // holds none. After an instance was destroyed or the application quit: a warning and null.
    static T* Instance() {
        reset_for_new_player();
        if (m_ShuttingDown) {
            engine::Log::warning("[Singleton] Instance '" + FullTypeName<T>() +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard lock(m_Lock);
        if (!m_Instance) {
            m_Instance = engine::find_object_of_type<T>();
            if (!m_Instance) {
                auto& object = engine::Player::current().create_object(FullTypeName<T>() + " (Singleton)");
                m_Instance = &object.template add_component<T>();
                // The engine keeps one scene for the whole run, so the object survives scene loads as is.
            }
        }
        return m_Instance.get();
    }

    void OnDestroy() override { SetShuttingDown(); }
    void OnApplicationQuit() override { SetShuttingDown(); }

  protected:
    Singleton() = default;

  private:
    static void SetShuttingDown() {
        reset_for_new_player();
        m_ShuttingDown = true;
    }

    // The statics belong to one run of the player: a new player (a restart in tests) starts afresh.
    static void reset_for_new_player() {
        std::lock_guard lock(m_Lock);
        engine::Player* player = engine::Player::current_or_null();
        const auto queue = player != nullptr ? player->main_thread_queue() : nullptr;
        if (m_Player.lock() != queue) {
            m_Player = queue;
            m_ShuttingDown = false;
            m_Instance.reset();
        }
    }

    static inline bool m_ShuttingDown = false;
    static inline std::recursive_mutex m_Lock;  // a T whose creation reads Instance does not deadlock
    static inline engine::Ref<T> m_Instance;
    static inline std::weak_ptr<engine::MainThreadQueue> m_Player;
};

}  // namespace tevrin
