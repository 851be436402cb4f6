/*
 * Tests the path of a sample from a file on disk to a module of a document. Most tests write a
 * small WAV file through WavFile and the SampleLoading fixture, then call loadSampleData, which
 * returns an empty string and sets the data, or returns a message and leaves the caller's data
 * alone. When preparation is asked for, the data also gets half-rate levels and a peak overview,
 * which have tests of their own. The last parts load samples through a patch, where modules that
 * name the same file share one decode, and through a document.
 */
#include "PatchXmlTestSupport.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/DocumentTestSupport.h"
#include "model/SampleLibrary.h"
#include "patchfile/FileKinds.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SampleLevels.h"
#include "patchfile/SampleLoading.h"
#include "support/TestEnvironment.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <sndfile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <sys/stat.h>

namespace tessivane::sample_loading_test
{
namespace
{
// The messages are spelled out here and compared as whole strings, so a change of wording or a
// switch from one message to another makes a test fail.
const juce::String channelsMessage{"Choose a mono or stereo audio file."};
const juce::String tooLargeMessage{"Sample is too large (64 MiB decoded limit). Choose a shorter file."};
const juce::String notAudioMessage{"This file could not be read as audio."};
const juce::String missingMessage{"Sample file is missing. Load a replacement."};
const juce::String incompleteMessage{"The audio file could not be decoded completely."};

// A WAV file written byte by byte, so that its header may claim more frames than it holds: the
// decoder's frame count is the file's word, and the limits must hold before the data is read.
struct WavFile
{
    int channels = 1;
    int bitsPerSample = 16;
    // Goes with bitsPerSample: true needs 32 bits, false needs 16, as bytes() writes samples in
    // just these two sizes.
    bool floatingPoint = false;
    std::int64_t claimedFrames = 0;
    std::vector<float> samples; // interleaved; written as they are for float files, scaled for 16-bit

    juce::MemoryBlock bytes() const
    {
        juce::MemoryOutputStream out;
        // The size of one frame over all channels, 4 bytes for 16-bit stereo.
        const auto bytesPerFrame = channels * bitsPerSample / 8;
        // Taken from the claim, not from samples, which is what lets the header and the content
        // disagree.
        const auto dataBytes = (std::uint32_t) (claimedFrames * bytesPerFrame);
        out.write ("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, plus
        // the data.
        out.writeInt ((int)(36 + dataBytes));
        // Two tags in one write, the form type and the name of the first chunk; the 16 that
        // follows is the length of that chunk.
        out.write ("WAVEfmt ", 8);
        out.writeInt (16);
        // In a WAV header 3 stands for floating-point samples and 1 for integer PCM.
        out.writeShort (floatingPoint ? 3 : 1);
        out.writeShort ((short)channels);
        out.writeInt (44100);
        out.writeInt (44100 * bytesPerFrame);
        out.writeShort ((short)bytesPerFrame);
        out.writeShort ((short)bitsPerSample);
        out.write ("data", 4);
        out.writeInt ((int)dataBytes);
        for (const auto sample : samples)
        {
            // Integer samples must lie within -1 and 1, where 1 becomes 32767; more would not fit
            // a short. Values outside that range need a floating-point file, as in the test of
            // cleaned samples.
            if (floatingPoint)
                out.writeFloat (sample);
            else
                out.writeShort ((short)juce::roundToInt (sample * 32767.0f));
        }
        return out.getMemoryBlock();
    }
};

// Gives a file whose header is true to its content, as long as the number of samples is a multiple
// of the channels: 8 samples in 2 channels make 4 frames.
WavFile wavOf (int channels, std::vector<float> samples)
{
    WavFile wav;
    wav.channels = channels;
    // Has to come before the next line, which moves the samples away.
    wav.claimedFrames = (std::int64_t)samples.size() / channels;
    wav.samples = std::move (samples);
    return wav;
}

// Every test starts with a temporary folder and an empty data pointer; load() and the tests put
// their result in data.
class SampleLoading : public ::testing::Test
{
protected:
    juce::File write (const juce::String& name, const WavFile& wav)
    {
        auto file = folder.getChildFile (name);
        const auto bytes = wav.bytes();
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot be
        // used in a function that returns a file.
        EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        return file;
    }

