/*
 * Builds saved group documents in memory, alters their text, and checks what the reader, the
 * sample installer and the writers make of them. Most tests turn a Patch into XML with
 * makeSavedGroupElement, flatten it to a string, edit that string and pass it through StubStream
 * to readSavedGroup, which fills a SavedGroupContents. The fixture keeps one contents object for a
 * whole test, so a later read can be checked against what an earlier one left there. Sample tests
 * name their data by its MD5 digest, because the reader checks the bytes against the name. The
 * install and lock tests start further processes and need a POSIX system.
 */
#include "browserlibrary/SavedGroupFile.h"
#include "base/WholeFileWriting.h"
#include "model/DefaultPatches.h"
#include "model/SampleData.h"
#include "model/SampleLibrary.h"
#include "patchfile/PatchXml.h"
#include "settings/InterProcessFileLock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tessivane::saved_group_file_test
{
namespace
{
// These texts are compared exactly with the reader's messages, so a change of wording there has to
// be made here too.
const juce::String notSupported = "This is not a supported Tessivane saved group.";
const juce::String notASelection = "The saved group must contain a single module selection.";
const juce::String badReference = "Invalid sample reference in the saved group.";
const juce::String badSample = "Invalid or oversized sample in the saved group.";

// The two modules differ in kind and x position, so the round trip can tell that the second one
// came back in its place.
Patch twoModules()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 100.0f, 80.0f),
                     makeCatalogueModule (2, kinds::vca, 400.0f, 80.0f)};
    return patch;
}

// The string starts with an XML declaration. Its version="1.0" is not touched by tests that
// replace version="1", because there the quote must follow the 1 directly.
juce::String documentText (const juce::XmlElement& element)
{
    return element.toString();
}

// A stream that says it holds `claimed` bytes and gives the document's bytes.
class StubStream : public juce::MemoryInputStream
{
public:
    // The final true makes the base class copy the bytes, so the stream does not depend on the
    // caller's string staying alive.
    StubStream (const juce::String& text, juce::int64 claimedLength)
        : juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true)
        , claimed (claimedLength)
    {
    }
    // Reporting a length apart from the real one lets a small document stand at the size limit or
    // one byte above it, without allocating that much.
    juce::int64 getTotalLength() override { return claimed; }

private:
    juce::int64 claimed;
};

// Gives a mono 16-bit WAV file holding a sine. A different frame count or level gives different
// bytes, and so another digest and another sample name.
juce::MemoryBlock wavBytes (int frames, float level)
{
    juce::MemoryBlock block;
    {
        // The writer takes over this stream and deletes it. The WAV header is completed and the
        // block trimmed to its final size as both are destroyed, so the inner scope must end
        // before the block is returned.
        auto* stream = new juce::MemoryOutputStream (block, false);
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream, 44100.0, 1, 16, {}, 0));
        juce::AudioBuffer<float> audio (1, frames);
        audio.clear();
        for (int i = 0; i < frames; ++i)
            audio.setSample (0, i, level * std::sin ((float)i * 0.1f));
        writer->writeFromAudioSampleBuffer (audio, 0, frames);
    }
    return block;
}

// The result is 32 lower-case hex digits. Sample names in these tests are this digest, a hyphen
// and a readable rest, such as "-kick.wav".
juce::String digestOf (const juce::MemoryBlock& bytes)
{
    return juce::MD5 (bytes.getData(), bytes.getSize()).toHexString();
}

class SavedGroupFiles : public ::testing::Test
{
protected:
    // Only the path of the Samples folder is formed here. A test that wants a file in it before
    // the first install has to create the folder itself.
    SavedGroupFiles()
        : folder (test::makeTemporaryFolder ("savedgroups"))
        , samples (folder.getChildFile ("Samples"))
    {
    }

