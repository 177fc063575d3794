#include "sdp_answer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <sstream>

namespace vexo {

namespace {

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> split_words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

bool starts_with_ci(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// "rtpmap:96 H264/90000" -> payload type "96"; the attribute's name is given with its colon.
std::optional<std::string_view> payload_type_of(std::string_view attribute, std::string_view name) {
    if (!attribute.starts_with(name)) {
        return std::nullopt;
    }
    const std::size_t end = attribute.find(' ', name.size());
    return attribute.substr(name.size(),
                            end == std::string_view::npos ? std::string_view::npos : end - name.size());
}

std::string answer_direction(const MediaSection& section) {
    for (const auto& attribute : section.attributes) {
        if (attribute == "sendonly" || attribute == "sendrecv") {
            return "recvonly";  // the player receives the server's stream
        }
        if (attribute == "recvonly") {
            return "sendonly";
        }
        if (attribute == "inactive") {
            return "inactive";
        }
    }
    return "recvonly";
}

// Each offered format's attributes (rtpmap, fmtp, rtcp-fb), in offer order. Formats are found by binary
// search in a sorted list of at most the section's bound, not by a hash the server could aim at:
// answering stays linear in the offer's size however many formats and attributes a section has.
class FormatAttributes {
  public:
    explicit FormatAttributes(const MediaSection& section)
        : formats_(section.formats.begin(), section.formats.end()) {
        std::sort(formats_.begin(), formats_.end());
        formats_.erase(std::unique(formats_.begin(), formats_.end()), formats_.end());
        attributes_.resize(formats_.size());
        rtpmap_.resize(formats_.size());
        for (const auto& attribute : section.attributes) {
            for (std::string_view name : {"rtpmap:", "fmtp:", "rtcp-fb:"}) {
                if (const auto format = payload_type_of(attribute, name)) {
                    if (const auto slot = slot_of(*format)) {
                        attributes_[*slot].push_back(attribute);
                        if (name == "rtpmap:") {
                            rtpmap_[*slot] = attribute;  // the last one counts
                        }
                    }
                    break;
                }
            }
        }
    }

    std::optional<std::size_t> slot_of(std::string_view format) const {
        const auto found = std::lower_bound(formats_.begin(), formats_.end(), format);
        if (found == formats_.end() || *found != format) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(found - formats_.begin());
    }
    std::size_t size() const { return formats_.size(); }
    std::string_view format(std::size_t slot) const { return formats_[slot]; }
    const std::vector<std::string_view>& attributes(std::size_t slot) const { return attributes_[slot]; }
    std::string_view rtpmap(std::size_t slot) const { return rtpmap_[slot]; }

  private:
    std::vector<std::string_view> formats_;
    std::vector<std::vector<std::string_view>> attributes_;
    std::vector<std::string_view> rtpmap_;  // empty where a format has none
};

// Offered formats (as slots) with the preferred codec's formats first, the rest in offer order; a format
// repeated in the m-line is answered once.
std::vector<std::size_t> ordered_formats(const MediaSection& section, const FormatAttributes& attributes,
                                         std::string_view codec_preference) {
    constexpr std::string_view kPrefix = "VexoCodecType_";
    std::string codec(codec_preference.substr(std::min(codec_preference.size(), kPrefix.size())));
    if (const auto bits = codec.find("_10Bit"); bits != std::string::npos) {
        codec.erase(bits);
    }
    const bool any_codec = codec_preference.rfind(kPrefix, 0) != 0 || codec.empty() || codec == "AUTO";
    std::vector<bool> seen(attributes.size());
    std::vector<std::size_t> preferred;
    std::vector<std::size_t> others;
    for (const auto& format : section.formats) {
        const std::size_t slot = *attributes.slot_of(format);
        if (seen[slot]) {
            continue;
        }
        seen[slot] = true;
        const std::string_view rtpmap = attributes.rtpmap(slot);
        const std::size_t space = rtpmap.find(' ');
        const bool matches = !any_codec && space != std::string_view::npos &&
                             starts_with_ci(rtpmap.substr(space + 1), codec + "/");
        (matches ? preferred : others).push_back(slot);
    }
    preferred.insert(preferred.end(), others.begin(), others.end());
    return preferred;
}

std::string random_text(std::mt19937_64& random, std::size_t length) {
    static constexpr char kIceChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kIceChars - 2);
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        out += kIceChars[pick(random)];
    }
    return out;
}

}  // namespace

