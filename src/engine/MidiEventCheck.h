#pragma once

#include <cstdint>

namespace tessivane
{
// Whether the block loop may interpret a MIDI event: a channel message (status 0x80 to 0xEF) whose
// length is exactly what its status implies (two bytes for program change and channel pressure, three
// for the others) and whose data bytes are below 0x80. Anything else (system messages, running status,
// truncated or padded events) is skipped, so a malformed event can never be read past its end or as a
// different message.
bool isInterpretableMidiEvent (const std::uint8_t* data, int size) noexcept;
} // namespace tessivane
