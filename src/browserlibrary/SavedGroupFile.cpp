/*
 * Turns a group of modules into a file of its own and back. A read goes from a size-capped block
 * of bytes through the XML parser and the patch reader, then checks the embedded samples against
 * the references held by the group's sample modules, and hands the result over only when all of
 * that has passed. A write goes the other way: a patch becomes a document element, a free name is
 * chosen under an inter-process lock, and the text takes its place through a work file. The write
 * refuses what a default read would find too large, so a group saved here stays within the size
 * that can be read again.
 */
#include "browserlibrary/SavedGroupFile.h"

#include "base/FileNames.h"
#include "base/PrivateFiles.h"
#include "canvasgeometry/HostPanels.h"
#include "model/DocumentState.h"
#include "model/ModuleGeometry.h"
#include "model/SampleLibrary.h"
#include "model/SampleModules.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"
#include "patchfile/SampleLoading.h"
#include "patchfile/SampleReferences.h"
#include "settings/InterProcessFileLock.h"

#include <juce_cryptography/juce_cryptography.h>

#include <filesystem>
#include <map>
#include <set>

namespace tessivane
{
namespace
{
const juce::String notSupported = "This is not a supported Tessivane saved group.";
const juce::String tooLarge = "The saved group is too large.";
const juce::String badReference = "Invalid sample reference in the saved group.";
const juce::String badSample = "Invalid or oversized sample in the saved group.";

// The state a group is written from and read into: a fresh document's view, no snapshots.
DocumentState freshGroupState()
{
    DocumentState state;
    state.zoom = 1.0f;
    return state;
}

// Gives 32 lower-case hex digits. The callers compare them with the first 32 characters of a
// sample's name, and that comparison heeds letter case.
juce::String md5Hex (const void* data, size_t size)
{
    return juce::MD5 (data, size).toHexString();
}

// Follows links, so a link to a file counts as a file. The overload with an error code gives false
// for a path that is missing or cannot be examined, where the other one would throw.
bool isRegularFile (const juce::File& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file (file.getFullPathName().toStdString(), error);
}

// Looks at direct children only and ignores letter case. The element still belongs to the parent,
// so it must not outlive it; null when there is none.
juce::XmlElement* firstChildNamed (const juce::XmlElement& parent, const juce::String& name)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (name))
            return child;
    return nullptr;
}

juce::Result createFolder (const juce::File& folder)
{
    if (createPrivateFolder (folder))
        return juce::Result::ok();
    return juce::Result::fail ("Could not create the folder " + folder.getFullPathName() + ".");
}

// Decoded samples by the reference that names them, for the sample modules of one group.
using SampleTable = std::map<juce::String, std::shared_ptr<SampleData>>;

// Puts an embedded sample into the library (unless the same bytes are there already) and decodes it.
juce::Result installSample (const juce::String& name, const juce::MemoryBlock& bytes, const juce::File& library,
                            std::shared_ptr<SampleData>& decoded)
{
    // The library may not exist yet when the first sample arrives, and both the work file and the
    // sample need it.
    if (auto created = createFolder (library); created.failed())
        return created;

    const auto target = library.getChildFile (name);
    // checkEmbeddedSamples has already matched this digest to the bytes, so comparing a file with
    // the digest is as good as comparing it with the bytes.
    const auto digest = name.substring (0, 32);
    // The size is compared first because it is cheap; only a file of the right size is hashed. A
    // file of this name with other content falls through and is replaced below.
    if (isRegularFile (target) && target.getSize() == (juce::int64)bytes.getSize() &&
        juce::MD5 (target).toHexString() == digest)
    {
        if (const auto message = loadSampleData (target, decoded, true); message.isNotEmpty())
            return juce::Result::fail (message);
        return juce::Result::ok();
    }

    // Decoded from the complete work file before it takes the sample's name: a sample that does not
    // decode never enters the library.
    const auto naming = embeddedSampleWorkFileNaming (target);
    removeWorkFilesLeftIn (library, naming);
    // Keeps the decoder's message beyond the callback. When the replacement fails, a message here
    // means that the sample did not decode, and an empty one that the file could not be written.
    juce::String refused;
    const auto decodes = [&refused, &decoded] (const juce::File& work)
    {
        refused = loadSampleData (work, decoded, true);
        return refused.isEmpty();
    };
    if (replaceFileWhole (target, bytes.getData(), bytes.getSize(), naming, ReplacedFileMode::privateToUser, decodes))
        return juce::Result::ok();
    return juce::Result::fail (
        refused.isNotEmpty() ? refused : juce::String ("Could not write the sample included with the saved group."));
}