    // The header and every frame it claims, as silence (sparse: costs no disk space).
    juce::File writeComplete (const juce::String& name, const WavFile& wav)
    {
        auto file = write (name, wav);
        const auto dataBytes = wav.claimedFrames * wav.channels * wav.bitsPerSample / 8;
        // The header is 44 bytes long, and growing a file fills it with zeros, which are silence
        // in 16-bit PCM. Mono with 16,777,216 frames becomes 44 + 33,554,432 bytes.
        std::filesystem::resize_file (file.getFullPathName().toStdString(), (std::uintmax_t) (44 + dataBytes));
        return file;
    }

    juce::String load (const juce::File& file, bool prepare = true)
    {
        // A failed load keeps what the pointer held before, so without this a test could read the
        // result of an earlier load.
        data = nullptr;
        return loadSampleData (file, data, prepare);
    }

    juce::File folder = test::makeTemporaryFolder ("sample-loading");
    std::shared_ptr<SampleData> data;
};

// ---- Limits and messages -------------------------------------------------------------------------

struct LimitCase
{
    const char* name;
    int channels;
    std::int64_t claimedFrames;
    // Empty for a file that must load, which also picks the branch of the test.
    juce::String message;
};

void PrintTo (const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one of SampleLoading.
class SampleLimits : public SampleLoading, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P (SampleLimits, AreCheckedBeforeTheSamplesAreRead)
{
    const auto& c = GetParam();
    WavFile wav;
    wav.channels = c.channels;
    wav.claimedFrames = c.claimedFrames;
    // An object of its own, so that comparing pointers tells whether the load replaced it.
    const auto previous = std::make_shared<SampleData>();
    data = previous;
    // Loaded unprepared: the limits are the subject, and building levels for the largest samples
    // would only cost time.
    EXPECT_EQ (loadSampleData (writeComplete ("limit.wav", wav), data, false), c.message);

    if (c.message.isEmpty())
    {
        ASSERT_NE (data, previous);
        EXPECT_EQ (data->audio.getNumChannels(), c.channels);
        EXPECT_EQ (data->audio.getNumSamples(), c.claimedFrames);
        EXPECT_DOUBLE_EQ (data->sampleRate, 44100.0);
    }
    else
    {
        EXPECT_EQ (data, previous) << "a failed load leaves the caller's data alone";
    }
}

// Decoded samples are 32-bit floats, so the limit of 64 MiB is 16,777,216 samples over all
// channels: 8,388,608 frames in stereo or 16,777,216 in mono. Each limit has a case at it and a
// case one frame past it. A file with no frames counts as not being audio.
INSTANTIATE_TEST_SUITE_P (SampleLoading, SampleLimits,
                          ::testing::Values (LimitCase{"three channels", 3, 4, channelsMessage},
                                             LimitCase{"stereo at the limit", 2, 8388608, {}},
                                             LimitCase{"stereo beyond the limit", 2, 8388609, tooLargeMessage},
                                             LimitCase{"mono at the limit", 1, 16777216, {}},
                                             LimitCase{"mono beyond the limit", 1, 16777217, tooLargeMessage},
                                             LimitCase{"no frames", 1, 0, notAudioMessage}));

TEST_F (SampleLoading, OnlyRegularAudioFilesAreOpened)
{
    // An empty path, an absent file and a folder are all reported as missing, while a path that
    // exists but is no regular file gets the "not audio" message.
    EXPECT_EQ (load ({}), missingMessage);
    EXPECT_EQ (load (folder.getChildFile ("absent.wav")), missingMessage);
    const auto subfolder = folder.getChildFile ("folder.wav");
    subfolder.createDirectory();
    EXPECT_EQ (load (subfolder), missingMessage);

    // A FIFO would block the open until a writer comes; a device would never end.
    const auto fifo = folder.getChildFile ("fifo.wav");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (load (fifo), notAudioMessage);
    EXPECT_EQ (load (juce::File ("/dev/zero")), notAudioMessage);

    // The name and the content both have to fit: this file has a known extension but no audio in
    // it, and the last one holds a proper WAV under an extension nobody decodes.
    const auto text = folder.getChildFile ("text.wav");
    text.replaceWithText ("no audio here");
    EXPECT_EQ (load (text), notAudioMessage);
    EXPECT_EQ (load (write ("sound.unknown", wavOf (1, {0.5f}))), notAudioMessage);
}

// Files found by fuzzing and made by hand: each is refused with its message, whatever the decoder
// inside makes of it, and the caller's data stays as it was.
struct HostileFileCase
{
    const char* file;
    juce::String message;
};

void PrintTo (const HostileFileCase& c, std::ostream* os)
{
    *os << c.file;
}

class HostileSampleFiles : public SampleLoading, public ::testing::WithParamInterface<HostileFileCase>
{
};

TEST_P (HostileSampleFiles, AreRefusedWithTheirMessage)
{
    // As in the limits test, a stand-alone object shows by its address that a refused load did not
    // touch the pointer.
    const auto previous = std::make_shared<SampleData>();
    data = previous;
    const auto file = test::fixturesFolder().getChildFile ("hostile").getChildFile (GetParam().file);
    // Tells a lost fixture apart from a file that was refused with the wrong message.
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (loadSampleData (file, data, true), GetParam().message);
    EXPECT_EQ (data, previous);
}

// The message depends on how far the decoder gets: some files are not accepted as audio at all,
// others open but do not deliver what they announce. The "claims-8m-frames" files pair a large
// claim with too little data in three formats.
INSTANTIATE_TEST_SUITE_P (SampleLoading, HostileSampleFiles,
                          ::testing::Values (HostileFileCase{"aiff-zero-bits.aif", incompleteMessage},
                                             HostileFileCase{"aiff-zero-bits-whole.aif", notAudioMessage},
                                             HostileFileCase{"wav-514-channels.wav", incompleteMessage},
                                             HostileFileCase{"mp3-intensity-stereo.mp3", notAudioMessage},
                                             HostileFileCase{"mp3-free-format.mp3", notAudioMessage},
                                             HostileFileCase{"wav-claims-8m-frames.wav", incompleteMessage},
                                             HostileFileCase{"aiff-claims-8m-frames.aif", incompleteMessage},
                                             HostileFileCase{"flac-claims-8m-frames.flac", incompleteMessage}));

TEST_F (SampleLoading, AHeaderClaimingMoreThanTheFileHoldsIsRefused)
{
    // One frame short of what the header claims; the same file whole loads.
    WavFile wav = wavOf (2, std::vector<float> (8, 0.25f));
    auto bytes = wav.bytes();
    const auto file = folder.getChildFile ("short.wav");
    // Four stereo frames of 16 bits take 16 bytes after the header. Dropping the last 4 leaves 3
    // frames, while the header still claims 4.
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize() - 4));
    EXPECT_EQ (load (file), incompleteMessage);
    EXPECT_EQ (load (write ("whole.wav", wav)), juce::String());

