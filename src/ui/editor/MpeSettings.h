#pragma once

#include "engine/MpeSettings.h"

// The changes the MPE page of the settings menu makes to an instance's MPE settings.
namespace tessivane::editor
{
enum class MpeZone
{
    lower,
    upper
};

enum class MpeZoneValue
{
    memberChannels,
    noteBend,
    managerBend
};

// The settings with one value of one zone changed. Giving a zone member channels takes them from the
// other zone where the sixteen channels would not hold both (each zone also needs its manager
// channel); "Disabled" (0 members) leaves the other zone as it is.
MpeSettings withZoneValue (MpeSettings settings, MpeZone zone, MpeZoneValue what, int value) noexcept;
} // namespace tessivane::editor
