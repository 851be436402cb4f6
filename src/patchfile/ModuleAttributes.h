#pragma once

#include "model/Module.h"
#include "patchfile/GraphReadContext.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// Settings that only some kinds store beside their parameters, in the groups in which the MODULE writer
// and reader take them. Each reader leaves other kinds untouched; each returns the first failure's
// message where it can fail.

// "buttons" (Gate Buttons), or "inputs" and "submixes" (the mixer family).
juce::String readSizeSettings (const juce::XmlElement& element, Module& module, LegacyMarks& marks);
// "filteredPlayback" (Sample Player).
void readPlaybackSettings (const juce::XmlElement& element, Module& module);
// The "LFO" child (Advanced LFO).
juce::String readLfoWaveform (const juce::XmlElement& element, Module& module);
// "binaryModeCC" (Pitch Shifter), which only matters while its mode has a controller.
void readModeControllerFlag (const juce::XmlElement& element, Module& module);
// "visualizerGraphOnly" (Visualizer).
void readDisplaySettings (const juce::XmlElement& element, Module& module);
// Panel sizes and texts: the square pad, CV Shaper, Text, pads, Graphic EQ.
juce::String readPanelSettings (const juce::XmlElement& element, Module& module);
// "formant00" to "formant12" (Multimode Filter).
void readFormants (const juce::XmlElement& element, Module& module);

// "submixes" and "filteredPlayback", written before "minimized".
void writeSizeFlags (juce::XmlElement& element, const Module& module);
// "visualizerGraphOnly", "eqSliders", "padSize", "shaperWidth", "shaperHeight".
void writePanelAttributes (juce::XmlElement& element, const Module& module);
// "inputs"; the Text module's notes and size; "buttons"; "padNotesLocked".
void writeCountsAndTexts (juce::XmlElement& element, const Module& module);
// The markers that tell a reader which generation of a kind's parameters the file holds.
void writeFormatMarkers (juce::XmlElement& element, const Module& module);
// The "LFO" child and the formant attributes.
void writeWaveformAndFormants (juce::XmlElement& element, const Module& module);
} // namespace tessivane
