/*
 * Wraps Expat's push parser so that callers can pull one element from it. MoveToContent parses
 * until the start-tag handler suspends Expat, and ReadElementContentAsString resumes it until the
 * end-tag handler stops it. The handlers share their results through the reader's fields and
 * report refusals through fail, which stores a message that is thrown once Expat has returned. The
 * calls go Open, MoveToContent, Name and GetAttribute, then ReadElementContentAsString. Calls that
 * can make Expat allocate run inside an AccountingScope, so that memory is charged to this reader.
 */
#include "runtime/wire/xml_reader.h"

#include <expat.h>

#include "platform/text/escape.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace tevrin {

namespace {

// Expat's allocations are counted per reader, so a hostile document cannot make it hold more than a
// bound. Expat gives its allocator no context: the reader names itself in a thread-local while it calls
// into Expat, and every block remembers whose it is.
struct Accounting {
    // Sizes are those Expat asked for; the BlockHeader in front of each block is not counted.
    std::size_t current = 0;
    std::size_t peak = 0;
    std::size_t limit = 0;
};

// Null outside a scope; a block allocated then is neither counted nor limited.
thread_local Accounting* t_accounting = nullptr;

class AccountingScope {
  public:
    // The previous pointer is kept and restored, so scopes may nest, even those of different
    // readers on one thread.
    explicit AccountingScope(Accounting& accounting) : previous_(t_accounting) { t_accounting = &accounting; }
    ~AccountingScope() { t_accounting = previous_; }
    AccountingScope(const AccountingScope&) = delete;
    AccountingScope& operator=(const AccountingScope&) = delete;

  private:
    Accounting* previous_;
};

// The alignment makes the address right after the header suitable for any ordinary type, as a
// malloc result must be.
struct alignas(std::max_align_t) BlockHeader {
    std::size_t size;
    Accounting* accounting;
};

void charge(Accounting* accounting, std::size_t released, std::size_t taken) {
    if (accounting) {
        accounting->current = accounting->current - released + taken;
        accounting->peak = std::max(accounting->peak, accounting->current);
    }
}

// Reaching the limit exactly is allowed; only going beyond it is refused.
bool over_limit(const Accounting* accounting, std::size_t growth) {
    return accounting && accounting->current + growth > accounting->limit;
}

// Returning null is how the limit takes effect: Expat treats it as running out of memory and fails
// the parse.
void* counted_malloc(std::size_t size) {
    Accounting* accounting = t_accounting;
    if (over_limit(accounting, size)) {
        return nullptr;
    }
    auto* block = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (!block) {
        return nullptr;
    }
    *block = {size, accounting};
    charge(accounting, 0, size);
    return block + 1;
}

void* counted_realloc(void* pointer, std::size_t size) {
    if (!pointer) {
        return counted_malloc(size);
    }
    BlockHeader* block = static_cast<BlockHeader*>(pointer) - 1;
    // Copied out because realloc may release the old block, and the old size is still needed for
    // the charge below.
    const BlockHeader header = *block;
    // Only growth is tested, so shrinking succeeds even at the limit. Going from 100 to 160 bytes
    // asks for 60 more. After a refusal the old block stays valid and charged.
    if (size > header.size && over_limit(header.accounting, size - header.size)) {
        return nullptr;
    }
    auto* moved = static_cast<BlockHeader*>(std::realloc(block, sizeof(BlockHeader) + size));
    if (!moved) {
        return nullptr;
    }
    moved->size = size;
    charge(header.accounting, header.size, size);
    return moved + 1;
}

void counted_free(void* pointer) {
    if (!pointer) {
        return;
    }
    BlockHeader* block = static_cast<BlockHeader*>(pointer) - 1;
    // The owner comes from the header, not from the thread-local, so the right reader is credited
    // whichever scope is active.
    charge(block->accounting, block->size, 0);
    std::free(block);
}

const XML_Memory_Handling_Suite kCountedMemory = {counted_malloc, counted_realloc, counted_free};

}  // namespace

