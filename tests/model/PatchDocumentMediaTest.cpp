#include "DocumentTestSupport.h"
#include "HostedPluginFake.h"

#include "model/SampleData.h"
#include "model/SampleLibrary.h"
#include "support/TestEnvironment.h"
#include "wavetables/FactoryWavetables.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace tessivane::test::patch_document_media
{
namespace
{
// Module ids, not array indices. The text module takes no media and serves as a wrong target in
// several tests.
constexpr int sampler = 1;
constexpr int granular = 2;
constexpr int text = 3;
constexpr int wavetableOscillator = 4;
constexpr int wavetableFilter = 5;
constexpr int host = 6;

Patch mediaPatch()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (sampler, kinds::samplePlayer, 0.0f, 0.0f),
                     makeCatalogueModule (granular, kinds::granularOscillator, 600.0f, 0.0f),
                     makeCatalogueModule (text, kinds::text, 1200.0f, 0.0f),
                     makeCatalogueModule (wavetableOscillator, kinds::wavetableOscillator, 0.0f, 800.0f),
                     makeCatalogueModule (wavetableFilter, kinds::wavetableFilter, 600.0f, 800.0f),
                     makeCatalogueModule (host, kinds::host, 0.0f, 1600.0f)};
    return patch;
}

// Stands in for the audio file decoder: it hands out one prepared object, or fails with a message,
// and counts its calls.
struct FakeDecoder
{
    // The returned function holds a pointer to this object, so the fake must outlive it and stay
    // where it is.
    PatchDocument::SampleDecoder decoder()
    {
        return [this] (const juce::File& file, std::shared_ptr<SampleData>& out)
        {
            // Counted before the outcome is decided, so zero calls proves that the document
            // refused without trying to decode.
            ++calls;
            lastFile = file;
            // A message means failure and leaves the output untouched; an empty text means
            // success.
            if (failure.isNotEmpty())
                return failure;
            // The same object is handed out each time, which lets tests compare sample data by
            // pointer.
            out = data;
            return juce::String();
        };
    }

    std::shared_ptr<SampleData> data = std::make_shared<SampleData>();
    juce::String failure;
    juce::File lastFile;
    int calls = 0;
};

// A hosted plug-in that loads nothing; it answers for the parameter ids a test gives it.
class DescribedPlugin : public InertPlugin
{
public:
    DescribedPlugin (juce::String format, juce::String file, int uniqueId, juce::StringArray parameterIds = {})
        : described{std::move (format), std::move (file), uniqueId, uniqueId + 1}
        , parameters (std::move (parameterIds))
    {
    }

    HostedPluginIdentity identity() const override { return described; }
    bool hasParameter (const juce::String& parameterId) const override { return parameters.contains (parameterId); }

    HostedPluginIdentity described;
    // Public and changeable, so a test can teach an already loaded plug-in further ids.
    juce::StringArray parameters;
};

// An untagged float WAV holding whole cycles of a sine.
juce::MemoryBlock wavetableWav (int samples)
{
    juce::MemoryBlock bytes;
    {
        // The writer takes over this stream and deletes it, hence the plain new.
        auto* stream = new juce::MemoryOutputStream (bytes, false);
        juce::WavAudioFormat format;
        // The writer must be destroyed before the block is returned. Its destruction completes the
        // WAV header, and the stream it owns then trims the block to the bytes written. The inner
        // scope sees to that.
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream, 44100.0, 1, 32, {}, 0));
        juce::AudioBuffer<float> audio (1, samples);
        // A cycle is 2048 samples long, so 2048 samples hold one cycle and 4096 hold two.
        for (int i = 0; i < samples; ++i)
            audio.setSample (0, i, 0.5f * std::sin (juce::MathConstants<float>::twoPi * (float)(i % 2048) / 2048.0f));
        writer->writeFromAudioSampleBuffer (audio, 0, samples);
    }
    return bytes;
}

class MediaEdits : public DocumentTest
{
protected:
    MediaEdits() { install (mediaPatch()); }

    std::uint64_t tokenOf (int id) const { return module (id).instanceToken; }

    // Leaving out the token loads into whatever instance the module currently has. The result is
    // the message from the document, or the one from the decoder if decoding failed.
    juce::String load (int id, const juce::File& file, std::optional<std::uint64_t> token = std::nullopt)
    {
        return document.loadSample (id, file, token, decoder.decoder());
    }

    FakeDecoder decoder;
};

//==============================================================================
// Sample references

