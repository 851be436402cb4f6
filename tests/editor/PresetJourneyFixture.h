#pragma once

// A journey through the standalone's window over presets of its own presets folder.
#include "JourneyFixture.h"

#include "patchfile/PatchXml.h"

namespace tessivane::test
{
class PresetJourney : public EditorJourney
{
protected:
    void SetUp() override
    {
        EditorJourney::SetUp();
        if (!IsSkipped())
            makeProcessor (Edition::standalone);
    }

    juce::File presetFile (const juce::String& relativePath) const
    {
        return juce::File (ProductFolders (fixture->edition).getPresetsFolder()).getChildFile (relativePath);
    }

    // A preset with the processor's patch as it is now.
    juce::File writePreset (const juce::String& relativePath) const
    {
        const auto file = presetFile (relativePath);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (writePatchXml (fixture->processor->getDocument().currentState(), file.getParentDirectory())
                         ->writeTo (file));
        return file;
    }
};
} // namespace tessivane::test
