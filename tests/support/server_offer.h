// An everyday SDP offer of a rendering server: one video section the native player can answer.
#pragma once

namespace test_support {

inline constexpr const char* kServerOffer =
    "v=0\n"
    "o=- 7 2 IN IP4 127.0.0.1\n"
    "s=-\n"
    "t=0 0\n"
    "m=video 9 UDP/TLS/RTP/SAVPF 96\n"
    "c=IN IP4 0.0.0.0\n"
    "a=ice-ufrag:flow\n"
    "a=ice-pwd:flowpasswordflowpassword00\n"
    "a=setup:actpass\n"
    "a=mid:video\n"
    "a=sendonly\n"
    "a=rtpmap:96 H264/90000\n";

}  // namespace test_support