TEST (SampleLibraryPath, FilesDirectlyInTheLibraryAreStoredByName)
{
    const auto library = sampleLibraryFolder();
    // The library has to resolve below the test home, which keeps these tests out of the user's
    // own sample folder.
    EXPECT_TRUE (library.isAChildOf (testHome()));
    EXPECT_TRUE (library.getFullPathName().endsWith ("Orvanta/Tessivane/Samples"));

    EXPECT_EQ (toSampleLibraryPath (library.getChildFile ("Kick.wav"), library), "sample-library:Kick.wav");

    // Only the bare file name is stored in a library reference, so a file in a subfolder needs its
    // full path to be found again.
    const auto nested = library.getChildFile ("Drums/Kick.wav");
    EXPECT_EQ (toSampleLibraryPath (nested, library), nested.getFullPathName());
    const auto elsewhere = testHome().getChildFile ("Kick.wav");
    EXPECT_EQ (toSampleLibraryPath (elsewhere, library), elsewhere.getFullPathName());
}

// File names are case-sensitive here: a folder that differs only in case is a different folder, and
// a file in it would not be found again under the library reference.
TEST (SampleLibraryPath, FoldersDifferingInCaseAreDifferentFolders)
{
    const auto library = testHome().getChildFile ("Library/Samples");
    const auto lookalike = testHome().getChildFile ("library/samples/Kick.wav");
    EXPECT_EQ (toSampleLibraryPath (lookalike, library), lookalike.getFullPathName());
}

//==============================================================================
// Loading and clearing samples

TEST_F (MediaEdits, LoadingIntoAModuleWithoutAudioAsksForOne)
{
    const auto before = trace();
    // Three refusals: a module that takes no audio, an id that does not exist, and a token one too
    // high. The last two share a message, since for the caller the module it meant is gone either
    // way.
    EXPECT_EQ (load (text, testHome().getChildFile ("Kick.wav")), "Select a module that can load audio files first.");
    EXPECT_EQ (load (99, testHome().getChildFile ("Kick.wav")), "The sample module has changed.");
    EXPECT_EQ (load (sampler, testHome().getChildFile ("Kick.wav"), tokenOf (sampler) + 1),
               "The sample module has changed.");
    // The checks come before decoding, so a hopeless request costs no file access.
    EXPECT_EQ (decoder.calls, 0);
    EXPECT_EQ (trace(), before);
}

TEST_F (MediaEdits, ALibrarySampleIsStoredByNameWithItsDataAndANewInstance)
{
    const auto file = sampleLibraryFolder().getChildFile ("Kick.wav");
    const auto oldToken = tokenOf (sampler);
    const auto before = trace();

    EXPECT_EQ (load (sampler, file, oldToken), "");

    EXPECT_EQ (decoder.lastFile, file);
    EXPECT_EQ (module (sampler).samplePath, "sample-library:Kick.wav");
    EXPECT_EQ (module (sampler).sampleData, decoder.data);
    // New sample data means a new instance, so the token taken before the load no longer matches.
    EXPECT_NE (tokenOf (sampler), oldToken);
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);
    EXPECT_EQ (trace().engineCalls, before.engineCalls + 1);

    // The token from before the load is stale now.
    EXPECT_EQ (load (sampler, file, oldToken), "The sample module has changed.");

    // The refused load just above added no undo step, so this one undo takes back the successful
    // load, path and data together.
    document.undo();
    EXPECT_EQ (module (sampler).samplePath, "");
    EXPECT_EQ (module (sampler).sampleData, nullptr);
}

TEST_F (MediaEdits, AFailedDecodeKeepsTheOldSample)
{
    ASSERT_EQ (load (granular, testHome().getChildFile ("Pad.wav")), "");
    const auto loaded = module (granular);
    const auto before = trace();

    // From here on the fake fails whatever the file is. The document passes its message on word
    // for word and leaves the earlier path and data in place.
    decoder.failure = "This file could not be read as audio.";
    EXPECT_EQ (load (granular, testHome().getChildFile ("notes.txt")), decoder.failure);

    EXPECT_EQ (module (granular).samplePath, loaded.samplePath);
    EXPECT_EQ (module (granular).sampleData, loaded.sampleData);
    EXPECT_EQ (trace(), before);
}