    // Claims the document's true length, so the size cap plays no part. The result goes into the
    // shared contents, which a refused read is expected to leave alone.
    juce::Result read (const juce::String& text, bool install = false)
    {
        StubStream stream (text, text.getNumBytesAsUTF8());
        return readSavedGroup (stream, contents, install, samples);
    }

    // A group of one sample player that refers to `reference`, with the given SAMPLE elements.
    juce::String groupWithSamples (const juce::String& reference, const juce::StringArray& sampleElements)
    {
        // The module's reference and the embedded elements are given separately, so that a test
        // can make them disagree.
        Patch patch;
        auto sampler = makeCatalogueModule (1, kinds::samplePlayer, 0.0f, 0.0f);
        sampler.samplePath = reference;
        patch.modules = {sampler};
        auto element = makeSavedGroupElement (patch);
        auto text = documentText (*element);
        // The elements go in just before the closing root tag, which makes them siblings of the
        // patch element and not part of it.
        return text.replace ("</TessivaneSavedGroup>", sampleElements.joinIntoString ("") + "</TessivaneSavedGroup>");
    }

    // Nothing is escaped or checked, so malformed names and data reach the reader exactly as the
    // test spelled them.
    static juce::String sampleElement (const juce::String& name, const juce::String& base64)
    {
        return "<SAMPLE name=\"" + name + "\">" + base64 + "</SAMPLE>";
    }

    // folder must stay declared before samples: members are initialised in declaration order, and
    // samples is derived from folder.
    const juce::File folder, samples;
    SavedGroupContents contents;
};
} // namespace

// ---- Reading ------------------------------------------------------------------------------------------

TEST_F (SavedGroupFiles, AWrittenGroupReadsBackAsTheSameModules)
{
    const auto written = makeSavedGroupElement (twoModules());
    ASSERT_TRUE (read (documentText (*written)).wasOk());
    // This has to be an ASSERT, since the next lines index the second module and would run past
    // the end of a shorter list.
    ASSERT_EQ (contents.patch.modules.size(), 2u);
    EXPECT_EQ (contents.patch.modules[1].kind, kinds::vca);
    EXPECT_FLOAT_EQ (contents.patch.modules[1].x, 400.0f);
    ASSERT_NE (contents.xml, nullptr);
    EXPECT_TRUE (contents.xml->hasTagName (savedGroupElementName));

    const auto* patchElement = written->getChildByName ("Tessivane");
    ASSERT_NE (patchElement, nullptr);
    EXPECT_EQ (patchElement->getDoubleAttribute ("zoom"), 1.0);
    // The default of 5 tells a missing attribute from a written one: only an attribute that is
    // really there can give -1.
    EXPECT_EQ (patchElement->getIntAttribute ("snapshot", 5), -1);
}

// The cap is inclusive: a stream of exactly maximumSavedGroupBytes is read, and one byte more is
// refused on the claimed length, although the text is the same short one.
TEST_F (SavedGroupFiles, TheSizeCapHoldsAtExactlyItsLimit)
{
    const auto text = documentText (*makeSavedGroupElement (twoModules()));
    {
        StubStream atLimit (text, maximumSavedGroupBytes);
        EXPECT_TRUE (readSavedGroup (atLimit, contents, false, samples).wasOk());
    }
    // A fresh object is needed here, because the read at the limit has already put two modules
    // into the fixture's contents.
    SavedGroupContents untouched;
    StubStream overLimit (text, maximumSavedGroupBytes + 1);
    EXPECT_EQ (readSavedGroup (overLimit, untouched, false, samples).getErrorMessage(),
               "The saved group is too large.");
    EXPECT_TRUE (untouched.patch.modules.empty());
}