    // Many channels, but whole: the channel rule speaks.
    WavFile wide;
    wide.channels = 514;
    wide.claimedFrames = 2;
    // 514 channels times 2 frames, so the content matches the claim and the completeness check has
    // nothing to object to.
    wide.samples.assign (1028, 0.0f);
    EXPECT_EQ (load (write ("wide.wav", wide)), channelsMessage);
}

TEST_F (SampleLoading, EveryDecodedFormatLoads)
{
    struct Written
    {
        const char* name;
        std::unique_ptr<juce::AudioFormat> format;
        int bits;
        // An index into the quality options of the format; of the four formats below, Ogg Vorbis
        // is the one given a choice other than 0.
        int quality;
    };
    Written formats[] = {{"tone.wav", std::make_unique<juce::WavAudioFormat>(), 24, 0},
                         {"tone.aiff", std::make_unique<juce::AiffAudioFormat>(), 16, 0},
                         {"tone.flac", std::make_unique<juce::FlacAudioFormat>(), 16, 0},
                         {"tone.ogg", std::make_unique<juce::OggVorbisAudioFormat>(), 16, 5}};
    // The right channel is the left one negated. Swapped channels would show as a wrong sign and a
    // mix of both as silence: at frame 1000 the two hold about -0.13 and 0.13, far more apart than
    // the tolerance.
    juce::AudioBuffer<float> tone (2, 4800);
    for (int i = 0; i < tone.getNumSamples(); ++i)
    {
        tone.setSample (0, i, 0.5f * std::sin (0.05f * (float)i));
        tone.setSample (1, i, -0.5f * std::sin (0.05f * (float)i));
    }

    const auto expectTone = [&] (const juce::File& file)
    {
        // A failed ASSERT leaves just this lambda, before data is dereferenced, and the loop goes
        // on with the next format.
        ASSERT_EQ (load (file), juce::String());
        EXPECT_EQ (data->audio.getNumChannels(), 2);
        EXPECT_EQ (data->audio.getNumSamples(), 4800);
        EXPECT_DOUBLE_EQ (data->sampleRate, 48000.0);
        // The tolerance is wide because Vorbis and Opus are lossy; the exact sample values do not
        // survive them.
        EXPECT_NEAR (data->audio.getSample (0, 1000), tone.getSample (0, 1000), 0.02f);
        EXPECT_NEAR (data->audio.getSample (1, 1000), tone.getSample (1, 1000), 0.02f);
    };

    for (auto& written : formats)
    {
        SCOPED_TRACE (written.name);
        const auto file = folder.getChildFile (written.name);
        {
            // The writer owns the stream and finishes the file when it is destroyed, so the inner
            // scope has to end before expectTone reads it.
            std::unique_ptr<juce::AudioFormatWriter> writer (written.format->createWriterFor (
                new juce::FileOutputStream (file), 48000.0, 2, written.bits, {}, written.quality));
            ASSERT_NE (writer, nullptr);
            ASSERT_TRUE (writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples()));
        }
        expectTone (file);
    }