TEST_F (MediaEdits, ClearingASampleDropsPathAndData)
{
    const auto before = trace();
    // Nothing is loaded yet, and a text module cannot hold a sample, so neither call is an edit.
    document.clearSample (sampler);
    document.clearSample (text);
    EXPECT_EQ (trace(), before);

    ASSERT_EQ (load (sampler, testHome().getChildFile ("Kick.wav")), "");
    const auto token = tokenOf (sampler);
    document.clearSample (sampler);
    EXPECT_EQ (module (sampler).samplePath, "");
    EXPECT_EQ (module (sampler).sampleData, nullptr);
    EXPECT_NE (tokenOf (sampler), token);
    // One step for the load and one for the clear.
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 2);
}

//==============================================================================
// Wavetables

TEST_F (MediaEdits, BuiltInWavetablesReplaceAnImportedOne)
{
    const auto before = trace();
    // The first two values lie outside the built-in tables, the third is the table already
    // selected, and the sampler has no wavetable.
    document.selectWavetable (wavetableOscillator, static_cast<WavetableBank> (18));
    document.selectWavetable (wavetableOscillator, static_cast<WavetableBank> (-1));
    document.selectWavetable (wavetableOscillator, module (wavetableOscillator).builtInWavetable);
    document.selectWavetable (sampler, WavetableBank::organ);
    EXPECT_EQ (trace(), before);

    document.selectWavetable (wavetableOscillator, WavetableBank::organ);
    EXPECT_EQ (module (wavetableOscillator).builtInWavetable, WavetableBank::organ);

    const auto table = factoryWavetable (WavetableBank::glassVowels);
    ASSERT_TRUE (document.setImportedWavetable (wavetableOscillator, table, tokenOf (wavetableOscillator), false));
    // The built-in choice is still organ from before the import, yet this call counts as an edit
    // because it removes the imported table. Comparing only the built-in value would leave the
    // import in place. It is the third step, after the first selection and the import.
    document.selectWavetable (wavetableOscillator, WavetableBank::organ); // the current built-in table
    EXPECT_EQ (module (wavetableOscillator).importedWavetable, nullptr);
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 3);
}

TEST_F (MediaEdits, InstallingTheSameTableAgainOnlyMovesThePosition)
{
    const auto table = factoryWavetable (WavetableBank::choir);
    const auto token = tokenOf (wavetableFilter);
    const auto before = trace();

    // In turn: no table, a stale token, a module of the wrong kind and an unknown id.
    EXPECT_FALSE (document.setImportedWavetable (wavetableFilter, nullptr, token, false));
    EXPECT_FALSE (document.setImportedWavetable (wavetableFilter, table, token + 1, false));
    EXPECT_FALSE (document.setImportedWavetable (sampler, table, tokenOf (sampler), false));
    EXPECT_FALSE (document.setImportedWavetable (99, table, token, false));
    EXPECT_EQ (trace(), before);

    EXPECT_TRUE (document.setImportedWavetable (wavetableFilter, table, token, false));
    // Installing the table that is already there reports success without adding a step. The token
    // is read again here, so the call holds whether or not the first install renewed it.
    EXPECT_TRUE (document.setImportedWavetable (wavetableFilter, table, tokenOf (wavetableFilter), false));
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);

    document.setParameter (wavetableFilter, 0, 0.3f);
    const auto moved = trace();
    // The last argument asks for the position, parameter 0, to be centred. The table is the same,
    // so the step added here comes only from 0.3 becoming 0.5.
    EXPECT_TRUE (document.setImportedWavetable (wavetableFilter, table, tokenOf (wavetableFilter), true));
    EXPECT_EQ (module (wavetableFilter).parameters[0], 0.5f);
    EXPECT_EQ (trace().undoDepth, moved.undoDepth + 1);

    const auto centred = trace();
    // Table and position both match already: still a success, but no edit.
    EXPECT_TRUE (document.setImportedWavetable (wavetableFilter, table, tokenOf (wavetableFilter), true));
    EXPECT_EQ (trace(), centred);
}

TEST_F (MediaEdits, ImportingASingleCycleCentresThePosition)
{
    document.setParameter (wavetableOscillator, 0, 0.1f);
    const auto bytes = wavetableWav (2048);
    // The stream reads straight from the block without copying it, so the block must stay alive
    // until the import is done.
    juce::MemoryInputStream input (bytes, false);

    EXPECT_EQ (document.importWavetable (wavetableOscillator, input, "Sine", tokenOf (wavetableOscillator)), "");

    const auto imported = module (wavetableOscillator);
    ASSERT_NE (imported.importedWavetable, nullptr);
    // A single cycle ends up as a table of three frames, and the position moves from 0.1 to the
    // middle.
    EXPECT_EQ (imported.importedWavetable->frameCount(), 3);
    EXPECT_EQ (imported.parameters[0], 0.5f);
}