TEST_F (SavedGroupFiles, DocumentsOtherThanASingleSelectionAreRefusedAndLeaveTheContents)
{
    const auto good = documentText (*makeSavedGroupElement (twoModules()));
    // Fills the contents with two modules first, so the loop can see that no refused document
    // cleared or changed them.
    ASSERT_TRUE (read (good).wasOk());

    struct Case
    {
        juce::String text, message;
    };
    // The cases go from the outside in: version, root name and XML syntax give the first message,
    // a wrong set of children the second, and a well-formed but empty graph the third.
    // String::replace changes all matches, so renaming the root alters its opening and closing
    // tags together.
    const Case cases[] = {
        {good.replace ("version=\"1\"", "version=\"2\""), notSupported},
        {good.replace ("version=\"1\"", ""), notSupported},
        {good.replace ("version=\"1\"", "Version=\"1\""), notSupported},
        {good.replace ("TessivaneSavedGroup", "SavedGroup"), notSupported},
        {"not xml at all", notSupported},
        {"<!DOCTYPE x [<!ENTITY a \"b\">]>" + good, notSupported},
        {"", notSupported},
        {"<TessivaneSavedGroup version=\"1\"/>", notASelection},
        {good.replace ("<GRAPH", "<SNAPSHOT/><GRAPH"), notASelection},
        {"<TessivaneSavedGroup version=\"1\"><Tessivane schema=\"1\" "
         "version=\"1\"><GRAPH/></Tessivane></TessivaneSavedGroup>",
         "The saved group contains no modules."},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (read (c.text).getErrorMessage(), c.message) << c.text.substring (0, 200);
        EXPECT_EQ (contents.patch.modules.size(), 2u);
    }
}

// Marks how lenient the reader is. "01" and "1.5" both give 1 when cut to a whole number, while
// the "2" refused above does not. Case is ignored in the root's name, but not in the name of the
// version attribute, as "Version" is refused.
TEST_F (SavedGroupFiles, LooseSpellingsOfTheVersionAndElementNamesAreAccepted)
{
    const auto good = documentText (*makeSavedGroupElement (twoModules()));
    for (const auto& text :
         {good.replace ("version=\"1\"", "version=\"01\""), good.replace ("version=\"1\"", "version=\"1.5\""),
          good.replace ("TessivaneSavedGroup", "TESSIVANESAVEDGROUP")})
        EXPECT_TRUE (read (text).wasOk()) << text.substring (0, 120);
}

TEST_F (SavedGroupFiles, ParameterSnapshotsOfThePatchAreDroppedAndAPatchReaderFailurePassesThrough)
{
    auto withSnapshot = documentText (*makeSavedGroupElement (twoModules()));
    // The search text ends in ">" right after the name, so it matches the patch's closing tag and
    // not that of the root, whose name begins the same way. Unlike the SNAPSHOT element refused
    // above, this child does not fail the read.
    withSnapshot = withSnapshot.replace ("</Tessivane>", "<PARAMETER_SNAPSHOT slot=\"0\" name=\"A\"/></Tessivane>");
    EXPECT_TRUE (read (withSnapshot).wasOk());

    const auto broken = documentText (*makeSavedGroupElement (twoModules())).replace ("schema=\"1\"", "schema=\"99\"");
    const auto result = read (broken);
    EXPECT_TRUE (result.failed());
    // The exact wording belongs to the patch reader, so the test only asks that it is not covered
    // by the saved group's own message.
    EXPECT_NE (result.getErrorMessage(), notSupported);
}

TEST_F (SavedGroupFiles, ALocalFileReadsAndAnythingElseCannotBeOpened)
{
    const auto file = folder.getChildFile ("Group.tessivane-group");
    ASSERT_TRUE (writeXmlViaTemporaryFile (file, *makeSavedGroupElement (twoModules())).wasOk());
    EXPECT_TRUE (readSavedGroupFile (juce::URL (file), contents, false, samples).wasOk());

    // A missing file, a folder and a remote address share one message. The .invalid domain is
    // reserved and never resolves, so the last case cannot reach a server.
    for (const auto& source : {juce::URL (folder.getChildFile ("Missing.tessivane-group")), juce::URL (folder),
                               juce::URL ("https://example.invalid/x.tessivane-group")})
        EXPECT_EQ (readSavedGroupFile (source, contents, false, samples).getErrorMessage(),
                   "Could not open the saved group.");
}

