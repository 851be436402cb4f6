#pragma once

#include "catalogue/NoteCandidateList.h"
#include "engine/interface/KindSettings.h"
#include "engine/interface/ModuleNode.h"

#include <cstdint>

namespace tessivane
{
// The pitch classes a MIDI Range, Random Notes or Quantizer lets through (bit k = pitch class k from
// C), and the notes Random Notes draws from.
struct NoteSelectionSettings : KindSettings
{
    std::uint16_t noteMask = 0;
    NoteCandidateList candidates; // Random Notes only
};

void configureNoteSelection (ModuleNode& node, const SettingsContext& context);
} // namespace tessivane
