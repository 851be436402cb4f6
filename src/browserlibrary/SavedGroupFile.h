#pragma once

#include "base/WholeFileWriting.h"
#include "model/Patch.h"
#include "patchfile/SafeXml.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

// Saved groups: a selection of modules with the cables among them, kept as a file of its own
// (".tessivane-group", document element "TessivaneSavedGroup" around the patch XML) so that it can be
// inserted into any patch later. The files are outside input: read within size caps, refused with a
// message for the user, and embedded samples are checked against the digest in their names before
// anything is written.
namespace tessivane
{
inline constexpr const char* savedGroupExtension = ".tessivane-group";
inline constexpr const char* savedGroupElementName = "TessivaneSavedGroup";
// A file read or written: what the patch reader itself reads (512 MiB).
inline constexpr std::int64_t maximumSavedGroupBytes = (std::int64_t)maximumPatchXmlBytes;
inline constexpr std::int64_t maximumSavedGroupSampleBytes = 134217728; // decoded samples of one file
// Files larger than this take long enough to read that the window reads them on a thread of its own.
inline constexpr std::int64_t savedGroupQuickReadBytes = 1048576;
inline constexpr int savedGroupLockWaitMs = 1000;
// The lock around every write into a library folder, shared by every process of the user.
inline constexpr const char* savedGroupLockName = "Orvanta Tessivane Saved Groups";

// What a read file yields: its document element (written back unchanged by export and import) and the
// group's patch, with decoded samples when they were installed.
struct SavedGroupContents
{
    std::unique_ptr<juce::XmlElement> xml;
    Patch patch;
};

// What a read accepts: the bytes of the file and the decoded bytes of all its embedded samples.
struct SavedGroupLimits
{
    std::int64_t fileBytes = maximumSavedGroupBytes;
    std::int64_t sampleBytes = maximumSavedGroupSampleBytes;
};

// Reads a saved group from a stream (its total length is checked first, -1 meaning unknown). With
// `installSamples`, embedded samples go into `sampleLibrary` and the sample modules receive their
// decoded audio. `contents` is replaced only on success.
juce::Result readSavedGroup (juce::InputStream& source, SavedGroupContents& contents, bool installSamples,
                             const juce::File& sampleLibrary, const SavedGroupLimits& limits = {});

// The same from a location: a local file only (nothing is fetched from elsewhere).
juce::Result readSavedGroupFile (const juce::URL& source, SavedGroupContents& contents, bool installSamples,
                                 const juce::File& sampleLibrary);

// The refusal of a file larger than a read accepts, told by its size alone before any of it is read
// (ok for a file within the limit or one whose size cannot be told; the read checks it again).
juce::Result checkSavedGroupFileSize (const juce::File& file);

// The document element of a group: the patch written with a fresh document's view and no snapshots.
std::unique_ptr<juce::XmlElement> makeSavedGroupElement (const Patch& group);

// Writes a new file for the group into the folder under the library lock, never replacing one: a
// taken name gets a number ("Drums2", "Kit 808_2").
juce::Result writeSavedGroupFile (const juce::File& folder, const juce::String& name, const juce::XmlElement& element);

// The same, waiting for the lock named `lockName` (tests give their own).
juce::Result writeSavedGroupFile (const juce::File& folder, const juce::String& name, const juce::XmlElement& element,
                                  const juce::String& lockName);

// Writes or replaces `target` whole (WholeFileWriting.h) through a hidden work file of the naming below,
// so the target holds the old or the new document, never a part, even after a crash.
juce::Result writeXmlViaTemporaryFile (const juce::File& target, const juce::XmlElement& element);
// ".tessivane-group-<token>.tmp"; those a killed save left go when the folder is next listed.
WorkFileNaming savedGroupWorkFileNaming();
// ".sample-<token>.<the sample's extension>": the work files of a sample a group brings into the sample
// library; those a kill left go when the next sample of that extension is installed.
WorkFileNaming embeddedSampleWorkFileNaming (const juce::File& sample);

// Where the group's modules and group frames lie on the canvas; empty at the origin when nothing has
// a size.
juce::Rectangle<float> savedGroupBounds (const Patch& group);

// A group name cleaned for use as a file name: trimmed, at most 96 characters, no characters a file
// name cannot hold, no spaces or full stops at either end. Empty when nothing usable remains.
juce::String sanitizeSavedGroupName (const juce::String& name);

// The library folder: "Saved Groups" in the "Tessivane" folder beside the edition's presets folder.
juce::File savedGroupsFolderBeside (const juce::File& presetsFolder);
} // namespace tessivane
