/*
 * Collects the preset lists of both editions into one table, picks out one edition's share, and
 * writes that share to disk. A table entry carries a function that builds its patch, so listing
 * presets builds none. Writing takes one preset at a time through building, making the folder,
 * saving and reading back, and stops at the first failure.
 */
#include "factorybank/FactoryBank.h"

#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"
#include "presetlibrary/PresetFiles.h"
#include "presetlibrary/PresetWriting.h"

#include <stdexcept>

namespace tessivane::factory
{
namespace
{
std::vector<FactoryPreset> gatherPresets()
{
    std::vector<FactoryPreset> all;
    for (auto part : {instrumentPresets(), sequencedPresets(), effectPresets()})
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

// The written file as the editor's loader meets it: parsed as untrusted text and read by the patch
// reader, which checks it against the patch rules.
juce::String readBack (const juce::File& file)
{
    const auto parsed = parseUntrustedXmlFile (file);
    if (parsed.element == nullptr)
        return "the file is not a patch document";
    DocumentState state;
    return readPatchXml (*parsed.element, state, false, file.getParentDirectory());
}
} // namespace

const std::vector<FactoryPreset>& factoryPresets()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto all = gatherPresets();
    return all;
}

std::vector<FactoryPreset> factoryPresets (Edition edition)
{
    std::vector<FactoryPreset> chosen;
    for (const auto& preset : factoryPresets())
        if (preset.edition == edition)
            chosen.push_back (preset);
    return chosen;
}

juce::String relativePresetPath (const FactoryPreset& preset)
{
    const auto folder =
        preset.category.isEmpty() ? juce::String (bankName) : juce::String (bankName) + "/" + preset.category;
    return folder + "/" + preset.name + "." + presets::presetFileExtension;
}

juce::Result writeFactoryBank (Edition edition, const juce::File& presetsFolder)
{
    for (const auto& preset : factoryPresets (edition))
    {
        const auto file = presetsFolder.getChildFile (relativePresetPath (preset));
        DocumentState state;
        // PatchBuilder reports a faulty preset by throwing. The catch turns that into a failed
        // Result, like the other failures here. Files written before it stay on disk.
        try
        {
            state = preset.make();
        }
        catch (const std::exception& problem)
        {
            return juce::Result::fail (juce::String (problem.what()));
        }
        if (!file.getParentDirectory().createDirectory())
            return juce::Result::fail ("cannot make the folder " + file.getParentDirectory().getFullPathName());
        if (const auto written = presets::writePresetFile (state, file, {0, preset.tags, author}); written.failed())
            return juce::Result::fail (preset.name + ": " + written.getErrorMessage());
        // An empty string from readBack() means the file was accepted.
        if (const auto problem = readBack (file); problem.isNotEmpty())
            return juce::Result::fail (preset.name + " does not read back: " + problem);
    }
    return juce::Result::ok();
}
} // namespace tessivane::factory