// ---- Embedded samples --------------------------------------------------------------------------

TEST_F (SavedGroupFiles, MalformedOrUnreferencedSamplesAreRefused)
{
    const auto wav = wavBytes (64, 0.5f);
    const auto name = digestOf (wav) + "-kick.wav";
    const auto reference = juce::String (sampleLibraryPrefix) + name;
    const auto plain = juce::Base64::toBase64 (wav.getData(), wav.getSize());

    // The unaltered pair has to pass first. Otherwise the refusals below could come from the
    // set-up and not from the one thing each case changes.
    ASSERT_TRUE (read (groupWithSamples (reference, {sampleElement (name, plain)})).wasOk());

    struct Case
    {
        juce::String reference;
        juce::StringArray elements;
        juce::String message;
    };
    // Only the digest is put in upper case. Reference and element still agree, so the refusal
    // comes from comparing the digest, which must be spelled in lower case.
    const auto upper = digestOf (wav).toUpperCase() + "-kick.wav";
    // A bad reference means the name is at fault: no module uses it, it occurs twice, it lacks the
    // digest and hyphen, or it holds a character that a file name cannot. A bad sample means the
    // data is at fault: a line break inside the base64, no data, text that is not base64, or, in
    // the last case, valid base64 whose bytes do not have the digest in the name.
    const Case cases[] = {
        {juce::String (sampleLibraryPrefix) + upper, {sampleElement (upper, plain)}, badSample},
        {reference, {sampleElement (name, plain.substring (0, 8) + "\n" + plain.substring (8))}, badSample},
        {"sample-library:other.wav", {sampleElement (name, plain)}, badReference},
        {reference, {sampleElement (name, plain), sampleElement (name, plain)}, badReference},
        {reference, {sampleElement ("short-name.wav", plain)}, badReference},
        {reference, {sampleElement (digestOf (wav) + "_kick.wav", plain)}, badReference},
        {juce::String (sampleLibraryPrefix) + digestOf (wav) + "-a:b.wav",
         {sampleElement (digestOf (wav) + "-a:b.wav", plain)},
         badReference},
        {reference, {sampleElement (name, "")}, badSample},
        {reference, {sampleElement (name, "!!!!")}, badSample},
        {reference, {sampleElement (name, juce::Base64::toBase64 ("other bytes", 11))}, badSample},
    };
    for (const auto& c : cases)
        EXPECT_EQ (read (groupWithSamples (c.reference, c.elements)).getErrorMessage(), c.message)
            << c.reference << " " << c.elements.joinIntoString ("").substring (0, 80);
}