// An element's whole text; the usual single text child is taken without copying it through a stream.
juce::String textOf (const juce::XmlElement& element)
{
    if (element.getNumChildElements() == 1 && element.getFirstChildElement()->isTextElement())
        return element.getFirstChildElement()->getText();
    return element.getAllSubText();
}

// Checks every embedded sample of the document against the group's sample modules and, when asked,
// installs it.
juce::Result checkEmbeddedSamples (const juce::XmlElement& root, SampleTable& table, bool install,
                                   const juce::File& library, std::int64_t sampleBudget)
{
    // The budget covers all samples of the file together: the decoded bytes accepted so far are
    // taken off what the next sample may use.
    std::int64_t accepted = 0;
    std::set<juce::String> seen;
    for (auto* sample : root.getChildIterator())
    {
        if (!sample->getTagName().equalsIgnoreCase ("SAMPLE"))
            continue;

        const auto name = sample->getStringAttribute ("name");
        const auto reference = sampleLibraryPrefix + name;
        const auto entry = table.find (reference);
        // A name is 32 digest characters, a hyphen at index 32 and at least one more character,
        // hence the minimum of 34. A module of the group must refer to it, so a sample that
        // nothing uses is refused, as is a second sample of the same name.
        if (name.length() < 34 || name[32] != '-' || !isSampleLibraryReference (reference) || entry == table.end() ||
            seen.count (name) > 0)
            return juce::Result::fail (badReference);
        seen.insert (name);

        const auto budget = sampleBudget - accepted;
        const auto text = textOf (*sample);
        const auto length = (std::int64_t)text.length();
        // Base64 turns 4 characters into at most 3 bytes, so this refuses text that is too long
        // before memory is set aside for it. With 10 bytes left, (10 + 2) / 3 is 4 and 16
        // characters may pass; as those can hold 12 bytes, the exact size is checked again after
        // decoding.
        if (length > 4 * ((budget + 2) / 3))
            return juce::Result::fail (badSample);
        // Sized up front: growing a stream of this size step by step copies it over and over.
        juce::MemoryOutputStream decoded ((size_t)(length / 4 * 3 + 3));
        if (!juce::Base64::convertFromBase64 (decoded, text) || decoded.getDataSize() == 0 ||
            (std::int64_t)decoded.getDataSize() > budget ||
            md5Hex (decoded.getData(), decoded.getDataSize()) != name.substring (0, 32))
            return juce::Result::fail (badSample);
        accepted += (std::int64_t)decoded.getDataSize();

        // The table entry is passed by reference, so the decoded audio lands in the caller's
        // table, from where readSavedGroup gives it to the modules.
        if (install)
            if (auto installed = installSample (name, decoded.getMemoryBlock(), library, entry->second);
                installed.failed())
                return installed;
    }
    return juce::Result::ok();
}

// Appends to the block until the source ends, a read yields nothing or the limit is reached. The
// block grows by at most 1 MiB at a time, so memory follows the bytes that arrive and not a length
// the source claims.
bool readAtMost (juce::InputStream& source, juce::MemoryBlock& bytes, std::int64_t limit)
{
    constexpr int chunk = 1 << 20;
    while (!source.isExhausted() && (std::int64_t)bytes.getSize() < limit)
    {
        // The last step is cut to what the limit leaves: with a limit of 1500000 the first asks
        // for 1048576 bytes and the second for 451424.
        const auto wanted = (int)std::min<std::int64_t> (chunk, limit - (std::int64_t)bytes.getSize());
        const auto before = bytes.getSize();
        bytes.setSize (before + (size_t)wanted);
        const auto got = source.read (static_cast<char*> (bytes.getData()) + before, wanted);
        // A read may return fewer bytes than asked for, or a negative number on failure, so the
        // block shrinks back to what really arrived.
        bytes.setSize (before + (size_t)std::max (0, got));
        if (got <= 0)
            break;
    }
    return true;
}
} // namespace

