// One rule for every text that reaches a terminal or a log: a character that could act there instead of
// showing (a control, a bidirectional override or isolate that reorders what follows, a line or paragraph
// separator that breaks the line) is written as a visible escape, and so is a byte that begins no
// character. Escapes read as in C: "\n", "\r", "\t", "\x1b" for the other C0 controls, DEL and stray bytes,
// "\u009b" for C1 controls and the other characters.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/utf8.h"

namespace text {

// A control (C0, DEL, C1), a bidirectional override or isolate (U+202A to U+202E, U+2066 to U+2069), or
// the line or paragraph separator (U+2028, U+2029). A byte that begins no character is none.
bool acts_on_display(const utf8::CodePoint& piece);

// Whole lines for a terminal or a log: line feeds pass, so a message of several lines stays several
// lines, and so do tabs, which only lay a line out (some log lines are written with one); everything else
// of the rule is escaped. Backslashes pass, so an escape written before stays as it was, and escaping
// twice changes nothing.
std::string escape_lines(std::string_view text);

// One text placed inside a line: line feeds are escaped too and backslashes doubled, so the text can
// neither break the line nor pass for an escape, and reads back as it was.
std::string escape_inline(std::string_view text);

// A text in double quotes, as escape_inline writes it with its double quotes escaped too: "a\"b\nc".
std::string quoted(std::string_view text);

}  // namespace text
