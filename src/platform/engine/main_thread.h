// Which thread runs the frame loop, and a check that scene and binding entry points are called on it.
#pragma once

namespace engine {

// The thread that created the current player (the frame loop's thread).
void set_main_thread();
bool on_main_thread();
// Aborts with a message naming `where` when called off the main thread while a player exists.
void assert_main_thread(const char* where);

}  // namespace engine

// Checked in debug and sanitizer builds; free in release builds.
#if defined(NDEBUG) && !defined(TEVRIN_CHECK_THREADS)
#define TEVRIN_ASSERT_MAIN_THREAD() ((void)0)
#else
#define TEVRIN_ASSERT_MAIN_THREAD() ::engine::assert_main_thread(__func__)
#endif