TEST_F (SavedGroupFiles, SamplesUpToTheirBudgetPassAndOneByteMoreIsRefused)
{
    // The budget covers every sample of a file together; a smaller one shows its edge quickly.
    SavedGroupLimits limits;
    // The budget counts decoded bytes: 3000 bytes take 4000 base64 characters and still pass
    // below.
    limits.sampleBytes = 3000;
    const auto sampleOf = [] (int size, char fill)
    {
        juce::MemoryBlock bytes ((size_t)size);
        bytes.fillWith ((juce::uint8)fill);
        return bytes;
    };
    // The parameter hides the fixture's samples folder, which is why that is reached through
    // this-> further down.
    const auto readWith = [&] (const std::vector<juce::MemoryBlock>& samples)
    {
        Patch patch;
        juce::StringArray elements;
        for (size_t i = 0; i < samples.size(); ++i)
        {
            // The digest has to be right even here, or the read would fail for the name and not
            // for the size. The bytes are not audio, which does no harm as nothing is installed or
            // decoded.
            const auto name = digestOf (samples[i]) + "-part" + juce::String ((int)i) + ".raw";
            auto sampler = makeCatalogueModule ((int)i + 1, kinds::samplePlayer, 300.0f * (float)i, 0.0f);
            sampler.samplePath = juce::String (sampleLibraryPrefix) + name;
            patch.modules.push_back (sampler);
            elements.add (sampleElement (name, juce::Base64::toBase64 (samples[i].getData(), samples[i].getSize())));
        }
        const auto text =
            documentText (*makeSavedGroupElement (patch))
                .replace ("</TessivaneSavedGroup>", elements.joinIntoString ("") + "</TessivaneSavedGroup>");
        StubStream stream (text, text.getNumBytesAsUTF8());
        SavedGroupContents read;
        return readSavedGroup (stream, read, false, samples.empty() ? juce::File() : this->samples, limits);
    };
    EXPECT_TRUE (readWith ({sampleOf (3000, 'a')}).wasOk());
    // Two samples of 1000 and 2000 bytes add up to exactly 3000. With 2001 the sum is 3001, and
    // the file is refused although each sample alone would fit.
    EXPECT_TRUE (readWith ({sampleOf (1000, 'a'), sampleOf (2000, 'b')}).wasOk());
    EXPECT_EQ (readWith ({sampleOf (3001, 'a')}).getErrorMessage(), badSample);
    EXPECT_EQ (readWith ({sampleOf (1000, 'a'), sampleOf (2001, 'b')}).getErrorMessage(), badSample);
}

// Follows one sample through four reads: without install, first install, install over the same
// bytes, and install over other bytes.
TEST_F (SavedGroupFiles, InstallingPutsSamplesInTheLibraryAndKeepsAMatchingFile)
{
    const auto wav = wavBytes (256, 0.5f);
    const auto name = digestOf (wav) + "-tone.wav";
    const auto text = groupWithSamples (juce::String (sampleLibraryPrefix) + name,
                                        {sampleElement (name, juce::Base64::toBase64 (wav.getData(), wav.getSize()))});

    // Read without installing: nothing is written and no audio is decoded.
    ASSERT_TRUE (read (text, false).wasOk());
    EXPECT_FALSE (samples.getChildFile (name).exists());
    EXPECT_EQ (contents.patch.modules[0].sampleData, nullptr);

    ASSERT_TRUE (read (text, true).wasOk());
    const auto installed = samples.getChildFile (name);
    ASSERT_TRUE (installed.existsAsFile());
    ASSERT_NE (contents.patch.modules[0].sampleData, nullptr);
    EXPECT_EQ (contents.patch.modules[0].sampleData->audio.getNumSamples(), 256);

    // The same bytes already there: the file is not written again.
    const auto stamp = juce::Time (2001, 1, 1, 0, 0);
    // A rewrite would set the file to the current time, so finding the old stamp afterwards shows
    // that the file was kept. The stamp is in whole seconds, which survives a file system that
    // stores no finer times.
    ASSERT_TRUE (installed.setLastModificationTime (stamp));
    ASSERT_TRUE (read (text, true).wasOk());
    EXPECT_EQ (installed.getLastModificationTime(), stamp);

    // Other content under that name is replaced by the bytes that match the name.
    ASSERT_TRUE (installed.replaceWithText ("tampered"));
    ASSERT_TRUE (read (text, true).wasOk());
    juce::MemoryBlock now;
    ASSERT_TRUE (installed.loadFileAsData (now));
    EXPECT_EQ (now, wav);

    // No temporary file is left beside it.
    EXPECT_EQ (samples.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 1);
}

