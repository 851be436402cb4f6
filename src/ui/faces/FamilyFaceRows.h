#pragma once

#include "ui/displays/DisplayPainters.h"

#include <initializer_list>

// Each family fills the face rows of its own kinds (faces/<family>/ui/<Family>FaceRows.cpp): painter,
// hit test, state, live areas, press, panel and panel extras. The row table (ui/faces/FaceRowTable.cpp) asks every
// family once and names no kind itself.
namespace tessivane
{
// Gives every kind of the list the same row.
inline void setFaceRows (FaceRowTable::Rows& rows, std::initializer_list<Kind> kinds, const FaceRow& row) noexcept
{
    for (const auto kind : kinds)
        rows[(std::size_t)kind] = row;
}

void addDrumFaceRows (FaceRowTable::Rows& rows) noexcept;
void addEffectFaceRows (FaceRowTable::Rows& rows) noexcept;
void addEnvelopeFaceRows (FaceRowTable::Rows& rows) noexcept;
void addFilterFaceRows (FaceRowTable::Rows& rows) noexcept;
void addInstrumentFaceRows (FaceRowTable::Rows& rows) noexcept;
void addMidiFaceRows (FaceRowTable::Rows& rows) noexcept;
void addModulationFaceRows (FaceRowTable::Rows& rows) noexcept;
void addOscillatorFaceRows (FaceRowTable::Rows& rows) noexcept;
void addPerformanceFaceRows (FaceRowTable::Rows& rows) noexcept;
void addReverbFaceRows (FaceRowTable::Rows& rows) noexcept;
void addRoutingFaceRows (FaceRowTable::Rows& rows) noexcept;
void addSampleFaceRows (FaceRowTable::Rows& rows) noexcept;
void addSequencingFaceRows (FaceRowTable::Rows& rows) noexcept;
void addToneFaceRows (FaceRowTable::Rows& rows) noexcept;
void addUtilityFaceRows (FaceRowTable::Rows& rows) noexcept;

// The families whose kinds draw panel elements of their own around or over their controls.
void addEffectPanelExtras (FaceRowTable::Rows& rows) noexcept;
void addModulationPanelExtras (FaceRowTable::Rows& rows) noexcept;
void addOscillatorPanelExtras (FaceRowTable::Rows& rows) noexcept;
void addRoutingPanelExtras (FaceRowTable::Rows& rows) noexcept;
void addSamplePanelExtras (FaceRowTable::Rows& rows) noexcept;
void addSequencingPanelExtras (FaceRowTable::Rows& rows) noexcept;
void addTonePanelExtras (FaceRowTable::Rows& rows) noexcept;

// Each family's browser icons (faces/<family>/ui/<Family>Glyphs.cpp).
void addDrumGlyphs (FaceRowTable::Rows& rows) noexcept;
void addEffectGlyphs (FaceRowTable::Rows& rows) noexcept;
void addEnvelopeGlyphs (FaceRowTable::Rows& rows) noexcept;
void addFilterGlyphs (FaceRowTable::Rows& rows) noexcept;
void addInstrumentGlyphs (FaceRowTable::Rows& rows) noexcept;
void addMidiGlyphs (FaceRowTable::Rows& rows) noexcept;
void addModulationGlyphs (FaceRowTable::Rows& rows) noexcept;
void addOscillatorGlyphs (FaceRowTable::Rows& rows) noexcept;
void addPerformanceGlyphs (FaceRowTable::Rows& rows) noexcept;
void addReverbGlyphs (FaceRowTable::Rows& rows) noexcept;
void addRoutingGlyphs (FaceRowTable::Rows& rows) noexcept;
void addSampleGlyphs (FaceRowTable::Rows& rows) noexcept;
void addSequencingGlyphs (FaceRowTable::Rows& rows) noexcept;
void addToneGlyphs (FaceRowTable::Rows& rows) noexcept;
void addUtilityGlyphs (FaceRowTable::Rows& rows) noexcept;

// Each family's pointer rules (faces/<family>/ui/<Family>PointerRules.cpp), added over the rows.
void addEffectPointerRules (FaceRowTable::Rows& rows) noexcept;
void addEnvelopePointerRules (FaceRowTable::Rows& rows) noexcept;
void addFilterPointerRules (FaceRowTable::Rows& rows) noexcept;
void addInstrumentPointerRules (FaceRowTable::Rows& rows) noexcept;
void addMidiPointerRules (FaceRowTable::Rows& rows) noexcept;
void addModulationPointerRules (FaceRowTable::Rows& rows) noexcept;
void addOscillatorPointerRules (FaceRowTable::Rows& rows) noexcept;
void addPerformancePointerRules (FaceRowTable::Rows& rows) noexcept;
void addReverbPointerRules (FaceRowTable::Rows& rows) noexcept;
void addRoutingPointerRules (FaceRowTable::Rows& rows) noexcept;
void addSamplePointerRules (FaceRowTable::Rows& rows) noexcept;
void addSequencingPointerRules (FaceRowTable::Rows& rows) noexcept;
void addTonePointerRules (FaceRowTable::Rows& rows) noexcept;
void addUtilityPointerRules (FaceRowTable::Rows& rows) noexcept;
} // namespace tessivane