    // The framework writes no Opus; the decoder's own library does.
    const auto opus = folder.getChildFile ("tone.opus");
    SF_INFO info{};
    // To write, libsndfile needs the rate, the channels and the format, which joins a container,
    // Ogg, with a codec, Opus.
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_OPUS;
    auto* handle = sf_open (opus.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    ASSERT_NE (handle, nullptr);
    std::vector<float> interleaved;
    for (int i = 0; i < tone.getNumSamples(); ++i)
        interleaved.insert (interleaved.end(), {tone.getSample (0, i), tone.getSample (1, i)});
    // sf_writef_float counts frames, not single values: 4800 frames are the 9600 floats of the
    // vector.
    EXPECT_EQ (sf_writef_float (handle, interleaved.data(), tone.getNumSamples()), tone.getNumSamples());
    // Closing writes out what is still buffered, so it must happen before the file is loaded.
    sf_close (handle);
    // Outside the loop no trace is active any more, so a failure here would not say which format
    // it was.
    SCOPED_TRACE ("tone.opus");
    expectTone (opus);
}

TEST_F (SampleLoading, AnOversizedFileIsRefusedBeforeItIsOpened)
{
    // The header claims a single frame, which is far below the decoded limit. What gets the file
    // refused must therefore be its size on disk, 257 MiB.
    const auto file = folder.getChildFile ("huge.wav");
    // 46 bytes are the header and one 16-bit sample. The temporary memory block lives until the
    // end of the statement, so the pointer into it holds for the call.
    file.replaceWithData (wavOf (1, {0.5f}).bytes().getData(), 46);
    // Sparse: costs no disk space.
    std::filesystem::resize_file (file.getFullPathName().toStdString(), 257u * 1024u * 1024u);
    EXPECT_EQ (load (file), tooLargeMessage);
}

// ---- Decoded content -----------------------------------------------------------------------------

TEST_F (SampleLoading, SamplesAreCleanedToFiniteValuesWithinOne)
{
    // Three interleaved frames: not-a-number with 1.5, -2 with 0.25, infinity with -0.5. Values
    // that are not finite become 0, values beyond 1 in size are cut to 1 or -1, and the rest pass
    // unchanged.
    WavFile wav = wavOf (2, {std::numeric_limits<float>::quiet_NaN(), 1.5f, -2.0f, 0.25f,
                             std::numeric_limits<float>::infinity(), -0.5f});
    // These samples need a floating-point file, as 16-bit integers can hold none of the odd ones.
    // The claimed frames stay right, since they do not depend on the sample size.
    wav.floatingPoint = true;
    wav.bitsPerSample = 32;
    ASSERT_EQ (load (write ("dirty.wav", wav)), juce::String());

    const auto& audio = data->audio;
    ASSERT_EQ (audio.getNumSamples(), 3);
    EXPECT_EQ (audio.getSample (0, 0), 0.0f);
    EXPECT_EQ (audio.getSample (1, 0), 1.0f);
    EXPECT_EQ (audio.getSample (0, 1), -1.0f);
    EXPECT_EQ (audio.getSample (1, 1), 0.25f);
    EXPECT_EQ (audio.getSample (0, 2), 0.0f);
    EXPECT_EQ (audio.getSample (1, 2), -0.5f);
}

TEST_F (SampleLoading, PreparedSamplesHaveHalfRateLevelsDownToOneSample)
{
    ASSERT_EQ (load (write ("five.wav", wavOf (2, std::vector<float> (10, 0.5f)))), juce::String());
    // Each level halves the one before and rounds up: 5 frames give 3, then 2, then 1, where the
    // halving stops.
    ASSERT_EQ (data->levels.size(), 3u);
    EXPECT_EQ (data->levels[0].getNumSamples(), 3);
    EXPECT_EQ (data->levels[1].getNumSamples(), 2);
    EXPECT_EQ (data->levels[2].getNumSamples(), 1);
    // The filter passes a constant unchanged: its taps sum to 1.
    for (const auto& level : data->levels)
    {
        // These levels are much shorter than the filter, so nearly all its taps fall beyond the
        // ends. Getting 0.5 even there means that the ends do not fade towards zero.
        EXPECT_EQ (level.getNumChannels(), 2);
        for (int i = 0; i < level.getNumSamples(); ++i)
            EXPECT_NEAR (level.getSample (1, i), 0.5f, 1.0e-4f);
    }

    ASSERT_EQ (load (write ("one.wav", wavOf (1, {0.5f}))), juce::String());
    // A single frame is already at the end of the halving, so it has no levels even when prepared.
    EXPECT_TRUE (data->levels.empty());
    ASSERT_EQ (load (write ("five.wav", wavOf (1, std::vector<float> (5, 0.5f))), false), juce::String());
    EXPECT_TRUE (data->levels.empty()) << "levels only for playback";
}

TEST_F (SampleLoading, PreparedSamplesHaveAPeakOverview)
{
    // 384 values are 192 stereo frames, one for each bin of the overview, so frame and bin numbers
    // coincide.
    std::vector<float> samples (384, 0.0f);
    samples[0] = -0.5f;   // bin 0, left
    samples[201] = 0.75f; // frame 100, bin 100, right
    ASSERT_EQ (load (write ("peaks.wav", wavOf (2, samples))), juce::String());
    // A peak is the largest absolute value over the channels: -0.5 on the left alone gives 0.5.
    EXPECT_NEAR (data->peaks[0], 0.5f, 1.0e-4f);
    EXPECT_NEAR (data->peaks[100], 0.75f, 1.0e-4f);
    EXPECT_EQ (data->peaks[1], 0.0f);
    EXPECT_EQ (data->peaks[191], 0.0f);

    ASSERT_EQ (load (write ("peaks.wav", wavOf (2, samples)), false), juce::String());
    EXPECT_EQ (data->peaks[100], 0.0f) << "no overview unless prepared";
}

TEST (SamplePeaks, LongSamplesFindTheirBinsWithoutOverflow)
{
    // Frame index times 192 passes the 32-bit range here.
    SampleData data;
    data.audio.setSize (1, 16777216);
    data.audio.clear();
    // 12,000,000 times 192 is 2,304,000,000, past the largest signed 32-bit value of
    // 2,147,483,647; divided by 16,777,216 frames it gives 137.3, so bin 137.
    data.audio.setSample (0, 12000000, 0.25f); // bin 137
    data.audio.setSample (0, 16777215, 0.5f);  // bin 191
    measurePeaks (data);
    // Looks at all bins, so a peak that lands in a wrong one is found as well as one that is lost.
    for (int bin = 0; bin < samplePeakBins; ++bin)
        EXPECT_EQ (data.peaks[(size_t)bin], bin == 137 ? 0.25f : bin == 191 ? 0.5f : 0.0f) << bin;
}

TEST (SampleLevelsFilter, IsANormalisedHalfBandLowPass)
{
    const auto& taps = halfBandTaps();
    double sum = 0.0;
    for (const auto tap : taps)
        sum += tap;
    // A sum of 1 means that a constant passes at full level, which the test of the levels above
    // relies on.
    EXPECT_NEAR (sum, 1.0, 1.0e-12);
    // The outermost taps mirror each other around the centre at 31, where a half-band filter has
    // close to half its weight.
    EXPECT_EQ (taps[0], taps[62]);
    EXPECT_GT (taps[31], 0.49);

    // Away from the ends: the old Nyquist tone is removed, the new one (the band edge) halved.
    const auto largestAfterHalving = [] (int period)
    {
        SampleData data;
        data.audio.setSize (1, 512);
        // Makes a square wave of the given period: 2 alternates with every sample, the highest
        // frequency there is, and 4 gives two high and two low, which is the highest frequency
        // left after halving.
        for (int i = 0; i < 512; ++i)
            data.audio.setSample (0, i, i % period < period / 2 ? 0.5f : -0.5f);
        buildHalfRateLevels (data);
        float largest = 0.0f;
        // Sample k draws on positions 2k - 31 to 2k + 31 of the source. From 40 to 215 these run
        // from 49 to 461, inside the 512 samples, so the ends have no influence.
        for (int k = 40; k < 216; ++k)
            largest = std::max (largest, std::abs (data.levels[0].getSample (0, k)));
        return largest;
    };
    EXPECT_LT (largestAfterHalving (2), 1.0e-3f);
    // A half-band filter has a gain of one half at the band edge, so 0.5 comes out as 0.25.
    EXPECT_NEAR (largestAfterHalving (4), 0.25f, 1.0e-3f);
}

// ---- A patch's samples ---------------------------------------------------------------------------

TEST_F (SampleLoading, ModulesSharingAReferenceShareOneDecode)
{
    const auto kick = write ("kick.wav", wavOf (1, {0.1f, 0.2f, 0.3f}));
    const auto library = sampleLibraryFolder();
    library.createDirectory();
    const auto snare = library.getChildFile ("snare.wav");
    snare.replaceWithData (wavOf (1, {0.4f}).bytes().getData(), wavOf (1, {0.4f}).bytes().getSize());

    const auto reference = [] (const juce::String& path) { return "samplePath=\"" + path + "\""; };
    // Modules 1 and 2 are of different kinds but name the same file, 3 uses a reference into the
    // library folder, and 4 names a file that does not exist.
    const auto text = test::documentWithGraph (
        test::moduleElement (1, "sample-player", reference (kick.getFullPathName())) +
        test::moduleElement (2, "granular-oscillator", reference (kick.getFullPathName())) +
        test::moduleElement (3, "sample-player", reference ("sample-library:snare.wav")) +
        test::moduleElement (4, "sample-player", reference (folder.getChildFile ("gone.wav").getFullPathName())));
    DocumentState state;
    ASSERT_EQ (readPatchXml (*test::parseDocument (text), state, true, {}), juce::String());

    const auto& modules = state.patch.modules;
    ASSERT_NE (modules[0].sampleData, nullptr);
    // Compares the pointers, not the content: both modules hold the very same object.
    EXPECT_EQ (modules[0].sampleData, modules[1].sampleData);
    EXPECT_EQ (modules[0].sampleData->audio.getNumSamples(), 3);
    EXPECT_FALSE (modules[0].sampleData->levels.empty()) << "patch samples are prepared for playback";
    ASSERT_NE (modules[2].sampleData, nullptr);
    EXPECT_EQ (modules[2].sampleData->audio.getNumSamples(), 1);
    // A missing file is no failure of the read; the module keeps its reference.
    EXPECT_EQ (modules[3].sampleData, nullptr);
    EXPECT_EQ (modules[3].samplePath, folder.getChildFile ("gone.wav").getFullPathName());

    DocumentState withoutSamples;
    // With false in place of true the same document is read without loading any samples.
    ASSERT_EQ (readPatchXml (*test::parseDocument (text), withoutSamples, false, {}), juce::String());
    EXPECT_EQ (withoutSamples.patch.modules[0].sampleData, nullptr);
}

TEST_F (SampleLoading, AFileNamedSeveralWaysIsDecodedOnce)
{
    const auto kick = write ("kick.wav", wavOf (1, {0.1f, 0.2f, 0.3f}));
    const auto link = folder.getChildFile ("link.wav");
    ASSERT_TRUE (kick.createSymbolicLink (link, true));

    Patch patch;
    // Four spellings of one file: its plain path, two detours through dot segments, and a symbolic
    // link. Comparing path strings would make four files of them.
    for (const auto& path :
         {kick.getFullPathName(), folder.getFullPathName() + "/./kick.wav",
          folder.getFullPathName() + "/../" + folder.getFileName() + "/kick.wav", link.getFullPathName()})
    {
        Module module;
        module.id = (int)patch.modules.size() + 1;
        module.kind = kinds::samplePlayer;
        module.samplePath = path;
        patch.modules.push_back (module);
    }

    SampleCache cache;
    loadPatchSamples (cache, patch);
    // One entry for four paths, so the key stands for the file itself and not for the way it was
    // written.
    EXPECT_EQ (cache.size(), 1u);
    ASSERT_NE (patch.modules[0].sampleData, nullptr);
    for (const auto& module : patch.modules)
        EXPECT_EQ (module.sampleData, patch.modules[0].sampleData);

    // What the cache holds for the file is used without decoding it again.
    const auto cached = std::make_shared<SampleData>();
    // Replaces the entry under the key of the plain path with an empty object. Module 3, which
    // names the link, must then receive it, though it already had data: loading again follows the
    // cache.
    cache[sampleFileKey (kick)] = cached;
    loadPatchSamples (cache, patch);
    EXPECT_EQ (patch.modules[3].sampleData, cached);
}

// ---- Into a document -----------------------------------------------------------------------------

class DocumentSampleLoading : public test::DocumentTest
{
protected:
    // The id of the one module in the patch, used to address it through the document.
    static constexpr int sampler = 1;

