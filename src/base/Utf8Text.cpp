/*
 * Decodes UTF-8 strictly and builds the text checks, replacements and escapes on that one decoder.
 * The callers walk the bytes from the front: cleanSequenceLength gives the length of the sequence
 * at the current byte, and 0 means that this byte starts no clean one. The check stops at the
 * first 0, while the replacing and escaping functions deal with that single byte and try again at
 * the next. Code page 437 conversion stands apart, since it maps each byte through a table and
 * encodes the result.
 */
#include "base/Utf8Text.h"

namespace tessivane
{
namespace
{
// The length of the clean sequence at the start of the bytes, or 0 when there is none; its code point
// goes to `decoded`.
std::size_t cleanSequenceLength (const unsigned char* bytes, std::size_t available, std::uint32_t& decoded) noexcept
{
    // The first byte is read without looking at `available`, so a caller must have at least one
    // byte left; the loops below ensure it with i < text.size().
    const auto lead = bytes[0];
    if (lead == 0)
        return 0;
    if (lead < 0x80)
    {
        decoded = lead;
        return 1;
    }

    std::size_t extra = 0;
    std::uint32_t code = 0;
    // The lowest code point that needs this many bytes. It exposes overlong forms: C0 AF decodes
    // to 0x2F, which is below 0x80, so it is refused.
    std::uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        code = lead & 0x1Fu;
        smallest = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        code = lead & 0x0Fu;
        smallest = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        code = lead & 0x07u;
        smallest = 0x10000;
    }
    else
    {
        // A continuation byte (0x80 to 0xBF) with no lead before it, or a byte from 0xF8 up,
        // cannot start a sequence.
        return 0;
    }

    // `available` counts the lead byte too, so a three-byte sequence needs at least 3. This also
    // keeps the loop from reading past the end of a text cut off within a character.
    if (available <= extra)
        return 0;
    for (std::size_t k = 1; k <= extra; ++k)
    {
        const auto next = bytes[k];
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits. For E2 82 AC the code goes from 0x2 to 0x82 to
        // 0x20AC.
        code = (code << 6) | (next & 0x3Fu);
    }
    // The bit patterns alone still admit surrogates and values that are too high: ED A0 80 gives
    // 0xD800 and F4 90 80 80 gives 0x110000, and both are refused here.
    if (code < smallest || !isValidCodePoint (code))
        return 0;
    decoded = code;
    return extra + 1;
}

std::size_t cleanSequenceLength (const unsigned char* bytes, std::size_t available) noexcept
{
    std::uint32_t ignored = 0;
    return cleanSequenceLength (bytes, available, ignored);
}

void appendHex (std::string& text, std::uint32_t value, int digits)
{
    constexpr const char* hexDigits = "0123456789abcdef";
    // Goes from the highest digit to the lowest and keeps leading zeros: 0x1b with 4 digits gives
    // 001b. Bits above the requested digits are dropped.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text.push_back (hexDigits[(value >> shift) & 0xf]);
}
} // namespace

bool isControlCharacter (std::uint32_t code) noexcept
{
    return code < 0x20 || (code >= 0x7f && code < 0xa0) || code == 0x2028 || code == 0x2029;
}

