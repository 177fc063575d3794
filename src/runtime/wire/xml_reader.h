// A small pull reader over Expat for one-element documents received from the server.
//
// It reads no further than it must: positioning on the root parses only up to the root's start tag, and
// reading the content stops at the root's end tag, so what follows the root is never read. A document
// type declaration stops the parser before anything in it is declared or expanded, so there are no
// entities besides the five predefined ones; a child element inside the root is an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tevrin {

class XmlException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class XmlNodeType { None, Element };

class XmlReader {
  public:
    XmlReader();
    // Reads document; it must outlive the reader's use of it (until Close or the next Open).
    explicit XmlReader(std::span<const std::uint8_t> document);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Starts over on another document, reusing the parser.
    void Open(std::span<const std::uint8_t> document);

    // Skips the declaration, white space, comments and processing instructions and stops on the root
    // element. Throws XmlException when the document is empty, not well-formed up to the root's start tag,
    // or has a document type declaration.
    XmlNodeType MoveToContent();
    // The current element's name.
    const std::string& Name() const { return name_; }
    // An attribute of the current element, normalised and with references resolved; absent if missing.
    std::optional<std::string> GetAttribute(std::string_view name) const;
    // The element's text content (references resolved, CDATA included, line ends as LF); moves past the
    // element. Throws XmlException on a child element or a document not well-formed up to the end tag.
    std::string ReadElementContentAsString();
    void Close();

    // What Expat held at most while reading the current document, in bytes. Its allocations are capped
    // (kMemoryLimit plus a few times the document's size); beyond that the document fails to parse.
    std::size_t peak_memory() const;
    static constexpr std::size_t kMemoryLimit = 4 * 1024 * 1024;

  private:
    enum class State { Initial, OnRoot, PastRoot, Failed, Closed };
    struct Expat;

    void fail(std::string message);
    void prepare_parser();
    [[noreturn]] void throw_parse_error();

    std::unique_ptr<Expat> expat_;
    std::span<const std::uint8_t> document_;
    State state_ = State::Closed;
    std::string name_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::string content_;
    std::string error_;
    int depth_ = 0;
    bool suspended_ = false;
    bool root_ended_ = false;
};

}  // namespace tevrin
