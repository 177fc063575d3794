// What a bookmark item's inline editor reports when it closes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tevrin {

class EditResult {
  public:
    EditResult(std::string address, std::uint32_t port, std::string label, bool shouldAddNew,
               std::optional<std::uint64_t> affectedElementID)
        : _address(std::move(address)),
          _port(port),
          _label(std::move(label)),
          _shouldAddNew(shouldAddNew),
          _affectedElementID(affectedElementID) {}

    const std::string& Address() const { return _address; }
    std::uint32_t Port() const { return _port; }
    const std::string& Label() const { return _label; }
    // The edit is to create a new bookmark instead of changing the edited entry.
    bool ShouldAddNew() const { return _shouldAddNew; }
    // The ID of the edited entry.
    const std::optional<std::uint64_t>& AffectedElementID() const { return _affectedElementID; }

  private:
    std::string _address;
    std::uint32_t _port;
    std::string _label;
    bool _shouldAddNew;
    std::optional<std::uint64_t> _affectedElementID;
};

}  // namespace tevrin
