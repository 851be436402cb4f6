/*
 * The checks run from pointer and size to status, length and data bytes, so each read is already
 * covered.
 */
#include "engine/MidiEventCheck.h"

namespace tessivane
{
bool isInterpretableMidiEvent (const std::uint8_t* data, int size) noexcept
{
    if (data == nullptr || size < 1 || size > 3)
        return false;
    const auto status = data[0];
    if (status < 0x80 || status >= 0xf0)
        return false;

    // 0xC5 masks to 0xC0, so two bytes are expected.
    const auto type = status & 0xf0;
    const int expected = type == 0xc0 || type == 0xd0 ? 2 : 3;
    if (size != expected)
        return false;
    for (int i = 1; i < size; ++i)
        if (data[i] >= 0x80)
            return false;
    return true;
}
} // namespace tessivane
