// Answers a server's SDP offer: one media section per offered section, with the offer's mids, this
// player's own ICE credentials and DTLS fingerprint, and setup active (the player is the DTLS client).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexo_client.h"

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

// Bounds past which an offer is not a valid SDP: a real one has a few sections of at most a few dozen
// formats (RTP has 128 payload types).
inline constexpr std::size_t kMaxOfferSections = VEXO_MAX_OFFER_SECTIONS;
inline constexpr std::size_t kMaxSectionFormats = VEXO_MAX_SECTION_FORMATS;

// Lines may end in CR LF or LF; unknown lines are skipped. Fails (nullopt) without a version line, without
// any media section, or with more sections or formats than the bounds above.
std::optional<SessionDescription> parse_offer(std::string_view sdp);

struct LocalIdentity {
    std::string ice_ufrag;
    std::string ice_pwd;
    std::string fingerprint;  // "sha-256 AB:CD:..."
    unsigned long long session_id = 0;
};

LocalIdentity make_local_identity();

// codec_preference is a codec text such as "VexoCodecType_H264"; formats of that codec go first. Takes
// time linear in the offer's size; stop is asked before each section, and when it answers true the
// answer is abandoned (nullopt).
std::optional<std::string> build_answer(const SessionDescription& offer, const LocalIdentity& identity,
                                        std::string_view codec_preference,
                                        const std::function<bool()>& stop = {});

}  // namespace vexo