// Every counted block holds a pointer to accounting, so this object must not move while the parser
// lives; the reader keeps it on the heap behind a unique_ptr.
struct XmlReader::Expat {
    Accounting accounting;
    XML_Parser parser = nullptr;
    // Expat draws a fresh hash salt from the system for every document unless given one; a salt drawn
    // once per reader keeps its tables unpredictable to the server without a system call per message.
    unsigned long salt = std::random_device{}();
    // The parser is freed in the destructor body, while accounting still exists, because each
    // counted_free updates it.
    ~Expat() {
        if (parser) {
            AccountingScope scope(accounting);
            XML_ParserFree(parser);
        }
    }
};

namespace {

XmlReader* reader_of(void* user_data) {
    return static_cast<XmlReader*>(user_data);
}

}  // namespace

XmlReader::XmlReader() : expat_(std::make_unique<Expat>()) {}

XmlReader::XmlReader(std::span<const std::uint8_t> document) : XmlReader() {
    Open(document);
}

XmlReader::~XmlReader() = default;

// Resets the results of the previous document and readies the parser, but parses nothing yet; that
// waits for MoveToContent.
void XmlReader::Open(std::span<const std::uint8_t> document) {
    document_ = document;
    state_ = State::Initial;
    name_.clear();
    attributes_.clear();
    content_.clear();
    error_.clear();
    depth_ = 0;
    suspended_ = false;
    root_ended_ = false;
    // A reused parser may still hold blocks from earlier documents, so the new peak starts from
    // what is held now instead of zero.
    expat_->accounting.peak = expat_->accounting.current;
    prepare_parser();
}

void XmlReader::prepare_parser() {
    AccountingScope scope(expat_->accounting);
    // The cap grows with the input: a 1000-byte document may use 4194304 + 4000 = 4198304 bytes.
    expat_->accounting.limit = kMemoryLimit + 4 * document_.size();
    if (!expat_->parser) {
        expat_->parser = XML_ParserCreate_MM(nullptr, &kCountedMemory, nullptr);
        if (!expat_->parser) {
            throw std::bad_alloc();
        }
    } else if (!XML_ParserReset(expat_->parser, nullptr)) {
        throw std::bad_alloc();
    }
    // A reset clears the handlers and the user data, so everything below is set again for each
    // document. The salt has to be in place before parsing starts.
    XML_Parser parser = expat_->parser;
    XML_SetHashSalt(parser, expat_->salt);
    XML_SetUserData(parser, this);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    // Expat calls these through C function pointers; captureless lambdas convert to them.
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* element_name, const XML_Char** attributes) {
            XmlReader& self = *reader_of(data);
            // The depth before the increment is 0 only for the root, so any further start tag is a
            // child and is refused.
            if (self.depth_++ > 0) {
                self.fail("Unexpected child element <" + text::escape_inline(element_name) + "> inside <" +
                          text::escape_inline(self.name_) + ">.");
                return;
            }
            self.name_ = element_name;
            // Expat passes names and values alternately, ended by a null pointer, hence the step
            // of two.
            for (const XML_Char** a = attributes; *a; a += 2) {
                self.attributes_.emplace_back(a[0], a[1]);
            }
            // Hand control back so the caller can look at the start tag before the content is read.
            self.suspended_ = XML_StopParser(self.expat_->parser, XML_TRUE) == XML_STATUS_OK;
        },
        [](void* data, const XML_Char*) {
            XmlReader& self = *reader_of(data);
            if (--self.depth_ == 0) {
                self.root_ended_ = true;
                // Nothing after the root's end tag is read. While suspended (an empty root element),
                // the parser is simply never resumed.
                if (!self.suspended_) {
                    XML_StopParser(self.expat_->parser, XML_FALSE);
                }
            }
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        XmlReader& self = *reader_of(data);
        // Expat may deliver one text in several pieces, for instance around a reference or a line
        // end, so they are appended.
        if (self.depth_ == 1) {
            self.content_.append(text, static_cast<std::size_t>(length));
        }
    });
    XML_SetStartDoctypeDeclHandler(parser,
                                   [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
                                       reader_of(data)->fail("DTD is prohibited in this XML document.");
                                   });
    XML_SetEntityDeclHandler(parser, [](void* data, const XML_Char*, int, const XML_Char*, int,
                                        const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
        reader_of(data)->fail("Entity declarations are prohibited in this XML document.");
    });
}

