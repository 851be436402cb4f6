#pragma once

namespace tessivane
{
// Whether a MIDI controller number may be learned or chosen as an MPE strike or lift input: the
// controllers with no fixed meaning (bank select, modulation, data entry, the LSBs of those,
// pedals, the MPE timbre controller 74, RPN/NRPN and channel mode messages are excluded).
bool isAssignableMidiCC (int controller) noexcept;
} // namespace tessivane