bool isValidCodePoint (std::uint32_t code) noexcept
{
    return code >= 1 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

bool isCleanUtf8 (std::string_view text) noexcept
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text.data());
    for (std::size_t i = 0; i < text.size();)
    {
        const auto length = cleanSequenceLength (bytes + i, text.size() - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string utf8FromCodePage437 (std::string_view bytes)
{
    // Indexed by the byte minus 0x80. The entries are 16 bits wide, so three UTF-8 bytes are
    // enough for any of them and no four-byte branch is needed below.
    static constexpr std::uint16_t upperHalf[128] = {
        0x00c7, 0x00fc, 0x00e9, 0x00e2, 0x00e4, 0x00e0, 0x00e5, 0x00e7, 0x00ea, 0x00eb, 0x00e8, 0x00ef, 0x00ee,
        0x00ec, 0x00c4, 0x00c5, 0x00c9, 0x00e6, 0x00c6, 0x00f4, 0x00f6, 0x00f2, 0x00fb, 0x00f9, 0x00ff, 0x00d6,
        0x00dc, 0x00a2, 0x00a3, 0x00a5, 0x20a7, 0x0192, 0x00e1, 0x00ed, 0x00f3, 0x00fa, 0x00f1, 0x00d1, 0x00aa,
        0x00ba, 0x00bf, 0x2310, 0x00ac, 0x00bd, 0x00bc, 0x00a1, 0x00ab, 0x00bb, 0x2591, 0x2592, 0x2593, 0x2502,
        0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255d, 0x255c, 0x255b, 0x2510, 0x2514,
        0x2534, 0x252c, 0x251c, 0x2500, 0x253c, 0x255e, 0x255f, 0x255a, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
        0x256c, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256b, 0x256a, 0x2518, 0x250c,
        0x2588, 0x2584, 0x258c, 0x2590, 0x2580, 0x03b1, 0x00df, 0x0393, 0x03c0, 0x03a3, 0x03c3, 0x00b5, 0x03c4,
        0x03a6, 0x0398, 0x03a9, 0x03b4, 0x221e, 0x03c6, 0x03b5, 0x2229, 0x2261, 0x00b1, 0x2265, 0x2264, 0x2320,
        0x2321, 0x00f7, 0x2248, 0x00b0, 0x2219, 0x00b7, 0x221a, 0x207f, 0x00b2, 0x25a0, 0x00a0};
    std::string text;
    text.reserve (bytes.size() * 2);
    for (const auto byte : bytes)
    {
        const auto code =
            (unsigned char)byte < 0x80 ? (std::uint32_t) (unsigned char)byte : upperHalf[(unsigned char)byte - 0x80];
        if (code < 0x80)
            text.push_back ((char)code);
        else if (code < 0x800)
        {
            // For example, byte 0x82 maps to 0x00e9, which is written as C3 A9.
            text.push_back ((char)(0xC0 | (code >> 6)));
            text.push_back ((char)(0x80 | (code & 0x3F)));
        }
        else
        {
            text.push_back ((char)(0xE0 | (code >> 12)));
            text.push_back ((char)(0x80 | ((code >> 6) & 0x3F)));
            text.push_back ((char)(0x80 | (code & 0x3F)));
        }
    }
    return text;
}

std::string withUncleanUtf8Replaced (std::string_view text, char replacement)
{
    std::string clean;
    clean.reserve (text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*> (text.data());
    for (std::size_t i = 0; i < text.size();)
    {
        const auto length = cleanSequenceLength (bytes + i, text.size() - i);
        if (length == 0)
        {
            clean.push_back (replacement);
            ++i;
            continue;
        }
        clean.append (text.substr (i, length));
        i += length;
    }
    return clean;
}

std::string escapeBytesForLog (std::string_view text)
{
    std::string escaped;
    escaped.reserve (text.size() + text.size() / 8);
    const auto* bytes = reinterpret_cast<const unsigned char*> (text.data());
    for (std::size_t i = 0; i < text.size();)
    {
        std::uint32_t code = 0;
        const auto length = cleanSequenceLength (bytes + i, text.size() - i, code);
        // `code` says nothing about the text here, so the escape is made from the raw byte: a lone
        // 0xFF becomes \xff, and NUL becomes \x00.
        if (length == 0)
        {
            escaped += "\\x";
            appendHex (escaped, bytes[i], 2);
            ++i;
            continue;
        }
        switch (code)
        {
            // Doubling the backslash keeps the escapes unambiguous: a backslash followed by n in
            // the input comes out with two backslashes, a line feed with one.
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default:
                // Four digits are enough, because the highest code that isControlCharacter accepts
                // is 0x2029.
                if (isControlCharacter (code))
                {
                    escaped += "\\u";
                    appendHex (escaped, code, 4);
                }
                else
                {
                    escaped.append (text.substr (i, length));
                }
        }
        i += length;
    }
    return escaped;
}
} // namespace tessivane