TEST_F (SavedGroupFiles, ASampleEntersTheLibraryWholeAndOnlyOnceItDecodes)
{
    // Returns the document and hands the sample's file name back through the second argument. The
    // name variable is reused further down, so it belongs to the last group built.
    const auto groupOf = [this] (const juce::MemoryBlock& bytes, juce::String& name)
    {
        name = digestOf (bytes) + "-tone.wav";
        return groupWithSamples (juce::String (sampleLibraryPrefix) + name,
                                 {sampleElement (name, juce::Base64::toBase64 (bytes.getData(), bytes.getSize()))});
    };
    // Hidden files are included, so leftover work files, whose names start with a dot, show up in
    // the comparison.
    const auto everythingIn = [this]
    {
        juce::StringArray names;
        for (const auto& file : samples.findChildFiles (juce::File::findFiles, false, "*"))
            names.add (file.getFileName());
        names.sort (false);
        return names;
    };

    // Bytes that match their name but are not audio: refused with the decoder's words, nothing kept,
    // and a file already under that name stays as it was.
    juce::MemoryBlock noise;
    // Sixteen bytes that begin like a WAV file but hold no format or audio. Their digest is
    // correct, so the read gets past the name check and fails in the decoder.
    noise.append ("RIFF....WAVEjunk", 16);
    juce::String name;
    const auto broken = groupOf (noise, name);
    ASSERT_TRUE (samples.createDirectory());
    const auto there = samples.getChildFile (name);
    // This content does not match the digest, so a valid sample would have replaced it. That it
    // survives shows that decoding comes before anything is replaced.
    ASSERT_TRUE (there.replaceWithText ("kept"));
    EXPECT_EQ (read (broken, true).getErrorMessage(), "This file could not be read as audio.");
    EXPECT_EQ (there.loadFileAsString(), "kept");
    EXPECT_EQ (everythingIn(), juce::StringArray (name));
    ASSERT_TRUE (there.deleteFile());

    // A work file an earlier kill left goes with the next install.
    const auto left = samples.getChildFile (".sample-00ff00ff00ff00ff.wav");
    ASSERT_TRUE (left.replaceWithText ("part"));
    // Work files are aged by an hour before the install that should remove them. The test says
    // nothing about fresh ones.
    ASSERT_TRUE (left.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));

    // A kill at any step of an install leaves no sample or the whole one, never a part under its name.
    const auto wav = wavBytes (4096, 0.5f);
    const auto good = groupOf (wav, name);
    const auto installed = samples.getChildFile (name);
    // Each step is paired with whether the sample must be there after a kill at that point.
    // Renaming is what makes it appear: up to then the data is only in the work file.
    const std::pair<ReplacementStep, bool> steps[] = {
        {ReplacementStep::halfWritten, false}, {ReplacementStep::flushed, false}, {ReplacementStep::renamed, true}};
    for (const auto& [step, whole] : steps)
    {
        SCOPED_TRACE ((int)step);
        // A file with matching bytes would be kept and not written again, so no step would be
        // reached and the child would not be killed.
        installed.deleteFile();
        // A static can be used by the lambda below without a capture. Its initialiser runs only on
        // the first turn, so the assignment after it is what sets the later steps.
        static ReplacementStep stopAt;
        stopAt = step;
        // The install runs in a forked copy of this process, which lets it die midway while the
        // test goes on and looks at the folder.
        const auto child = ::fork();
        ASSERT_GE (child, 0);
        if (child == 0)
        {
            // Set in the child only, so the parent's own installs are not interrupted. SIGKILL
            // cannot be caught: no destructor or clean-up runs, and the work file stays behind as
            // after a real kill.
            replacementStepObserver = [] (ReplacementStep reached)
            {
                if (reached == stopAt)
                    ::raise (SIGKILL);
            };
            read (good, true);
            ::_exit (0);
        }
        int status = 0;
        // Waiting is needed before looking at the folder, as the child may still be writing until
        // then.
        ASSERT_EQ (::waitpid (child, &status, 0), child);
        // If the step was never reached, the child leaves through _exit, which is no signal, and
        // the test stops here instead of passing on a complete install.
        ASSERT_TRUE (WIFSIGNALED (status)) << "the install ran to its end";
        juce::MemoryBlock now;
        // When the sample should be absent, this check would also accept a partial file. The next
        // one closes that gap by asking that no file has the name at all.
        EXPECT_EQ (installed.existsAsFile() && installed.loadFileAsData (now) && now == wav, whole);
        EXPECT_EQ (installed.existsAsFile(), whole);
    }
    // The killed children left these behind moments ago, so they are aged like the first one.
    for (const auto& file : samples.findChildFiles (juce::File::findFiles, false, ".sample-*"))
        ASSERT_TRUE (file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));
    // The last step left a complete sample. Without removing it, the final read would keep that
    // file and not install anew.
    installed.deleteFile();
    ASSERT_TRUE (read (good, true).wasOk());
    ASSERT_NE (contents.patch.modules[0].sampleData, nullptr);
    EXPECT_EQ (everythingIn(), juce::StringArray (name)) << "the work files kills left are gone";
}

