#include "base/Utf8Text.h"

namespace tessivane
{
namespace
{
// The length of the clean sequence at the start of the bytes, or 0 when there is none; its code point
// goes to `decoded`.
std::size_t cleanSequenceLength (const unsigned char* bytes, std::size_t available, std::uint32_t& decoded) noexcept
{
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
        return 0;
    }

    if (available <= extra)
        return 0;
    for (std::size_t k = 1; k <= extra; ++k)
    {
        const auto next = bytes[k];
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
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

bool isLogControl (std::uint32_t code) noexcept
{
    return code < 0x20 || (code >= 0x7f && code < 0xa0) || code == 0x2028 || code == 0x2029;
}

void appendHex (std::string& text, std::uint32_t value, int digits)
{
    constexpr const char* hexDigits = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text.push_back (hexDigits[(value >> shift) & 0xf]);
}
} // namespace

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
        if (length == 0)
        {
            escaped += "\\x";
            appendHex (escaped, bytes[i], 2);
            ++i;
            continue;
        }
        switch (code)
        {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            case '\t': escaped += "\\t"; break;
            default:
                if (isLogControl (code))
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
