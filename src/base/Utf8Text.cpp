#include "base/Utf8Text.h"

namespace tessivane
{
namespace
{
// The length of the clean sequence at the start of the bytes, or 0 when there is none.
std::size_t cleanSequenceLength (const unsigned char* bytes, std::size_t available) noexcept
{
    const auto lead = bytes[0];
    if (lead == 0)
        return 0;
    if (lead < 0x80)
        return 1;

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
    return (code < smallest || !isValidCodePoint (code)) ? 0 : extra + 1;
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
} // namespace tessivane
