#include "presetlibrary/PresetWriting.h"

#include "patchfile/PatchXml.h"
#include "presetlibrary/PresetFiles.h"
#include "presetlibrary/PresetSaveRules.h"

namespace tessivane::presets
{
juce::Result writePresetFile (const DocumentState& state, const juce::File& file, const PresetMetadata& metadata)
{
    if (const auto length = checkPresetNameLength (file.getParentDirectory(), file.getFileName()); length.failed())
        return length;
    const auto xml = writePatchXml (state, file.getParentDirectory());
    if (xml == nullptr)
        return juce::Result::fail ("The patch could not be saved. Check that the folder is writable.");
    // The metadata goes into the same document, so one replacement writes both: no moment leaves the
    // preset on disk without its rating, tags and author.
    setPresetMetadataElement (*xml, metadata);
    if (!replaceFileWithXml (file, *xml))
        return juce::Result::fail ("The patch could not be saved. Check that the folder is writable.");
    return juce::Result::ok();
}
} // namespace tessivane::presets