TEST_F (MediaEdits, ImportingSeveralFramesKeepsThePosition)
{
    document.setParameter (wavetableOscillator, 0, 0.1f);
    const auto bytes = wavetableWav (4096);
    juce::MemoryInputStream input (bytes, false);

    EXPECT_EQ (document.importWavetable (wavetableOscillator, input, "Sine", tokenOf (wavetableOscillator)), "");
    EXPECT_NE (module (wavetableOscillator).importedWavetable, nullptr);
    // With two cycles in the file there are already frames to move through, so the user's position
    // is left alone.
    EXPECT_FLOAT_EQ (module (wavetableOscillator).parameters[0], 0.1f);
}

TEST_F (MediaEdits, ImportFailuresReportAndChangeNothing)
{
    const auto before = trace();
    const auto bytes = wavetableWav (2048);

    // Each attempt gets its own stream, because reading moves the position. The bytes are valid,
    // so these three refusals can only come from the module or its token.
    juce::MemoryInputStream forGoneModule (bytes, false);
    EXPECT_EQ (document.importWavetable (99, forGoneModule, "Sine", 1), "The wavetable module is no longer available.");
    juce::MemoryInputStream forStaleToken (bytes, false);
    EXPECT_EQ (document.importWavetable (wavetableOscillator, forStaleToken, "Sine", tokenOf (wavetableOscillator) + 1),
               "The wavetable module is no longer available.");
    juce::MemoryInputStream forSampler (bytes, false);
    EXPECT_EQ (document.importWavetable (sampler, forSampler, "Sine", tokenOf (sampler)),
               "The wavetable module is no longer available.");

    const char garbage[] = "not a wavetable at all";
    juce::MemoryInputStream broken (garbage, sizeof (garbage), false);
    // Just the presence of a message is checked, since its wording belongs to the reader of the
    // file.
    EXPECT_NE (document.importWavetable (wavetableOscillator, broken, "Junk", tokenOf (wavetableOscillator)), "");

    EXPECT_EQ (module (wavetableOscillator).importedWavetable, nullptr);
    EXPECT_EQ (trace(), before);
}

//==============================================================================
// Hosted plug-ins

class HostEdits : public MediaEdits
{
protected:
    // The order matters: an assignment is accepted only for the plug-in object that is loaded. The
    // base constructor has installed the patch by now, and the member below is initialised before
    // this body runs.
    HostEdits()
    {
        document.setHostedPlugin (host, plugin, std::nullopt);
        document.setHostCvAssignment (host, *plugin, "cutoff", HostCvAssignment{2, true});
    }

    std::shared_ptr<DescribedPlugin> plugin =
        std::make_shared<DescribedPlugin> ("VST3", "/plugins/Filter.vst3", 11, juce::StringArray{"cutoff", "drive"});
};

TEST_F (HostEdits, AReloadOfTheSamePluginKeepsItsAssignments)
{
    // A new object with the same identity but no parameter ids. The assignment to cutoff still
    // survives, so it is the identity that decides and not the parameter list.
    auto reloaded = std::make_shared<DescribedPlugin> ("VST3", "/plugins/Filter.vst3", 11);
    document.setHostedPlugin (host, reloaded, tokenOf (host));

    EXPECT_EQ (module (host).hostedPlugin, reloaded);
    EXPECT_EQ (module (host).hostCvAssignments.size(), 1u);
}

// A case name, followed by the identity of the plug-in that replaces the fixture's.
struct PluginChange
{
    const char* name;
    const char* format;
    const char* file;
    int uniqueId;
};

void PrintTo (const PluginChange& c, std::ostream* os)
{
    *os << c.name;
}

class PluginChanges : public HostEdits, public ::testing::WithParamInterface<PluginChange>
{
};

TEST_P (PluginChanges, ADifferentPluginClearsTheAssignments)
{
    const auto& c = GetParam();
    auto other = std::make_shared<DescribedPlugin> (c.format, c.file, c.uniqueId);
    document.setHostedPlugin (host, other, std::nullopt);

    EXPECT_EQ (module (host).hostedPlugin, other);
    EXPECT_TRUE (module (host).hostCvAssignments.empty());
}

