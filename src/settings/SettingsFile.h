#pragma once

#include <juce_core/juce_core.h>

// A program's own settings file in the framework's properties format (a "PROPERTIES" root whose
// "VALUE" children hold one key each, as text in "val" or as an XML child), read through the door for
// untrusted XML and written privately (mode 0600, through a temporary file renamed over it). Reading
// and writing never compare every key with every other, as adding values one by one would (65,000
// values took most of a minute each way); the keys read are taken in sorted order, so a save after a
// read writes them sorted.
//
// Values that hold XML (the audio device setup) are kept only when they pass the same checks, since
// the framework parses them again when they are read as XML.
namespace tessivane
{
class SettingsFile : public juce::PropertySet
{
public:
    // Reads the file when it exists; a file that is missing or refused gives empty settings.
    explicit SettingsFile (const juce::File& file);

    const juce::File& getFile() const noexcept { return file; }

    // Whether a value changed since the last read or save.
    bool needsToBeSaved() const;
    // Writes the file when a value changed (true when nothing needed writing).
    bool saveIfNeeded();
    // Writes the file now; false (and still unsaved) when it could not be written.
    bool save();

protected:
    // Marks the settings unsaved; a subclass may add to it. Reading the file is no change.
    void propertyChanged() override;

private:
    const juce::File file;
    bool changed = false;
};
} // namespace tessivane
