#pragma once

#include "tuning/Tuning.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// The tuning parser's message for a tuning, empty when it is acceptable.
juce::String checkTuning (const orvanta::tuning::Definition& tuning);

// Appends the "ScalaTuning" child. A tuning that does not parse is stored as the default tuning, so
// the file never holds one that its reader would refuse.
void writeTuningElement (juce::XmlElement& graph, const orvanta::tuning::Definition& tuning);

// Reads the first "ScalaTuning" child of GRAPH (the default tuning without one) and checks it with the
// tuning parser; `tuning` is set only on success.
juce::String readTuningElement (const juce::XmlElement& graph, orvanta::tuning::Definition& tuning);
} // namespace tessivane
