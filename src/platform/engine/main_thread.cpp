/*
 * Keeps one thread id in an atomic, so that a thread can ask whether it is the stored one; until
 * an id is stored, the check passes on every thread.
 */
#include "platform/engine/main_thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {

namespace {
std::atomic<std::thread::id> main_thread_id{};
}

void set_main_thread() {
    main_thread_id.store(std::this_thread::get_id());
}

bool on_main_thread() {
    const auto id = main_thread_id.load();
    return id == std::thread::id{} || id == std::this_thread::get_id();
}

void assert_main_thread(const char* where) {
    if (!on_main_thread()) {
        std::fprintf(stderr, "%s was called off the main thread\n", where);
        std::abort();
    }
}

}  // namespace engine
