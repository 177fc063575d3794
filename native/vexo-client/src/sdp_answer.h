// Answers a server's SDP offer: one media section per offered section, with the offer's mids, this
// player's own ICE credentials and DTLS fingerprint, and setup active (the player is the DTLS client).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

struct MediaSection {
    std::string media;  // "video", "audio", "application"
    std::string port;
    std::string protocol;
    std::vector<std::string> formats;
    std::vector<std::string> attributes;  // the text after "a=", in order
    std::optional<std::string> mid;
};

struct SessionDescription {
    std::vector<std::string> session_attributes;
    std::vector<MediaSection> sections;
};

// Lines may end in CR LF or LF; unknown lines are skipped. Fails (nullopt) without a version line or
// without any media section.
std::optional<SessionDescription> parse_offer(std::string_view sdp);

struct LocalIdentity {
    std::string ice_ufrag;
    std::string ice_pwd;
    std::string fingerprint;  // "sha-256 AB:CD:..."
    unsigned long long session_id = 0;
};

LocalIdentity make_local_identity();

// codec_preference is a codec text such as "VexoCodecType_H264"; formats of that codec go first.
std::string build_answer(const SessionDescription& offer, const LocalIdentity& identity,
                         std::string_view codec_preference);

}  // namespace vexo