juce::Result readSavedGroup (juce::InputStream& source, SavedGroupContents& contents, bool installSamples,
                             const juce::File& sampleLibrary, const SavedGroupLimits& limits)
{
    // A stream of unknown length reports -1 and passes here; the count after the read catches it.
    if (source.getTotalLength() > limits.fileBytes)
        return juce::Result::fail (tooLarge);
    juce::MemoryBlock bytes;
    // Asks for one byte more than is allowed, to tell a full file from an oversized one. With a
    // limit of 100, a block of 100 bytes is accepted and one of 101 means that the source was too
    // long.
    readAtMost (source, bytes, limits.fileBytes + 1);
    if ((std::int64_t)bytes.getSize() > limits.fileBytes)
        return juce::Result::fail (tooLarge);

    auto parsed = parseUntrustedXml (bytes.getData(), bytes.getSize(), (std::size_t)limits.fileBytes);
    // The raw text can be as large as the limit, so it is released before the patch and its
    // samples take up memory as well.
    bytes.reset();
    auto& root = parsed.element;
    if (root == nullptr || !root->getTagName().equalsIgnoreCase (savedGroupElementName) ||
        !root->hasAttribute ("version") || root->getStringAttribute ("version").getIntValue() != 1)
        return juce::Result::fail (notSupported);

    const auto* patchElement = firstChildNamed (*root, "Tessivane");
    if (patchElement == nullptr || firstChildNamed (*patchElement, "SNAPSHOT") != nullptr)
        return juce::Result::fail ("The saved group must contain a single module selection.");

    // Everything is read into local objects, so each early return below leaves the caller's
    // contents as they were.
    auto state = freshGroupState();
    if (const auto message = readPatchXml (*patchElement, state, false, {}); message.isNotEmpty())
        return juce::Result::fail (message);
    if (state.patch.modules.empty())
        return juce::Result::fail ("The saved group contains no modules.");

    // One entry for each reference, however many modules share it; null means not decoded yet. It
    // must be filled before the embedded samples are checked, since they are looked up in it.
    SampleTable table;
    for (const auto& module : state.patch.modules)
        if (isSampleModuleKind (module.kind) && module.samplePath.isNotEmpty())
            table.emplace (module.samplePath, nullptr);

    if (auto checked = checkEmbeddedSamples (*root, table, installSamples, sampleLibrary, limits.sampleBytes);
        checked.failed())
        return checked;

    if (installSamples)
    {
        // Entries that are still null had no embedded sample, so their references are looked up
        // outside the document. Embedded ones were decoded during the check and are not loaded
        // twice.
        for (auto& [reference, decoded] : table)
            if (decoded == nullptr)
                if (const auto file = resolveSamplePath (reference, sampleLibrary); file != juce::File())
                    loadSampleData (file, decoded, true); // a missing sample leaves the module without audio
        for (auto& module : state.patch.modules)
            if (isSampleModuleKind (module.kind) && module.samplePath.isNotEmpty())
                module.sampleData = table[module.samplePath];
    }

    contents.xml = std::move (root);
    contents.patch = std::move (state.patch);
    return juce::Result::ok();
}

juce::Result readSavedGroupFile (const juce::URL& source, SavedGroupContents& contents, bool installSamples,
                                 const juce::File& sampleLibrary)
{
    const auto couldNotOpen = juce::Result::fail ("Could not open the saved group.");
    if (!source.isLocalFile())
        return couldNotOpen;
    const auto file = source.getLocalFile();
    // Tested before opening, because opening something like a named pipe could block, and a folder
    // has no bytes to read.
    if (!isRegularFile (file))
        return couldNotOpen;
    juce::FileInputStream stream (file);
    if (!stream.openedOk())
        return couldNotOpen;
    return readSavedGroup (stream, contents, installSamples, sampleLibrary);
}

juce::Result checkSavedGroupFileSize (const juce::File& file)
{
    return file.getSize() > maximumSavedGroupBytes ? juce::Result::fail (tooLarge) : juce::Result::ok();
}

std::unique_ptr<juce::XmlElement> makeSavedGroupElement (const Patch& group)
{
    auto element = std::make_unique<juce::XmlElement> (savedGroupElementName);
    element->setAttribute ("version", "1");
    auto state = freshGroupState();
    state.patch = group;
    // The new element takes ownership of its child, which is why the pointer is released to it.
    element->addChildElement (writePatchXml (state, {}).release());
    return element;
}

