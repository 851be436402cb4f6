/*
 * Feeds the importer WAV and WT files built in memory and checks the message, the table and the
 * centre flag it gives back. An empty message means success; a refusal has to leave the caller's
 * table as it was and clear the flag. The byte builders at the top make valid files, and the
 * refusal cases damage one property at a time, so that a single check can be blamed. Later tests
 * cover how frames are cut, stretched, expanded, mixed and scaled. The last test damages valid
 * files at random and accepts any known outcome.
 */
#include "wavetables/WavetableImport.h"
#include "support/TestEnvironment.h"
#include "wavetables/FrameConversion.h"
#include "wavetables/WavetableImportMessages.h"
#include "wavetables/WavetableTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace tessivane::wavetable_import_test
{
namespace
{
using test::Bytes;
using test::WavContents;
namespace Messages = WavetableImportMessages;

constexpr int frameLength = Wavetable::frameLength;
constexpr int automatic = WavetableImportMode::automatic;
constexpr int fromAudio = WavetableImportMode::fromAudio;
// The damage test picks from this list with round % 7, so that divisor has to change together with
// the number of entries.
const int allModes[]{0, 256, 512, 1024, 2048, 4096, -1};
// The digits must follow the marker directly and end at a space or at the end of the text. The
// cases below refuse "<!>2048x" and "<!> 2048", while a bare "<!>1500" is accepted.
const std::string standardTag = "<!>2048 10000000 wavetable (Tessivane)";

// Frames that differ clearly from each other, so nothing expands or blends by accident.
std::vector<float> distinctFrames (int frames, int frameSize)
{
    // Frame 0 uses 0.6 and 0.3 on harmonics 1 and 2, frame 1 uses about 0.32 and 0.3 on harmonics
    // 1 and 3. The second harmonic repeats after seven frames, but the cosine has moved on by
    // then, so frames 0 and 7 still differ.
    std::vector<float> samples;
    for (int frame = 0; frame < frames; ++frame)
    {
        // Peaks stay below 1, so no import step rescales them.
        const auto cycle =
            test::harmonicFrame (frameSize, {{1, 0.6f * std::cos ((float)frame)}, {frame % 7 + 2, 0.3f}});
        samples.insert (samples.end(), cycle.begin(), cycle.end());
    }
    return samples;
}

Bytes taggedWav (int frames, int frameSize, const std::string& tag)
{
    // The tag is written as given and need not agree with frameSize. Refusal cases use this to
    // pair 1000 samples with a tag of 600.
    WavContents contents;
    contents.left = distinctFrames (frames, frameSize);
    contents.frameSizeTag = tag;
    return test::makeWav (contents);
}

Bytes untaggedWav (std::vector<float> samples, test::WavSampleFormat format = test::WavSampleFormat::float32)
{
    // Leaves the tag unset, so the import mode and the length decide how the samples are cut.
    WavContents contents;
    contents.left = std::move (samples);
    contents.format = format;
    return test::makeWav (contents);
}

// ---------------------------------------------------------------------------------------------
// Refused files: each case names the bytes and the message the user sees.

struct RefusalCase
{
    // Becomes part of the test name after filtering, so two cases must not differ only in
    // punctuation.
    const char* name;
    // A function rather than ready bytes, so the 16 MiB buffers and the fixture file are only made
    // when their own case runs.
    std::function<Bytes()> bytes;
    int mode;
    const char* message;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo (const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class WavetableImportRefusal : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P (WavetableImportRefusal, GivesItsMessageAndLeavesTheTable)
{
    const auto& c = GetParam();
    const auto bytes = c.bytes();
    // The false tells the stream not to copy, so bytes has to outlive it.
    juce::MemoryInputStream input (bytes.data(), bytes.size(), false);
    const auto previous = makeWavetable ("Previous", std::vector<float> ((size_t)frameLength, 0.0f));
    // The import gets a table that is already filled and a flag that is already true. A refusal
    // must hand back the same table, yet still reset the flag.
    auto table = previous;
    bool centre = true;
    EXPECT_EQ (importWavetableFile (input, "Name", table, c.mode, centre), juce::String (c.message));
    EXPECT_EQ (table, previous);
    EXPECT_FALSE (centre);
}

Bytes withRiffSize (Bytes bytes, std::uint32_t size)
{
    // Offset 4 holds the RIFF size, which counts the bytes after the first 8. A correct value is
    // therefore the file size minus 8.
    test::putUint32 (bytes, 4, size);
    return bytes;
}

Bytes floatWavWithSample (float bad)
{
    auto samples = distinctFrames (1, frameLength);
    // Only this one sample is bad, well inside a frame that is otherwise valid, so a check of just
    // the first or last sample would miss it.
    samples[100] = bad;
    return untaggedWav (samples);
}

Bytes wavWithFormat (std::uint16_t formatTag, std::uint16_t channels, std::uint16_t bits, std::uint16_t blockAlign)
{
    // Starts from a valid float file and overwrites format fields at fixed offsets, which works
    // because the format chunk comes first. The data stays the same, so the header alone causes
    // the refusal. The case with 514 channels uses a matching block size of 514 * 2 = 1028; 514 is
    // 0x202, so a count cut down to its low byte would look like stereo.
    auto bytes = untaggedWav (std::vector<float> (4096, 0.25f));
    test::putUint16 (bytes, 20, formatTag);
    test::putUint16 (bytes, 22, channels);
    test::putUint16 (bytes, 32, blockAlign);
    test::putUint16 (bytes, 34, bits);
    return bytes;
}

Bytes hostileFixture (const char* name)
{
    juce::MemoryBlock block;
    // If the fixture cannot be read, the block stays empty. The import then answers
    // incompleteFile, as it does for the "empty" case, and the test fails instead of passing
    // unnoticed.
    test::fixturesFolder().getChildFile ("hostile").getChildFile (name).loadFileAsData (block);
    const auto* data = static_cast<const std::uint8_t*> (block.getData());
    return Bytes (data, data + block.getSize());
}

Bytes wtHeader (std::uint32_t frameSize, std::uint16_t frames, std::uint16_t flags, size_t sampleBytes)
{
    // The header may promise more than sampleBytes delivers. Two float frames of 256 need 256 * 8
    // = 2048 bytes, and the "float data short" case supplies 2047.
    auto bytes = test::makeSurgeWt (frameSize, frames, flags, {});
    bytes.resize (bytes.size() + sampleBytes, 0);
    return bytes;
}

// Several cases break more than one rule and so pin the order of the checks. A buffer full of 'R'
// is no known format but must be called too large, so size comes before format. The WT file with
// 300 frames and flag bit 0 must be called a sample file, so the flags come before the frame
// count. The WT frame size near 4 GiB has no sample data at all, yet the frame count message is
// expected and not the one for missing data.
const RefusalCase refusalCases[]{
    {"sixteen MiB plus one", [] { return Bytes (16777217, 0); }, automatic, Messages::tooLarge},
    {"far too large", [] { return Bytes (20000000, 'R'); }, automatic, Messages::tooLarge},
    {"eleven bytes", [] { return Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'}; }, automatic,
     Messages::incompleteFile},
    {"empty", [] { return Bytes{}; }, automatic, Messages::incompleteFile},
    {"big-endian RIFX", [] { return Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}; }, automatic,
     Messages::unknownFormat},
    {"text file", [] { return Bytes (64, 'a'); }, automatic, Messages::unknownFormat},
    {"RIFF size below four", [] { return withRiffSize (taggedWav (1, frameLength, standardTag), 3); }, automatic,
     Messages::invalidWav},
    {"RIFF size beyond the file",
     []
     {
         auto b = taggedWav (1, frameLength, standardTag);
         // The correct RIFF size is the file size minus 8, so minus 7 claims exactly one byte too
         // many.
         return withRiffSize (b, (std::uint32_t)b.size() - 7);
     },
     automatic, Messages::invalidWav},
    {"RIFF size near 4 GiB", [] { return withRiffSize (taggedWav (1, frameLength, standardTag), 0xfffffffcu); },
     automatic, Messages::invalidWav},
    {"truncated data",
     []
     {
         auto b = taggedWav (2, frameLength, standardTag);
         // The RIFF size still describes the full length, so the file as a whole is refused before
         // the data chunk is looked at.
         b.resize (b.size() - 100);
         return b;
     },
     automatic, Messages::invalidWav},
    {"not WAVE",
     []
     {
         auto b = taggedWav (1, frameLength, standardTag);
         // Turns "WAVE" into "AAVE" while the RIFF marker and size stay valid.
         b[8] = 'A';
         return b;
     },
     automatic, Messages::invalidWav},
    {"chunk longer than the RIFF",
     []
     {
         auto b = taggedWav (1, frameLength, standardTag);
         // Offset 16 is the size of the format chunk, whose contents start at 20. The value is
         // chosen near the 32-bit limit: 20 + 0xfffffff0 wraps round to 4, so an end position
         // added up in 32 bits would seem to fit.
         test::putUint32 (b, 16, 0xfffffff0u);
         return b;
     },
     automatic, Messages::incompleteChunk},
    {"data chunk one byte too long",
     []
     {
         auto b = taggedWav (1, frameLength, standardTag);
         // The data chunk comes last, so its size field sits 4 bytes before the 8192 sample bytes.
         auto d = b.size() - 4 * frameLength - 4;
         // Claims 8193 bytes while the RIFF size stays the same, so the chunk runs one byte past
         // the end.
         test::putUint32 (b, d, test::getUint32 (b, d) + 1);
         return b;
     },
     automatic, Messages::incompleteChunk},
    {"tag 1", [] { return taggedWav (4, frameLength, "<!>1 10000000"); }, automatic, Messages::invalidFrameSizeTag},
    {"tag 4097", [] { return taggedWav (1, 4097, "<!>4097"); }, automatic, Messages::invalidFrameSizeTag},
    {"tag 2048x", [] { return taggedWav (4, frameLength, "<!>2048x 10000000"); }, automatic,
     Messages::invalidFrameSizeTag},
    {"tag without digits", [] { return taggedWav (1, frameLength, "<!> 2048"); }, automatic,
     Messages::invalidFrameSizeTag},
    {"tag without marker", [] { return taggedWav (1, frameLength, "2048 wavetable"); }, automatic,
     Messages::invalidFrameSizeTag},
    {"tag too short", [] { return taggedWav (1, frameLength, "<!>"); }, automatic, Messages::invalidFrameSizeTag},
    {"tag of huge number", [] { return taggedWav (1, frameLength, "<!>99999999999999999999999"); }, automatic,
     Messages::invalidFrameSizeTag},
    {"no format chunk",
     []
     {
         auto b = untaggedWav (std::vector<float> (4096, 0.1f));
         // Renames "fmt " to "xmt ", which makes it an unknown chunk to skip. The samples are then
         // reached without any format.
         b[12] = 'x';
         return b;
     },
     automatic, Messages::unsupportedWavFormat},
    {"three channels", [] { return wavWithFormat (3, 3, 32, 12); }, automatic, Messages::unsupportedWavFormat},
    {"block alignment wrong", [] { return wavWithFormat (3, 1, 32, 8); }, automatic, Messages::unsupportedWavFormat},
    {"12-bit samples", [] { return wavWithFormat (1, 1, 12, 4); }, automatic, Messages::unsupportedWavFormat},
    {"compressed format", [] { return wavWithFormat (0x674f, 1, 32, 4); }, automatic, Messages::unsupportedWavFormat},
    {"extensible 514 channels", [] { return wavWithFormat (0xfffe, 514, 16, 1028); }, automatic,
     Messages::unsupportedWavFormat},
    {"514-channel fragment found by fuzzing", [] { return hostileFixture ("wav-514-channels.wav"); }, automatic,
     Messages::invalidWav},
    {"data not whole sample frames",
     []
     {
         auto b = untaggedWav (std::vector<float> (4096, 0.1f));
         auto d = b.size() - 4 * 4096 - 4;
         // 16382 bytes hold 4095 floats and half of another. The RIFF size and the file itself
         // shrink by the same 2 bytes, so every size agrees and only the whole-frame rule can
         // refuse the file.
         test::putUint32 (b, d, 4 * 4096 - 2);
         test::putUint32 (b, 4, test::getUint32 (b, 4) - 2);
         b.resize (b.size() - 2);
         return b;
     },
     automatic, Messages::unsupportedWavFormat},
    {"one sample", [] { return untaggedWav ({0.5f}); }, automatic, Messages::frameCount},
    {"no samples", [] { return untaggedWav ({}); }, fromAudio, Messages::frameCount},
    {"tagged 3000 frame size", [] { return taggedWav (2, 3000, "<!>3000"); }, automatic, Messages::frameCount},
    {"tagged 257 frames", [] { return taggedWav (257, 64, "<!>64"); }, automatic, Messages::frameCount},
    {"tag not dividing the samples",
     []
     {
         // The tag is well formed, but 1000 samples make one frame of 600 with 400 left over.
         auto b = taggedWav (1, 1000, "<!>600");
         return b;
     },
     automatic, Messages::frameCount},
    {"6000 untagged samples at 2048", [] { return untaggedWav (distinctFrames (3, 2000)); }, 2048,
     Messages::frameCount},
    {"untagged 3000 mode", [] { return untaggedWav (std::vector<float> (6000, 0.1f)); }, 3000, Messages::frameCount},
    {"NaN sample", [] { return floatWavWithSample (std::numeric_limits<float>::quiet_NaN()); }, automatic,
     Messages::nonFiniteWavSamples},
    {"infinite sample", [] { return floatWavWithSample (-std::numeric_limits<float>::infinity()); }, 2048,
     Messages::nonFiniteWavSamples},
    {"WT sample file bit 0", [] { return wtHeader (4096, 300, 0x0001, 0); }, automatic, Messages::wtSampleFile},
    {"WT sample file bit 1", [] { return wtHeader (2048, 1, 0x0002, 8192); }, automatic, Messages::wtSampleFile},
    {"WT 257 frames", [] { return wtHeader (2048, 257, 0, 257 * 8192); }, automatic, Messages::frameCount},
    {"WT 3 frames of 1000", [] { return wtHeader (1000, 3, 0, 12000); }, automatic, Messages::frameCount},
    {"WT no frames", [] { return wtHeader (2048, 0, 0, 0); }, automatic, Messages::frameCount},
    {"WT frame size 1", [] { return wtHeader (1, 4, 0, 16); }, automatic, Messages::frameCount},
    {"WT frame size 8192", [] { return wtHeader (8192, 1, 0, 32768); }, automatic, Messages::frameCount},
    {"WT frame size 4 GiB", [] { return wtHeader (0xffffffffu, 1, 0, 0); }, automatic, Messages::frameCount},
    {"WT float data short", [] { return wtHeader (256, 2, 0, 256 * 8 - 1); }, automatic, Messages::incompleteWtFrames},
    {"WT 16-bit data short", [] { return wtHeader (256, 2, 0x0004, 256 * 4 - 1); }, automatic,
     Messages::incompleteWtFrames},
    {"WT NaN",
     [] {
         // A frame size of 1 is refused, but 2 gets past the size check, so this tiny file reaches
         // the check for finite samples.
         return test::makeSurgeWt (2, 1, 0, {0.5f, std::numeric_limits<float>::quiet_NaN()});
     },
     automatic, Messages::nonFiniteWtSamples},
    {"WT infinity",
     [] {
         return test::makeSurgeWt (2, 1, 0, {std::numeric_limits<float>::infinity(), 0.0f});
     },
     automatic, Messages::nonFiniteWtSamples},
};

INSTANTIATE_TEST_SUITE_P (WavetableImport, WavetableImportRefusal, ::testing::ValuesIn (refusalCases),
                          [] (const auto& info)
                          {
                              // GoogleTest allows only letters, digits and underscores in these
                              // names, and each has to be unique. "big-endian RIFX" becomes
                              // "bigendian_RIFX".
                              auto name = juce::String (info.param.name)
                                              .retainCharacters (
                                                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ");
                              return name.replaceCharacter (' ', '_').toStdString();
                          });

// ---------------------------------------------------------------------------------------------

TEST (WavetableImport, FileOfExactlySixteenMiBIsRead)
{
    // A tagged one-frame WAV padded with a skipped chunk to 16777216 bytes.
    WavContents contents;
    contents.left = distinctFrames (1, frameLength);
    contents.frameSizeTag = standardTag;
    // The file is built twice: once to measure it, then again with a chunk that fills the gap. The
    // 8 subtracted below is that chunk's own header.
    const auto plainSize = test::makeWav (contents).size();
    const auto padding = (std::uint32_t) (16777216 - plainSize - 8);
    contents.extraChunkBeforeData = {'p', 'a', 'd', ' '};
    contents.extraChunkBeforeData.resize (8 + padding, 0);
    // The size field follows the 4-byte id and counts only the padding. It can be written only
    // after the resize, because the vector held just the id before.
    test::putUint32 (contents.extraChunkBeforeData, 4, padding);
    const auto bytes = test::makeWav (contents);
    ASSERT_EQ (bytes.size(), 16777216u);

    const auto outcome = test::importThroughFile (bytes, automatic);
    EXPECT_EQ (outcome.message, "");
    ASSERT_NE (outcome.table, nullptr);
    EXPECT_EQ (outcome.table->frameCount(), 1);

    // One byte past the limit is enough for a refusal, which fixes the boundary from both sides.
    auto oneMore = bytes;
    oneMore.push_back (0);
    EXPECT_EQ (test::importThroughFile (oneMore, automatic).message, Messages::tooLarge);
}

TEST (WavetableImport, StandardTagGivesItsFramesInEveryMode)
{
    WavContents contents;
    contents.left = distinctFrames (4, frameLength);
    contents.frameSizeTag = standardTag;
    const auto bytes = test::makeWav (contents);
    // Without a tag, mode 256 would cut these 8192 samples into 32 frames. The tag has to win and
    // give four frames with unchanged values.
    for (int mode : allModes)
    {
        const auto outcome = test::importThroughFile (bytes, mode);
        ASSERT_EQ (outcome.message, "") << "mode " << mode;
        EXPECT_EQ (outcome.table->samples, contents.left) << "mode " << mode;
        EXPECT_FALSE (outcome.centrePosition);
    }
}

TEST (WavetableImport, OddTagSizeIsStretchedLinearly)
{
    // 6000 samples do not divide by the requested 512, so the four frames can only come from the
    // tag. The result must equal the shared resampling function exactly, not just closely.
    const auto samples = distinctFrames (4, 1500);
    WavContents contents;
    contents.left = samples;
    contents.frameSizeTag = "<!>1500";
    const auto outcome = test::importBytes (test::makeWav (contents), 512);
    ASSERT_EQ (outcome.message, "");
    ASSERT_EQ (outcome.table->frameCount(), 4);
    EXPECT_EQ (outcome.table->samples, resampleWavetableFrames (samples, 4, 1500));
}

struct UntaggedCase
{
    const char* name;
    int samples;
    int mode;
    // Counts the frames after any expansion, so a single cut frame that expands is listed as 3.
    int expectedFrames;
    bool expectedCentre;
};

void PrintTo (const UntaggedCase& c, std::ostream* os)
{
    *os << c.name;
}

class UntaggedWavImport : public ::testing::TestWithParam<UntaggedCase>
{
};

// A steady 1-cycle-per-frame sine in every case, so "static" expansion happens where allowed.
TEST_P (UntaggedWavImport, CutsFramesByMode)
{
    const auto& c = GetParam();
    // The second argument is the number of cycles, so the period is 1024 samples whatever the
    // length: 6144 samples hold 6 cycles.
    const auto outcome =
        test::importBytes (untaggedWav (test::sineCycles (c.samples, c.samples / 1024.0, 0.5f)), c.mode);
    ASSERT_EQ (outcome.message, "");
    EXPECT_EQ (outcome.table->frameCount(), c.expectedFrames);
    EXPECT_EQ (outcome.centrePosition, c.expectedCentre);
}

// The frame count is the length divided by the frame size: 8192 / 256 = 32, and 6144 / 2048 = 3 in
// automatic mode. Only a lone frame in automatic mode expands to three and sets the centre flag.
// The same 2048 samples in the fixed mode stay one frame.
INSTANTIATE_TEST_SUITE_P (WavetableImport, UntaggedWavImport,
                          ::testing::Values (UntaggedCase{"6144 in Auto", 6144, automatic, 3, false},
                                             UntaggedCase{"4096 in Auto stays two frames", 4096, automatic, 2, false},
                                             UntaggedCase{"2048 in Auto expands", 2048, automatic, 3, true},
                                             UntaggedCase{"2048 in fixed 2048 stays", 2048, 2048, 1, false},
                                             UntaggedCase{"4096 in fixed 1024", 4096, 1024, 4, false},
                                             UntaggedCase{"4096 in fixed 4096", 4096, 4096, 1, false},
                                             UntaggedCase{"8192 in fixed 256", 8192, 256, 32, false}));

TEST (WavetableImport, ShortUntaggedCycleIsStretchedAndExpandedAroundTheMiddle)
{
    const auto cycle = test::harmonicFrame (600, {{1, 0.5f}, {3, 0.2f}});
    const auto outcome = test::importThroughFile (untaggedWav (cycle), automatic);
    ASSERT_EQ (outcome.message, "");
    // Has to stop the test on failure, because the comparison below reads 2048 samples from the
    // second frame without its own bounds check.
    ASSERT_EQ (outcome.table->frameCount(), 3);
    EXPECT_TRUE (outcome.centrePosition);
    // Automatic mode takes 600 samples as one cycle and stretches it to 2048. The original must
    // end up in the middle of the three frames, where the centre position points.
    const auto stretched = resampleWavetableFrames (cycle, 1, 600);
    EXPECT_TRUE (std::equal (stretched.begin(), stretched.end(), outcome.table->samples.begin() + frameLength));
}

// A length of 6000 is refused in the fixed 2048 mode, but automatic mode falls back to the
// analysis. The last check reads index 512 of the middle frame, a quarter of the way in, where a
// single sine cycle has its peak of 0.7.
TEST (WavetableImport, UnevenUntaggedLengthInAutoRunsTheCycleAnalysis)
{
    // 6000 samples of a 100-sample period at 44.1 kHz: 58 steady cycles, not whole 2048 frames.
    const auto outcome = test::importBytes (untaggedWav (test::sineCycles (6000, 60.0, 0.7f)), automatic);
    ASSERT_EQ (outcome.message, "");
    // A steady single cycle: the analysed frames all agree, so they collapse to three.
    EXPECT_EQ (outcome.table->frameCount(), 3);
    EXPECT_TRUE (outcome.centrePosition);
    // One whole cycle fills the frame, at the sound's own level.
    EXPECT_NEAR (outcome.table->samples[(size_t)frameLength + 512], 0.7f, 1.0e-3f);
}

TEST (WavetableImport, FromAudioAnalysesEvenWholeFrames)
{
    // 6144 is exactly three frames, so automatic mode would simply cut it and also return three.
    // The centre flag tells the two paths apart: it is true only after the analysis has collapsed
    // the frames and expanded them again. The period of 147 samples does not divide 2048, so plain
    // cuts would not start at the same phase.
    const auto outcome = test::importBytes (untaggedWav (test::sineCycles (6144, 6144 / 147.0, 0.5f)), fromAudio);
    ASSERT_EQ (outcome.message, "");
    EXPECT_EQ (outcome.table->frameCount(), 3);
    EXPECT_TRUE (outcome.centrePosition);
}

TEST (WavetableImport, StereoIsMixedToMono)
{
    WavContents contents;
    contents.left = distinctFrames (2, frameLength);
    contents.right = contents.left;
    // The right channel is the negative of the left, so their average is zero. A silent result
    // must still import without a message.
    for (auto& sample : contents.right)
        sample = -sample;
    contents.frameSizeTag = standardTag;
    const auto silent = test::importBytes (test::makeWav (contents), automatic);
    ASSERT_EQ (silent.message, "");
    EXPECT_EQ (*std::max_element (silent.table->samples.begin(), silent.table->samples.end()), 0.0f);

    // With a silent right channel the average is half of the left. The result keeps that level and
    // is not scaled back up.
    contents.right.assign (contents.left.size(), 0.0f);
    const auto half = test::importBytes (test::makeWav (contents), automatic);
    ASSERT_EQ (half.message, "");
    for (size_t index = 0; index < contents.left.size(); index += 101)
        EXPECT_FLOAT_EQ (half.table->samples[index], 0.5f * contents.left[index]);
}

TEST (WavetableImport, FullScale16BitIsNotRescaled)
{
    std::vector<float> samples ((size_t)2 * frameLength);
    for (size_t index = 0; index < samples.size(); ++index)
        samples[index] = index % 2 == 0 ? 1.0f : 0.25f; // 1.0 is stored as 32767
    WavContents contents;
    contents.left = samples;
    contents.format = test::WavSampleFormat::pcm16;
    contents.frameSizeTag = standardTag;
    const auto outcome = test::importBytes (test::makeWav (contents), automatic);
    ASSERT_EQ (outcome.message, "");
    // The stored peak of 32767 reads back as about 0.99997 and must stay there. Scaling it up to 1
    // would also move the 0.25 samples, which the next check would catch.
    EXPECT_FLOAT_EQ (outcome.table->samples[0], 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ (outcome.table->samples[1], 0.25f);
}

TEST (WavetableImport, LoudFloatSamplesAreDividedByThePeak)
{
    auto samples = distinctFrames (1, frameLength);
    // Frames peak below 1, so the factor of 4 takes this one above the range and makes the import
    // divide by the peak.
    for (auto& sample : samples)
        sample *= 4.0f;
    WavContents contents;
    contents.left = samples;
    contents.frameSizeTag = standardTag;
    const auto outcome = test::importBytes (test::makeWav (contents), automatic);
    ASSERT_EQ (outcome.message, "");
    float peak = 0.0f;
    for (auto value : outcome.table->samples)
        peak = std::max (peak, std::abs (value));
    EXPECT_FLOAT_EQ (peak, 1.0f);
}

TEST (WavetableImport, ChunksAroundTheDataAreSkippedAndTheLastTagWins)
{
    WavContents contents;
    contents.left = distinctFrames (4, 1024);
    // This tag alone would give 4096 / 2048 = 2 frames. The later one says 1024 and gives the four
    // that are expected.
    contents.frameSizeTag = "<!>2048";
    // An odd-length chunk with its pad byte, then a second tag.
    contents.extraChunkBeforeData = {'n', 'o', 't', 'e', 3, 0, 0,   0,   'a', 'b', 'c', 0,   'c', 'l',
                                     'm', ' ', 8,   0,   0, 0, '<', '!', '>', '1', '0', '2', '4', 0};
    // The "note" chunk states a size of 3 without its pad byte. A reader that did not skip the pad
    // would start one byte early and miss the second tag.
    const auto outcome = test::importBytes (test::makeWav (contents), automatic);
    ASSERT_EQ (outcome.message, "");
    EXPECT_EQ (outcome.table->frameCount(), 4);
}

TEST (WavetableImport, SurgeFloatFramesAreConverted)
{
    const auto samples = distinctFrames (3, 256);
    // Each frame of 256 samples is stretched on its own to the full frame length, and frames read
    // from a WT file set no centre position.
    const auto outcome = test::importThroughFile (test::makeSurgeWt (256, 3, 0, samples), automatic);
    ASSERT_EQ (outcome.message, "");
    ASSERT_EQ (outcome.table->frameCount(), 3);
    EXPECT_FALSE (outcome.centrePosition);
    EXPECT_EQ (outcome.table->samples, resampleWavetableFrames (samples, 3, 256));
}

TEST (WavetableImport, SurgeIntegerSamplesScaleByTheFullScaleFlag)
{
    auto bytes = test::makeSurgeWt (2048, 1, 0x0004, {}, std::vector<std::int16_t> (2048, 0));
    // One 2048-sample frame keeps its values exactly.
    test::putUint16 (bytes, 12, 16384);
    // Samples start after the 12-byte header at 2 bytes each, so sample 5 is at offset 22.
    test::putUint16 (bytes, 12 + 2 * 5, (std::uint16_t) (std::int16_t)-8192);
    // Flag 0x0004 alone divides by 16384, so 16384 reads as 1.0 and -8192 as -0.5.
    const auto halfScale = test::importBytes (bytes, automatic);
    ASSERT_EQ (halfScale.message, "");
    EXPECT_EQ (halfScale.table->samples[0], 1.0f);
    EXPECT_EQ (halfScale.table->samples[5], -0.5f);

    // Offset 10 holds the flags. Adding 0x0008 makes the divisor 32768, which halves both values.
    test::putUint16 (bytes, 10, 0x000c);
    const auto fullScale = test::importBytes (bytes, fromAudio); // the mode plays no part
    ASSERT_EQ (fullScale.message, "");
    EXPECT_EQ (fullScale.table->samples[0], 0.5f);
    EXPECT_EQ (fullScale.table->samples[5], -0.25f);
    EXPECT_EQ (fullScale.table->frameCount(), 1);
    EXPECT_FALSE (fullScale.centrePosition);
}

TEST (WavetableImport, SurgeTrailingBytesAreIgnored)
{
    auto bytes = test::makeSurgeWt (2048, 1, 0, distinctFrames (1, frameLength));
    // Four 0xff bytes form a NaN, so the import would give the message for non-finite samples if
    // it read past the one frame.
    bytes.resize (bytes.size() + 1000, 0xff);
    EXPECT_EQ (test::importBytes (bytes, automatic).message, "");
}

TEST (WavetableImport, NameIsTrimmedAndCut)
{
    const auto bytes = taggedWav (1, frameLength, standardTag);
    // A name made only of spaces is no error; the table just ends up without a name.
    EXPECT_EQ (test::importBytes (bytes, automatic, "   ").table->name, "");
    EXPECT_EQ (test::importBytes (bytes, automatic, "  Lead  ").table->name, "Lead");
    const auto longName = juce::String::repeatedString ("x", 200);
    EXPECT_EQ (test::importBytes (bytes, automatic, longName).table->name, longName.substring (0, 120));
}

TEST (WavetableImport, ReadsFromTheStreamsCurrentPosition)
{
    auto bytes = Bytes{'j', 'u', 'n', 'k'};
    const auto wav = taggedWav (1, frameLength, standardTag);
    bytes.insert (bytes.end(), wav.begin(), wav.end());
    juce::MemoryInputStream input (bytes.data(), bytes.size(), false);
    // Offsets inside the WAV have to count from here. A reader that went back to the start would
    // find "junk" and refuse the file.
    input.setPosition (4);
    WavetablePtr table;
    bool centre = false;
    EXPECT_EQ (importWavetableFile (input, "x", table, automatic, centre), "");
    EXPECT_NE (table, nullptr);
}

// Random damage to valid files must end in a table or one of the messages, never a crash or hang.
TEST (WavetableImport, DamagedFilesNeverBreakTheImport)
{
    // The empty text stands for success. A new import message has to be added here, or a round
    // that triggers it will fail.
    const juce::StringArray known{Messages::tooLarge,
                                  Messages::incompleteFile,
                                  Messages::unknownFormat,
                                  Messages::invalidWav,
                                  Messages::incompleteChunk,
                                  Messages::invalidFrameSizeTag,
                                  Messages::unsupportedWavFormat,
                                  Messages::frameCount,
                                  Messages::unreadableWavSamples,
                                  Messages::nonFiniteWavSamples,
                                  Messages::wtSampleFile,
                                  Messages::incompleteWtFrames,
                                  Messages::nonFiniteWtSamples,
                                  ""};
    WavContents stereo;
    stereo.left = distinctFrames (2, 512);
    stereo.right = stereo.left;
    stereo.format = test::WavSampleFormat::pcm16;
    stereo.frameSizeTag = "<!>512";
    const Bytes originals[]{taggedWav (2, 256, "<!>256"), test::makeWav (stereo),
                            test::makeSurgeWt (256, 2, 0, distinctFrames (2, 256))};
    // The fixed seed repeats the same damage on each run. Every draw moves the sequence on, so
    // adding a file or a draw changes the rounds after it.
    std::mt19937 random (11);
    for (const auto& original : originals)
        for (int round = 0; round < 150; ++round)
        {
            auto bytes = original;
            const auto damage = std::uniform_int_distribution<int> (1, 8) (random);
            for (int hit = 0; hit < damage; ++hit)
            {
                // Mostly header bytes, where the sizes and tags live.
                const auto limit = hit % 2 == 0 ? std::min<size_t> (bytes.size(), 120) : bytes.size();
                // Both ends of the distribution are included, hence limit - 1. The bytes are never
                // empty at this point, because the cut below comes after the hits.
                const auto at = std::uniform_int_distribution<size_t> (0, limit - 1) (random);
                bytes[at] = (std::uint8_t)std::uniform_int_distribution<int> (0, 255) (random);
            }
            // Every fifth round also cuts the file, possibly down to nothing. 5 and 7 share no
            // factor, so over 35 rounds the cut files meet all seven modes.
            if (round % 5 == 0)
                bytes.resize (std::uniform_int_distribution<size_t> (0, bytes.size()) (random));
            const auto outcome = test::importBytes (bytes, allModes[(size_t)round % 7]);
            EXPECT_TRUE (known.contains (outcome.message)) << outcome.message;
            if (outcome.message.isEmpty())
            {
                ASSERT_NE (outcome.table, nullptr);
                EXPECT_GE (outcome.table->frameCount(), 1);
                EXPECT_LE (outcome.table->frameCount(), 256);
                // A damaged file may still import, but then its samples must be finite and within
                // -1 to 1, whatever the bytes said.
                for (auto value : outcome.table->samples)
                    ASSERT_TRUE (std::isfinite (value) && std::abs (value) <= 1.0f);
            }
        }
}
} // namespace
} // namespace tessivane::wavetable_import_test