// The document refers to a library sample but does not embed it. The module keeps its path, so the
// reference is not lost even though there is no audio.
TEST_F (SavedGroupFiles, AMissingReferencedSampleLeavesTheModuleSilentButTheReadSucceeds)
{
    const auto text = groupWithSamples ("sample-library:absent.wav", {});
    ASSERT_TRUE (read (text, true).wasOk());
    EXPECT_EQ (contents.patch.modules[0].sampleData, nullptr);
    EXPECT_EQ (contents.patch.modules[0].samplePath, "sample-library:absent.wav");
}

// ---- Writing ------------------------------------------------------------------------------------------

TEST_F (SavedGroupFiles, WritingNeverReplacesAGroupAndNumbersTheName)
{
    const auto element = makeSavedGroupElement (twoModules());
    // The process id keeps test runs going on side by side from waiting for each other's lock.
    const auto lock = "saved-group-test-" + juce::String (::getpid());
    // The second round meets the names of the first. "Drums" becomes "Drums2", while "Kit 808"
    // becomes "Kit 808_2", since a bare 2 would read as 8082.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE (writeSavedGroupFile (folder, "Drums", *element, lock).wasOk());
        EXPECT_TRUE (writeSavedGroupFile (folder, "Kit 808", *element, lock).wasOk());
    }
    for (const auto* name :
         {"Drums.tessivane-group", "Drums2.tessivane-group", "Kit 808.tessivane-group", "Kit 808_2.tessivane-group"})
        EXPECT_TRUE (folder.getChildFile (name).existsAsFile()) << name;

    // Nothing hidden stays behind, and what was written reads back.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, ".*"))
        ADD_FAILURE() << file.getFileName();
    EXPECT_TRUE (
        readSavedGroupFile (juce::URL (folder.getChildFile ("Drums2.tessivane-group")), contents, false, samples)
            .wasOk());
}

TEST_F (SavedGroupFiles, ADocumentIsReplacedWholeThroughAHiddenTemporaryFile)
{
    // The folder "deeper" does not exist yet, so the writer has to create it.
    const auto target = folder.getChildFile ("deeper/Export.tessivane-group");
    ASSERT_TRUE (writeXmlViaTemporaryFile (target, *makeSavedGroupElement (twoModules())).wasOk());
    Patch one;
    one.modules = {makeCatalogueModule (1, kinds::noise, 0.0f, 0.0f)};
    ASSERT_TRUE (writeXmlViaTemporaryFile (target, *makeSavedGroupElement (one)).wasOk());
    ASSERT_TRUE (readSavedGroupFile (juce::URL (target), contents, false, samples).wasOk());
    // One module and not two shows that the second document took the place of the first.
    EXPECT_EQ (contents.patch.modules.size(), 1u);

    const auto text = target.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // Hidden files count here, so a temporary file left next to the target would make this 2.
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);

    // A target that cannot be written (a folder of the kernel's, where no file can be made) reports it.
    EXPECT_EQ (writeXmlViaTemporaryFile (juce::File ("/proc/self/G.tessivane-group"), *makeSavedGroupElement (one))
                   .getErrorMessage(),
               "Could not write G.tessivane-group.");
}

