#pragma once

#include "catalogue/Kinds.h"
#include "catalogue/ModuleDefinition.h"

#include <cstdint>

namespace tessivane
{
// How sockets are labelled in a patch: as printed on hardware panels, or with some abbreviations
// replaced by plain words. A patch that never chose reads like the hardware style.
enum class PatchLabelStyle : std::int32_t
{
    notChosen = 0,
    descriptive = 1,
    hardware = 2
};

// The text shown for a socket of a module kind: the catalogue's short name, rewritten in the descriptive
// style. `parameters` is the first parameter of the kind's definition (may be null when the socket is
// linked to none). A pure function, safe on any thread.
juce::String getSocketShortLabel (Kind kind, const Parameter* parameters, const SocketDefinition& socket,
                                  PatchLabelStyle style);
// The same for a socket of `definition`; a linked parameter index outside the definition counts as none.
juce::String getSocketShortLabel (const ModuleDefinition& definition, const SocketDefinition& socket,
                                  PatchLabelStyle style);
} // namespace tessivane
