#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessivane
{
// A code point that text may hold: not NUL, not a surrogate, not above U+10FFFF.
bool isValidCodePoint (std::uint32_t code) noexcept;

// C0 controls, DEL, C1 controls and the line and paragraph separators (U+2028, U+2029): characters that
// break a line or show nothing, so they have no place in a name shown in a list or a log record.
bool isControlCharacter (std::uint32_t code) noexcept;

// Shortest-form UTF-8 only, no surrogates, nothing above U+10FFFF, no NUL. The framework's own
// check lets overlong forms through, and its string functions then step through such text
// inconsistently, so outside text is checked with this before it becomes a string.
bool isCleanUtf8 (std::string_view text) noexcept;

// Bytes in code page 437, the encoding zip tools use for names they do not mark as UTF-8, as UTF-8.
// Bytes below 0x80 stay as they are.
std::string utf8FromCodePage437 (std::string_view bytes);

// The text with every byte that does not start or belong to a clean sequence replaced.
std::string withUncleanUtf8Replaced (std::string_view text, char replacement = '?');

// Any bytes made safe for one record of a text log, in one pass: clean UTF-8 stays as it is except the
// backslash ("\\"), line feed, carriage return and tab ("\n", "\r", "\t") and the other controls (C0,
// DEL, C1, U+2028 and U+2029 as "\u001b"); every byte that does not belong to a clean sequence
// (invalid UTF-8, NUL) becomes "\xHH". The result is clean UTF-8 and can neither split a record nor
// forge another one.
std::string escapeBytesForLog (std::string_view bytes);
} // namespace tessivane
