#pragma once

#include "model/DocumentState.h"
#include "presetlibrary/PresetRecords.h"

#include <juce_core/juce_core.h>

namespace tessivane::presets
{
// Writes the document as a preset file: the patch (its sample paths relative to the file's folder) with
// the rating, tags and author in its metadata element, in one replacement of the file. Fails with the
// message the save form shows.
juce::Result writePresetFile (const DocumentState& state, const juce::File& file, const PresetMetadata& metadata);
} // namespace tessivane::presets
