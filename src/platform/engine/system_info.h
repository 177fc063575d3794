// What the engine reports about the machine it runs on.
#pragma once

#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

// The platform this build runs on.
RuntimePlatform runtime_platform();
// The platform's name as the engine spells it, e.g. "LinuxPlayer".
const char* to_string(RuntimePlatform platform);
// The operating system's own description: its name, release and version.
std::string operating_system();

}  // namespace engine
