#include "platform/host/native_library.h"

#include <dlfcn.h>

#include <system_error>
#include <vector>

namespace host {

NativeLibrary::NativeLibrary(std::string name) : name_(std::move(name)) {}

std::filesystem::path program_directory() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

void* NativeLibrary::load() {
    if (handle_ != nullptr) {
        return handle_;
    }
    std::vector<std::string> candidates;
    if (name_.find('/') != std::string::npos) {
        candidates.push_back(name_);
    } else {
        const std::string file = "lib" + name_ + ".so";
        if (const auto directory = program_directory(); !directory.empty()) {
            candidates.push_back((directory / file).string());
        }
        candidates.push_back(file);
    }
    std::string reasons;
    for (const auto& candidate : candidates) {
        if (void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            handle_ = handle;
            return handle_;
        }
        const char* reason = ::dlerror();
        reasons += std::string(reasons.empty() ? "" : "; ") + (reason != nullptr ? reason : candidate);
    }
    throw LibraryNotFoundError("Unable to load native library '" + name_ + "': " + reasons);
}

void* NativeLibrary::symbol(const std::string& entry_point) {
    const std::lock_guard lock(mutex_);
    if (const auto found = symbols_.find(entry_point); found != symbols_.end()) {
        return found->second;
    }
    void* handle = load();
    ::dlerror();
    void* address = ::dlsym(handle, entry_point.c_str());
    if (address == nullptr) {
        throw EntryPointNotFoundError("Unable to find an entry point named '" + entry_point +
                                      "' in native library '" + name_ + "'");
    }
    symbols_.emplace(entry_point, address);
    return address;
}

}  // namespace host