TEST_F (SavedGroupFiles, ALibraryHeldByAnotherProcessIsReportedBusyAndNothingIsWritten)
{
    // The lock name is unique to this process, so the only contender is the one started below.
    const auto lockName = "saved-group-busy-" + juce::String (::getpid());
    const auto lockFile = InterProcessFileLock (lockName).getLockFile();
    const auto marker = folder.getChildFile ("holding");
    juce::ChildProcess holder;
    // The flock tool takes the lock first and then runs the shell, so the marker file can only
    // appear once the lock is held. The lock stays taken for about four seconds, and the write has
    // to give up within that time to report busy.
    ASSERT_TRUE (holder.start (juce::StringArray{"flock", lockFile.getFullPathName(), "sh", "-c",
                                                 "touch '" + marker.getFullPathName() + "'; sleep 4"}));
    // Waits up to 500 times 10 ms, five seconds, for the marker. Writing earlier could win the
    // lock and succeed.
    for (int i = 0; i < 500 && !marker.exists(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    ASSERT_TRUE (marker.exists());

    EXPECT_EQ (writeSavedGroupFile (folder, "Busy", *makeSavedGroupElement (twoModules()), lockName).getErrorMessage(),
               "The Saved Groups library is busy. Try again.");
    EXPECT_FALSE (folder.getChildFile ("Busy.tessivane-group").exists());
    holder.kill();
}

// ---- Extent and names ------------------------------------------------------------------------------

TEST (SavedGroupExtent, CoversModulesAndFramesAndIsEmptyWithoutThem)
{
    EXPECT_EQ (savedGroupBounds ({}), juce::Rectangle<float>());

    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 100.0f, 50.0f)};
    const auto one = savedGroupBounds (patch);
    EXPECT_EQ (one.getPosition(), juce::Point<float> (100.0f, 50.0f));
    EXPECT_GT (one.getWidth(), 0.0f);

    ModuleGroup frame;
    // The frame spans x from -20 to 20 and y from 10 to 40, up and left of the module at (100,
    // 50). The union therefore takes its left and top edges from the frame and its right edge from
    // the module.
    frame.x = -20.0f;
    frame.y = 10.0f;
    frame.width = 40.0f;
    frame.height = 30.0f;
    patch.groups = {frame};
    const auto both = savedGroupBounds (patch);
    EXPECT_EQ (both.getX(), -20.0f);
    EXPECT_EQ (both.getY(), 10.0f);
    EXPECT_EQ (both.getRight(), one.getRight());
}

// Forbidden characters are dropped, not replaced, so "a/b:c?d" gives "abcd". Spaces and dots go at
// both ends, but spaces inside stay. The result can be empty, which a caller has to expect.
TEST (SavedGroupNames, CleaningKeepsWhatAFileNameCanHold)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    for (const auto& c : {Case{"  Drums  ", "Drums"}, Case{"a/b:c?d", "abcd"}, Case{" . . ", ""},
                          Case{"..hidden..", "hidden"}, Case{"Kit 808", "Kit 808"}, Case{"\"#@,;:<>*^|?\\/", ""}})
        EXPECT_EQ (sanitizeSavedGroupName (c.in), c.out) << c.in;
    // Long names are cut to 96 characters, which leaves room for a number and the extension.
    EXPECT_EQ (sanitizeSavedGroupName (juce::String::repeatedString ("x", 200)).length(), 96);
    // The last part of the given path is swapped for "Tessivane", so the folder lies beside the
    // one passed in and not inside it.
    EXPECT_EQ (savedGroupsFolderBeside (juce::File ("/p/Presets/TessivaneFX")).getFullPathName(),
               "/p/Presets/Tessivane/Saved Groups");
}
} // namespace tessivane::saved_group_file_test
