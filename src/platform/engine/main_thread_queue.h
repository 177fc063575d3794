// Work handed to the main thread from any thread; it runs at the start of the next frame.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    using Work = std::function<void()>;

    void post(Work work);
    // Delivers `text` to the named operation of the components on the active scene object `object`.
    void send_message(std::string object, std::string operation, std::string text);
    // Runs what was posted before this call; work posted meanwhile waits for the next drain.
    void drain();
    std::size_t pending() const;

    // Set by the player: how a message finds its receiver.
    using MessageSink = std::function<void(const std::string&, const std::string&, const std::string&)>;
    void set_message_sink(MessageSink sink);

  private:
    mutable std::mutex mutex_;
    std::vector<Work> work_;
    MessageSink sink_;
};

}  // namespace engine