// Each case differs from the fixture's plug-in in one argument: format, file or unique id. A
// single difference is enough to make it another plug-in, whose parameters the old assignments do
// not fit.
INSTANTIATE_TEST_SUITE_P (Changes, PluginChanges,
                          ::testing::Values (PluginChange{"OtherFormat", "LV2", "/plugins/Filter.vst3", 11},
                                             PluginChange{"OtherFile", "VST3", "/plugins/Other.vst3", 11},
                                             PluginChange{"OtherUniqueId", "VST3", "/plugins/Filter.vst3", 12}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (HostEdits, UnloadingClearsAndTheSameObjectOrAStaleTokenDoNothing)
{
    const auto before = trace();
    // In turn: the object already loaded, an unload with a stale token, and a module that cannot
    // host plug-ins.
    document.setHostedPlugin (host, plugin, std::nullopt);
    document.setHostedPlugin (host, nullptr, tokenOf (host) + 1);
    document.setHostedPlugin (text, nullptr, std::nullopt);
    EXPECT_EQ (trace(), before);

    document.setHostedPlugin (host, nullptr, tokenOf (host));
    EXPECT_EQ (module (host).hostedPlugin, nullptr);
    // The assignments go together with the plug-in, since they name parameters that only it has.
    EXPECT_TRUE (module (host).hostCvAssignments.empty());
}

TEST_F (HostEdits, AssignmentsNeedAKnownParameterAndAFreeChange)
{
    const auto longId = juce::String::repeatedString ("p", 1025);
    // Same identity as the loaded plug-in, and it knows cutoff, but it is a different object. An
    // assignment made through it must be refused.
    DescribedPlugin stranger ("VST3", "/plugins/Filter.vst3", 11, juce::StringArray{"cutoff"});
    // The plug-in now knows this id, so its length of 1025 is the only reason left to refuse it.
    // The limit is 1024, which is accepted further down.
    plugin->parameters.add (longId);
    const auto before = trace();

    // The first value may run from 0 to 7. Both ends are accepted below, while 8 and -1 are turned
    // away here.
    document.setHostCvAssignment (host, *plugin, "drive", HostCvAssignment{8, false});
    document.setHostCvAssignment (host, *plugin, "drive", HostCvAssignment{-1, false});
    document.setHostCvAssignment (host, *plugin, "", HostCvAssignment{1, false});
    document.setHostCvAssignment (host, *plugin, longId, HostCvAssignment{1, false});
    document.setHostCvAssignment (host, *plugin, "resonance", HostCvAssignment{1, false});
    document.setHostCvAssignment (host, stranger, "cutoff", HostCvAssignment{1, false});
    document.setHostCvAssignment (host, *plugin, "cutoff", HostCvAssignment{2, true}); // already so
    document.setHostCvAssignment (host, *plugin, "drive", std::nullopt);               // nothing to clear
    EXPECT_EQ (trace(), before);

    const auto longestId = juce::String::repeatedString ("q", 1024);
    plugin->parameters.add (longestId);
    document.setHostCvAssignment (host, *plugin, longestId, HostCvAssignment{7, false});
    // The first value stays 2 and only the flag changes, which is enough to count as an edit.
    document.setHostCvAssignment (host, *plugin, "cutoff", HostCvAssignment{2, false});
    document.setHostCvAssignment (host, *plugin, "drive", HostCvAssignment{0, true});

    const auto assignments = module (host).hostCvAssignments;
    EXPECT_EQ (assignments.size(), 3u);
    EXPECT_EQ (assignments.at ("cutoff"), (HostCvAssignment{2, false}));
    EXPECT_EQ (assignments.at (longestId), (HostCvAssignment{7, false}));

    document.setHostCvAssignment (host, *plugin, "drive", std::nullopt);
    EXPECT_EQ (module (host).hostCvAssignments.count ("drive"), 0u);
    // Four steps: the longest id, the changed cutoff, drive assigned and drive cleared.
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 4);
}

TEST_F (HostEdits, BufferSizesAndLatencyCompensation)
{
    const auto before = trace();
    // 48 and 128 are not accepted as sizes, the text module has no buffer, and compensation is
    // already on.
    document.setHostBufferSize (host, 48);
    document.setHostBufferSize (host, 128);
    document.setHostBufferSize (host, 64); // the default
    document.setHostBufferSize (text, 32);
    document.setHostLatencyCompensation (true);
    EXPECT_EQ (trace(), before);

    document.setHostBufferSize (host, 16);
    document.setHostLatencyCompensation (false);
    EXPECT_EQ (module (host).hostBufferSize, 16);
    EXPECT_FALSE (state().patch.hostLatencyCompensation);
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 2);
    // Buffer size and compensation both reach the engine, with one call for each edit.
    EXPECT_EQ (trace().engineCalls, before.engineCalls + 2);
}
} // namespace
} // namespace tessivane::test::patch_document_media