juce::Result writeSavedGroupFile (const juce::File& folder, const juce::String& name, const juce::XmlElement& element)
{
    return writeSavedGroupFile (folder, name, element, savedGroupLockName);
}

juce::Result writeSavedGroupFile (const juce::File& folder, const juce::String& name, const juce::XmlElement& element,
                                  const juce::String& lockName)
{
    if (folder == juce::File())
        return juce::Result::fail ("Could not write " + name + savedGroupExtension + ".");
    InterProcessFileLock lock (lockName);
    if (!lock.enter (savedGroupLockWaitMs))
        return juce::Result::fail ("The Saved Groups library is busy. Try again.");
    // Choosing the name and writing the file happen under the same lock. Otherwise two processes
    // could find the same name free, and the later write would replace the earlier group.
    const auto target = placeUnusedInFolder (folder, name, savedGroupExtension);
    auto written = target ? writeXmlViaTemporaryFile (*target, element)
                          : juce::Result::fail ("Could not write " + name + savedGroupExtension + ".");
    lock.exit();
    return written;
}

juce::Result writeXmlViaTemporaryFile (const juce::File& target, const juce::XmlElement& element)
{
    if (auto created = createFolder (target.getParentDirectory()); created.failed())
        return created;

    // Written to memory first, so that the size is known and an oversized document is refused
    // before the target is touched.
    juce::MemoryOutputStream text;
    element.writeTo (text, juce::XmlElement::TextFormat());
    if (text.getDataSize() > (std::size_t)maximumSavedGroupBytes)
        return juce::Result::fail (tooLarge);
    if (!replaceFileWhole (target, text.getData(), text.getDataSize(), savedGroupWorkFileNaming(),
                           ReplacedFileMode::privateToUser))
        return juce::Result::fail ("Could not write " + target.getFileName() + ".");
    return juce::Result::ok();
}

// The leading full stop and the ending ".tmp" each keep a work file out of the list that
// listSavedGroups returns.
WorkFileNaming savedGroupWorkFileNaming()
{
    return {juce::String (savedGroupExtension) + "-", ".tmp"};
}

// The work file keeps the sample's extension: the decoder goes by it.
WorkFileNaming embeddedSampleWorkFileNaming (const juce::File& sample)
{
    return {".sample-", sample.getFileExtension()};
}

juce::Rectangle<float> savedGroupBounds (const Patch& group)
{
    // Starts without a value, not with an empty rectangle: a union with one at the origin would
    // stretch the extent to (0, 0), even for a group that lies far from it.
    std::optional<juce::Rectangle<float>> extent;
    const auto include = [&extent] (juce::Rectangle<float> area)
    {
        // Areas without a size are left out, since their position alone would widen the extent.
        if (area.getWidth() > 0.0f && area.getHeight() > 0.0f)
            extent = extent ? extent->getUnion (area) : area;
    };
    for (const auto& module : group.modules)
    {
        const auto size = moduleDisplaySize (module);
        const auto scale = faceScale (module.kind);
        // The display size is multiplied by the scale of the module's kind: 100 by 200 at a scale
        // of 1.5 covers 150 by 300.
        include ({module.x, module.y, scale * size.width, scale * size.height});
    }
    for (const auto& frame : group.groups)
        include ({frame.x, frame.y, frame.width, frame.height});
    return extent.value_or (juce::Rectangle<float>());
}

juce::String sanitizeSavedGroupName (const juce::String& name)
{
    // The ends are trimmed last, because cutting the length and dropping characters can leave a
    // new space or full stop there: "Kit 1/." becomes "Kit 1." and then "Kit 1". A leading full
    // stop would also hide the file from the listing.
    auto cleaned = juce::File::createLegalFileName (name.trim().substring (0, 96));
    return cleaned.trimCharactersAtStart (" .").trimCharactersAtEnd (" .");
}

juce::File savedGroupsFolderBeside (const juce::File& presetsFolder)
{
    return presetsFolder.getSiblingFile ("Tessivane").getChildFile ("Saved Groups");
}
} // namespace tessivane
