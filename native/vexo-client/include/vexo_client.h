/* The native streaming library's C interface.
 *
 * Signaling runs outside the library: the client registers four callbacks (the library calls them on its
 * own threads) and hands the server's offer and candidates in through two entry points. Texts cross as
 * NUL-terminated UTF-8; the library copies every text it keeps, and texts it passes to a callback stay
 * valid only for the length of that call.
 *
 * The host activity runs the player session itself through VexoRunPlayerSession.
 *
 * When the environment variable VEXO_CLIENT_TRANSCRIPT names a file, the library appends one line per
 * entry-point call and per callback it makes, so tests can check exactly what crossed this boundary:
 *   call <EntryPoint>(<arguments>)
 *   callback <Callback>(<arguments>) -> <result>
 *   session <event>(<details>)
 * The arguments are JSON values separated by commas (texts JSON-escaped, so a line never breaks);
 * function pointers appear as the text "fn", missing texts and pointers as null.
 */
#ifndef VEXO_CLIENT_H
#define VEXO_CLIENT_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define VEXO_API __declspec(dllexport)
#else
#define VEXO_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Callbacks answer 1 when the signaling side took the call, 0 otherwise. */
typedef int32_t (*VexoOnSdpCallback)(const char* sdp);
typedef int32_t (*VexoOnIceCandidateCallback)(const char* sdp_mid, int32_t mline_index,
                                              const char* candidate);
typedef int32_t (*VexoShouldStartSignalingCallback)(void);
typedef int32_t (*VexoStopSignalingCallback)(void);

/* Registration. The text and number parameters are unused by this library and may be empty. Each answers
 * non-zero when the callback was stored (a null callback clears the slot and answers 0). */
VEXO_API int32_t SetOnSdpCallBack(VexoOnSdpCallback callback, const char* sdp);
VEXO_API int32_t SetOnIceCandidateCallBack(VexoOnIceCandidateCallback callback, const char* sdp_mid,
                                           int32_t mline_index, const char* candidate);
VEXO_API int32_t SetShouldStartSignalingFP(VexoShouldStartSignalingCallback callback);
VEXO_API int32_t SetStopSignalingFP(VexoStopSignalingCallback callback);

/* The server's SDP offer and its ICE candidates, from the signaling side. Outside a session they are
 * recorded in the transcript and otherwise ignored. An offer with more media sections, or a section with
 * more formats, than the bounds below is not a valid SDP. A session keeps at most
 * VEXO_MAX_REMOTE_CANDIDATES of the server's candidates; the first one dropped is noted in the transcript
 * as "session candidates_dropped(<bound>)". */
#define VEXO_MAX_OFFER_SECTIONS 256
#define VEXO_MAX_SECTION_FORMATS 256
#define VEXO_MAX_REMOTE_CANDIDATES 256

VEXO_API void CallCreateAnswerSdp(const char* sdp);
VEXO_API void CallAddIceCandidate(const char* mid, int32_t mline, const char* candidate);

/* ---- Player session, run by the host activity ---- */

/* How a session ended. */
typedef enum VexoSessionOutcome {
    VEXO_SESSION_DISCONNECTED = 0,          /* ran its length (or was ended by the host) after an offer */
    VEXO_SESSION_NO_OFFER = 1,              /* no offer answered within the connection time-out */
    VEXO_SESSION_SIGNALING_NOT_STARTED = 2, /* no start callback, or it answered 0 */
    VEXO_SESSION_INVALID_ARGUMENTS = 3,     /* a required argument is missing or malformed */
    VEXO_SESSION_BUSY = 4                   /* another session is running in this process */
} VexoSessionOutcome;

typedef struct VexoSessionConfig {
    const char* server_address;     /* IPv4 address text */
    const char* server_port;        /* decimal */
    const char* color_format;       /* "GL_SRGB8_ALPHA8" or "GL_RGBA8" */
    const char* passthrough;        /* "true" / "false" */
    const char* connection_timeout; /* decimal seconds, at most 4294967295: how long to wait for the offer */
    const char* logging;            /* "true" / "false" */
    const float* anchor_pose;       /* position x, y, z, rotation x, y, z, w */
    int32_t anchor_pose_count;      /* 7 */
    const char* device_name;
    const char* bandwidth; /* decimal kbit/s */
    const char* codec;     /* "VexoCodecType_..." */
    const char* ice_servers;
    double session_seconds; /* how long the session runs after the offer; <= 0 means the default,
                             * a longer one is cut to 4294967295 s */
} VexoSessionConfig;

/* Runs one player session on the calling thread and returns when it has ended. Writes the end text
 * ("Disconnected" for a normal end, a description of the failure otherwise) into end_text, truncated to
 * end_text_size - 1 bytes and NUL-terminated. */
VEXO_API int32_t VexoRunPlayerSession(const VexoSessionConfig* config, char* end_text, size_t end_text_size);

/* Asks a running session to end now (a normal end once the offer has arrived); no-op without one. */
VEXO_API void VexoEndPlayerSession(void);

/* Default session length in seconds when the config leaves it at 0. */
#define VEXO_DEFAULT_SESSION_SECONDS 3.0

#ifdef __cplusplus
}
#endif

#endif /* VEXO_CLIENT_H */