std::optional<SessionDescription> parse_offer(std::string_view sdp) {
    SessionDescription description;
    bool has_version = false;
    for (const auto& line : split_lines(sdp)) {
        if (line.size() < 2 || line[1] != '=') {
            continue;
        }
        const std::string value = line.substr(2);
        switch (line[0]) {
            case 'v':
                has_version = value == "0";
                break;
            case 'm': {
                const auto words = split_words(value);
                if (words.size() < 3) {
                    return std::nullopt;
                }
                if (description.sections.size() == kMaxOfferSections ||
                    words.size() - 3 > kMaxSectionFormats) {
                    return std::nullopt;
                }
                MediaSection section{words[0], words[1], words[2], {words.begin() + 3, words.end()}, {}, {}};
                description.sections.push_back(std::move(section));
                break;
            }
            case 'a':
                if (description.sections.empty()) {
                    description.session_attributes.push_back(value);
                } else {
                    auto& section = description.sections.back();
                    section.attributes.push_back(value);
                    if (value.rfind("mid:", 0) == 0) {
                        section.mid = value.substr(4);
                    }
                }
                break;
            default:
                break;
        }
    }
    if (!has_version || description.sections.empty()) {
        return std::nullopt;
    }
    return description;
}

LocalIdentity make_local_identity() {
    std::random_device device;
    std::mt19937_64 random((static_cast<unsigned long long>(device()) << 32) ^ device());
    LocalIdentity identity;
    identity.ice_ufrag = random_text(random, 8);
    identity.ice_pwd = random_text(random, 24);
    std::uniform_int_distribution<int> byte(0, 255);
    identity.fingerprint = "sha-256 ";
    for (int i = 0; i < 32; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : ":%02X", static_cast<unsigned>(byte(random)));
        identity.fingerprint += hex;
    }
    // An SDP session id must fit in 63 bits.
    identity.session_id = random() >> 1;
    return identity;
}

std::optional<std::string> build_answer(const SessionDescription& offer, const LocalIdentity& identity,
                                        std::string_view codec_preference,
                                        const std::function<bool()>& stop) {
    std::string out;
    const auto line = [&out](std::string_view text) { out.append(text).append("\r\n"); };
    line("v=0");
    line("o=- " + std::to_string(identity.session_id) + " 2 IN IP4 127.0.0.1");
    line("s=-");
    line("t=0 0");
    for (const auto& attribute : offer.session_attributes) {
        if (attribute.rfind("group:BUNDLE", 0) == 0) {
            line("a=" + attribute);
        }
    }
    for (const auto& section : offer.sections) {
        if (stop && stop()) {
            return std::nullopt;
        }
        const bool rejected = section.port == "0";
        const FormatAttributes format_attributes(section);
        const auto formats = ordered_formats(section, format_attributes, codec_preference);
        std::string m = "m=" + section.media + (rejected ? " 0 " : " 9 ") + section.protocol;
        for (const auto slot : formats) {
            m.append(" ").append(format_attributes.format(slot));
        }
        line(m);
        line("c=IN IP4 0.0.0.0");
        line("a=ice-ufrag:" + identity.ice_ufrag);
        line("a=ice-pwd:" + identity.ice_pwd);
        line("a=ice-options:trickle");
        line("a=fingerprint:" + identity.fingerprint);
        line("a=setup:active");
        if (section.mid) {
            line("a=mid:" + *section.mid);
        }
        if (section.media != "application") {
            line("a=" + answer_direction(section));
        }
        for (const auto& attribute : section.attributes) {
            if (attribute == "rtcp-mux" || attribute.rfind("sctp-port:", 0) == 0 ||
                attribute.rfind("max-message-size:", 0) == 0) {
                line("a=" + attribute);
            }
        }
        for (const auto slot : formats) {
            for (const auto attribute : format_attributes.attributes(slot)) {
                out.append("a=").append(attribute).append("\r\n");
            }
        }
    }
    return out;
}

}  // namespace vexo
