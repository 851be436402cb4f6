#pragma once

#include "base/WholeFileWriting.h"
#include "presetlibrary/PresetRecords.h"

// The files of the preset library: the metadata element inside a preset file (which is otherwise a
// patch file, opaque here), the favourites file, and the text format and atomic replacement every file
// the library writes goes through. Nothing here touches library state, so the scanner thread reads
// metadata while the message thread writes it.
namespace tessivane::presets
{
inline constexpr const char* presetFileExtension = "ovp";

// The rating, tags and author of a preset file: from its metadata element, else from the old root
// attributes, else the defaults. Never fails.
PresetMetadata readPresetMetadata (const juce::File& presetFile);
// The same of a parsed preset document.
PresetMetadata readPresetMetadata (const juce::XmlElement& root);

// Sets the values in the document's metadata element, appended when there is none.
void setPresetMetadataElement (juce::XmlElement& root, const PresetMetadata& metadata);
// Rewrites the preset file with the values in its metadata element (appended when there is none). The
// file is replaced in one step, so a failed write leaves it as it was.
juce::Result writePresetMetadata (const juce::File& presetFile, const PresetMetadata& metadata);

// The preset files at any depth below the folder. Linked folders are not entered (a link to a parent
// would never end) and names that are not UTF-8 are left out.
juce::Array<juce::File> findPresetFilesBelow (const juce::File& folder);

// The attribute of exactly this name; failing that, the first whose name matches ignoring case.
juce::String getAttributeAnyCase (const juce::XmlElement& element, const juce::String& name);

// A rating text read as the C library reads a decimal integer, held to 0..5.
int parseRating (const juce::String& text);

// The favourite keys in the file: "Preset" children (any case) with a non-empty "path", each once.
// A missing or unreadable file gives none.
juce::StringArray readFavouritesFile (const juce::File& file);
// The favourites as the library starts from them: the keys of the file; for a file the reader refuses
// none, the file kept aside as "<name>.damaged" (DamagedFiles.h) and what the user is told. Not writable
// when a refused file could not be moved: a save would overwrite it. Work files a killed save left in
// the file's folder are removed first.
struct LoadedFavourites
{
    juce::StringArray keys;
    bool writable = true;
    juce::String problem;
};
LoadedFavourites loadFavouritesFile (const juce::File& file);
// Writes the keys as "OrvantaPresetFavorites" with one "Preset" child each.
[[nodiscard]] bool writeFavouritesFile (const juce::File& file, const juce::StringArray& keys);
// Appends the key unless it is empty or already listed (exact comparison).
void addFavouriteKey (juce::StringArray& keys, const juce::String& key);

// The library's file text: the standard header, a line wrap of 60 and CR LF line ends.
juce::XmlElement::TextFormat presetXmlFormat();
// The library's work files: ".velmor-write-<token>.tmp" beside the file they replace.
WorkFileNaming presetWorkFileNaming();
// Replaces the target with the document whole (WholeFileWriting.h) through a work file of that naming,
// keeping the target's permissions; a link is replaced at its destination, never turned into a file.
[[nodiscard]] bool replaceFileWithXml (const juce::File& target, const juce::XmlElement& document);
} // namespace tessivane::presets
