/*
 * Gives an editor test one processor with user folders of its own, and an editor opened on
 * request. Settings are written before the processor is built, so it starts with them in place.
 * Call openEditor() before window(), which reaches through the editor without checking that there
 * is one.
 */
#pragma once

#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"
#include "support/PatchCanvasProbe.h"
#include "support/TestEnvironment.h"
#include "ui/editor/TessivaneAudioProcessorEditor.h"
#include "ui/editor/TessivanePluginWindow.h"
#include "ui/processor/TessivaneLookAndFeel.h"

#include <memory>

namespace tessivane::test
{
// A processor of either edition with its own user folders, and the editor it shows.
struct EditorFixture
{
    explicit EditorFixture (Edition editionToUse = Edition::effect, const juce::String& settings = {})
        : edition (editionToUse)
    {
        if (settings.isNotEmpty())
            writeSettings (settings);
        processor = std::make_unique<TessivaneAudioProcessor> (juce::File(), edition);
        processor->adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (edition));
    }

    // The editor holds a reference to the processor, so it has to go first.
    ~EditorFixture() { editor.reset(); }

    TessivaneAudioProcessorEditor& openEditor()
    {
        // Replaces an editor opened earlier, which ends references to that one and its window.
        editor = std::make_unique<TessivaneAudioProcessorEditor> (*processor);
        return *editor;
    }

    TessivanePluginWindow& window() { return editor->getWindow(); }

    juce::File settingsFile() const { return juce::File (ProductFolders (edition).getProductSettingsFile()); }

    void writeSettings (const juce::String& attributes) const
    {
        const ProductFolders folders (edition);
        settingsFile().getParentDirectory().createDirectory();
        // The attributes go in as raw XML text, such as WiringSuggestions="0", and replace the
        // file's whole content.
        settingsFile().replaceWithText ("<" +
                                        juce::File (folders.getProductSettingsFile()).getFileNameWithoutExtension() +
                                        "_GLOBAL_SETTINGS " + attributes + "/>");
    }

    // Null when the file is absent or does not parse.
    std::unique_ptr<juce::XmlElement> readSettings() const { return juce::parseXML (settingsFile()); }

    // Declared first, so the folders are set up before the processor is built and outlive it.
    ScopedUserFolders user{"editor"};
    Edition edition;
    std::unique_ptr<TessivaneAudioProcessor> processor;
    std::unique_ptr<TessivaneAudioProcessorEditor> editor;
};
} // namespace tessivane::test
