// A shared library loaded by name on first use, with its C functions resolved by name and kept, as the
// headset's run time binds a native library. Loading failures are errors of their own types.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace host {

class NativeLibraryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LibraryNotFoundError : public NativeLibraryError {
  public:
    using NativeLibraryError::NativeLibraryError;
};

class EntryPointNotFoundError : public NativeLibraryError {
  public:
    using NativeLibraryError::NativeLibraryError;
};

class NativeLibrary {
  public:
    // `name` is the library's short name ("vexo-client" means libvexo-client.so, looked for next to the
    // running program first, then where the system looks); a name with a slash is a path used as is.
    explicit NativeLibrary(std::string name);
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;
    // The library stays loaded: its threads may still be running.
    ~NativeLibrary() = default;

    const std::string& name() const { return name_; }

    // Loads the library if needed and resolves the function; throws LibraryNotFoundError or
    // EntryPointNotFoundError. Safe to call from any thread.
    void* symbol(const std::string& entry_point);
    template <class Function>
    Function function(const std::string& entry_point) {
        return reinterpret_cast<Function>(symbol(entry_point));
    }

  private:
    void* load();

    std::string name_;
    std::mutex mutex_;
    void* handle_ = nullptr;
    std::map<std::string, void*> symbols_;
};

// The folder of the running program.
std::filesystem::path program_directory();

}  // namespace host