void XmlReader::fail(std::string message) {
    // The first message is kept, since it names the original cause.
    if (error_.empty()) {
        error_ = std::move(message);
    }
    // Stopping from a handler is allowed while parsing; a second stop is refused harmlessly.
    XML_StopParser(expat_->parser, XML_FALSE);
}

void XmlReader::throw_parse_error() {
    state_ = State::Failed;
    // Preferred over Expat's own text, which after a stop by fail would only say that parsing was
    // aborted.
    if (!error_.empty()) {
        throw XmlException(error_);
    }
    XML_Parser parser = expat_->parser;
    throw XmlException(std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " (line " +
                       std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
                       std::to_string(XML_GetCurrentColumnNumber(parser)) + ").");
}

// Repeating the call is harmless: on the root it answers Element again without parsing, which lets
// ReadElementContentAsString call it first. After a failure it throws the same stored message, if
// there is one.
XmlNodeType XmlReader::MoveToContent() {
    switch (state_) {
        case State::OnRoot:
            return XmlNodeType::Element;
        case State::PastRoot:
        case State::Closed:
            return XmlNodeType::None;
        case State::Failed:
            throw XmlException(error_.empty() ? "The XML reader has failed." : error_);
        case State::Initial:
            break;
    }
    AccountingScope scope(expat_->accounting);
    // XML_Parse takes its length as an int, so a larger size must be refused before the cast.
    if (document_.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        state_ = State::Failed;
        throw XmlException("The XML document is too large.");
    }
    const auto status = XML_Parse(expat_->parser, reinterpret_cast<const char*>(document_.data()),
                                  static_cast<int>(document_.size()), XML_TRUE);
    // Suspension is the normal outcome, caused by the root's start tag. A message in error_ takes
    // precedence and leads to the throw below.
    if (status == XML_STATUS_SUSPENDED && error_.empty()) {
        state_ = State::OnRoot;
        return XmlNodeType::Element;
    }
    if (status == XML_STATUS_ERROR || !error_.empty()) {
        throw_parse_error();
    }
    // A complete parse that never reported a root element.
    state_ = State::PastRoot;
    return XmlNodeType::None;
}

std::optional<std::string> XmlReader::GetAttribute(std::string_view name) const {
    if (state_ != State::OnRoot) {
        return std::nullopt;
    }
    for (const auto& [key, value] : attributes_) {
        // A well-formed element cannot repeat an attribute name, so the first match is the only
        // one.
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::string XmlReader::ReadElementContentAsString() {
    if (MoveToContent() != XmlNodeType::Element) {
        throw XmlException("The XML reader is not positioned on an element.");
    }
    // For a self-closing root the end handler has already run during MoveToContent; there is
    // nothing to resume and the content is empty.
    if (!root_ended_) {
        AccountingScope scope(expat_->accounting);
        // Must be cleared before resuming: the end handler stops the parser only when this is
        // false, and otherwise Expat would read on past the root.
        suspended_ = false;
        const auto status = XML_ResumeParser(expat_->parser);
        // Stopping for good makes Expat report an error even on success. It counts as success only
        // when the code is "aborted" and the root's end tag was seen; an abort caused by fail is
        // caught through error_.
        const bool stopped_at_end_tag = status == XML_STATUS_ERROR &&
                                        XML_GetErrorCode(expat_->parser) == XML_ERROR_ABORTED && root_ended_;
        if (!error_.empty() || (status == XML_STATUS_ERROR && !stopped_at_end_tag) || !root_ended_) {
            throw_parse_error();
        }
    }
    state_ = State::PastRoot;
    // The string is moved out, so the content can be read once per document; PastRoot makes a
    // second call throw.
    return std::move(content_);
}

std::size_t XmlReader::peak_memory() const {
    return expat_->accounting.peak;
}

// Only the view of the document is dropped. The parser stays allocated for the next Open, and
// until then MoveToContent returns None.
void XmlReader::Close() {
    state_ = State::Closed;
    document_ = {};
}

}  // namespace tevrin