    DocumentSampleLoading()
    {
        Patch patch;
        patch.modules = {makeCatalogueModule (sampler, kinds::samplePlayer, 0.0f, 0.0f)};
        install (std::move (patch));
    }
};

// A document's samples go through the decoder above, prepared for playback.
TEST_F (DocumentSampleLoading, TheStandardDecoderLoadsAudioAndReportsMissingFiles)
{
    // The trace is compared after the failed load, which must leave no mark on the document.
    const auto before = trace();
    EXPECT_EQ (loadSampleFile (document, sampler, sampleLibraryFolder().getChildFile ("Missing.wav"), std::nullopt),
               missingMessage);
    EXPECT_EQ (trace(), before);

    const auto file = sampleLibraryFolder().getChildFile ("Tone.wav");
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    const auto bytes = wavOf (1, std::vector<float> (512, 0.25f)).bytes();
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    EXPECT_EQ (loadSampleFile (document, sampler, file, module (sampler).instanceToken), "");
    const auto loaded = module (sampler);
    // A file inside the library folder is kept as a reference relative to it, not as a full path.
    EXPECT_EQ (loaded.samplePath, "sample-library:Tone.wav");
    ASSERT_NE (loaded.sampleData, nullptr);
    EXPECT_EQ (loaded.sampleData->audio.getNumSamples(), 512);
    EXPECT_FALSE (loaded.sampleData->levels.empty());
    // The library folder is not the temporary folder of a fixture, so the file is removed by hand.
    file.deleteFile();
}
} // namespace
} // namespace tessivane::sample_loading_test
