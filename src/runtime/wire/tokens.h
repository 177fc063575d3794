// Names used by the signaling messages; compared case-sensitively.
#pragma once

#include <string_view>

namespace tevrin {

struct Tokens {
    static constexpr std::string_view SDP = "Sdp";
    static constexpr std::string_view ICE_CANDIDATE = "IceCandidate";
    static constexpr std::string_view ICE_MID = "sdp-mid";
    static constexpr std::string_view ICE_MLINE_INDEX = "mline-index";
};

}  // namespace tevrin
