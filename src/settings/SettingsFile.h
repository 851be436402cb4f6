#pragma once

#include "base/UntrustedXmlText.h"

#include <juce_core/juce_core.h>

// A program's own settings file in the framework's properties format (a "PROPERTIES" root whose
// "VALUE" children hold one key each, as text in "val" or as an XML child), read through the door for
// untrusted XML and written privately (mode 0600, through a temporary file renamed over it). Reading
// and writing never compare every key with every other, as adding values one by one would (65,000
// values took most of a minute each way); the keys read are taken in sorted order, so a save after a
// read writes them sorted.
//
// A file the reader refuses (cut short, bytes that are not text, nested too deep, not closed) is kept
// aside as "<name>.damaged" (DamagedFiles.h) and never written over; the values come from
// "<name>.last-good", and the user is told once. That copy is made when a file is read whole, and each
// save that replaces the file this object read or wrote last (unchanged since) keeps the replaced file
// under that name. Work files a killed save left beside the file are removed when it is read.
//
// Values that hold XML (the audio device setup) are kept only when they pass the same checks, since
// the framework parses them again when they are read as XML.
namespace tessivane
{
class SettingsFile : public juce::PropertySet
{
public:
    // Reads the file when it exists; a missing file gives empty settings, a refused one those of the
    // last good copy (empty when there is none).
    explicit SettingsFile (const juce::File& file);

    const juce::File& getFile() const noexcept { return file; }
    // The copy of the file as it was last read whole.
    juce::File lastGoodCopy() const;
    // What the user is to be told about a file that could not be read (where it was kept, what was
    // restored); empty when it was read or missing.
    const juce::String& getReadProblem() const noexcept { return readProblem; }

    // Whether a value changed since the last read or save.
    bool needsToBeSaved() const;
    // Writes the file when a value changed (true when nothing needed writing).
    bool saveIfNeeded();
    // Writes the file now; false (and still unsaved) when it could not be written.
    [[nodiscard]] bool save();

protected:
    // Marks the settings unsaved; a subclass may add to it. Reading the file is no change.
    void propertyChanged() override;

private:
    static UntrustedXml readSettings (const juce::File& source, juce::MemoryBlock& bytes);
    void takeValues (const juce::XmlElement& root);

    const juce::File file;
    bool changed = false;
    bool writable = true; // false when a refused file could not be moved aside
    juce::String readProblem;
    juce::String readVersion; // the version of the file as last read whole or written here
};
} // namespace tessivane
