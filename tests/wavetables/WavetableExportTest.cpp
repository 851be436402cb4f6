/*
 * Writes generated tables to temporary folders and checks the resulting files byte by byte, by
 * size and by reading them back through the importer. randomTable supplies seeded sample data, and
 * readBytes loads a written file into memory for the layout test. writeWavetableWav reports
 * through its returned text: empty means the file was written, and the failure tests compare the
 * message they get instead. Those tests also count what is left in the folder, so a stray file
 * next to the target is noticed.
 */
#include "wavetables/WavetableExport.h"
#include "support/TestEnvironment.h"
#include "wavetables/WavetableImport.h"
#include "wavetables/WavetableTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace tessivane::wavetable_export_test
{
namespace
{
constexpr int frameLength = Wavetable::frameLength;

WavetablePtr randomTable (int frames, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);
    std::vector<float> samples ((size_t)frames * frameLength);
    for (auto& sample : samples)
        sample = value (random);
    // Pins both ends of the range, since the distribution leaves out 1.0, and adds a value below
    // the smallest normal float (about 1.18e-38). The exact round trip would fail if a step
    // clipped, rescaled or flushed tiny values to zero.
    samples[3] = -1.0f;
    samples[4] = 1.0f;
    samples[5] = 1.0e-38f;
    return makeWavetable ("Random", std::move (samples));
}

test::Bytes readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    EXPECT_TRUE (file.loadFileAsData (block));
    const auto* data = static_cast<const std::uint8_t*> (block.getData());
    return {data, data + block.getSize()};
}

TEST (WavetableExport, OneFrameWritesTheTaggedFloatLayout)
{
    const auto table = randomTable (1, 1);
    const auto target = test::makeTemporaryFolder ("export").getChildFile ("one.wav");
    ASSERT_EQ (writeWavetableWav (target, *table), "");
    const auto bytes = readBytes (target);
    // The header takes 102 bytes: 12 for RIFF and WAVE, 24 for the format chunk, 12 for "fact", 46
    // for the tag chunk and 8 for the data header. The samples add 2048 * 4 = 8192. A wrong size
    // stops the test here, before the fixed offsets below index the bytes.
    ASSERT_EQ (bytes.size(), 8294u);

    const auto text = [&] (size_t offset, size_t length)
    { return std::string (bytes.begin() + (long)offset, bytes.begin() + (long)(offset + length)); };
    const auto u16 = [&] (size_t offset) { return (int)(bytes[offset] | (bytes[offset + 1] << 8)); };
    EXPECT_EQ (text (0, 4), "RIFF");
    // A RIFF size leaves out its own 8-byte header: 8294 - 8 = 8286.
    EXPECT_EQ (test::getUint32 (bytes, 4), 8286u);
    EXPECT_EQ (text (8, 8), "WAVEfmt ");
    EXPECT_EQ (test::getUint32 (bytes, 16), 16u);
    EXPECT_EQ (u16 (20), 3);
    EXPECT_EQ (u16 (22), 1);
    EXPECT_EQ (test::getUint32 (bytes, 24), 44100u);
    EXPECT_EQ (test::getUint32 (bytes, 28), 176400u);
    EXPECT_EQ (u16 (32), 4);
    EXPECT_EQ (u16 (34), 32);
    EXPECT_EQ (text (36, 4), "fact");
    EXPECT_EQ (test::getUint32 (bytes, 40), 4u);
    EXPECT_EQ (test::getUint32 (bytes, 44), 2048u);
    EXPECT_EQ (text (48, 4), "clm ");
    EXPECT_EQ (test::getUint32 (bytes, 52), 38u);
    EXPECT_EQ (text (56, 38), "<!>2048 10000000 wavetable (Tessivane)");
    EXPECT_EQ (text (94, 4), "data");
    EXPECT_EQ (test::getUint32 (bytes, 98), 8192u);
    // The step of 97 spreads 22 probes over the frame, from sample 0 to 2037.
    for (size_t index = 0; index < (size_t)frameLength; index += 97)
    {
        float value;
        const auto bits = test::getUint32 (bytes, 102 + 4 * index);
        std::memcpy (&value, &bits, sizeof (value));
        EXPECT_EQ (value, table->samples[index]);
    }
}

TEST (WavetableExport, LargestTableIsTwoMiBAfterTheHeader)
{
    const auto table = randomTable (256, 2);
    const auto target = test::makeTemporaryFolder ("export").getChildFile ("big.wav");
    ASSERT_EQ (writeWavetableWav (target, *table), "");
    // 256 frames * 2048 samples * 4 bytes is exactly 2 MiB.
    EXPECT_EQ (target.getSize(), 102 + 2 * 1024 * 1024);
}

TEST (WavetableExport, ExportThenImportRoundTripsExactly)
{
    for (int frames : {1, 5, 256})
    {
        const auto table = randomTable (frames, (unsigned)frames);
        const auto target = test::makeTemporaryFolder ("roundtrip").getChildFile ("table.wav");
        ASSERT_EQ (writeWavetableWav (target, *table), "");
        // The written tag fixes the frame size, so the mode must not change the result.
        for (int mode : {0, -1, 1024})
        {
            juce::FileInputStream input (target);
            WavetablePtr imported;
            // Starts true, so the check below proves that the import cleared it.
            bool centre = true;
            ASSERT_EQ (importWavetableFile (input, table->name, imported, mode, centre), "");
            EXPECT_EQ (imported->samples, table->samples) << frames << " frames, mode " << mode;
            EXPECT_EQ (imported->name, table->name);
            EXPECT_FALSE (centre);
        }
    }
}

TEST (WavetableExport, UnwritableFolderGivesTheOpenMessageAndNoFile)
{
    const auto folder = test::makeTemporaryFolder ("export");
    const auto notAFolder = folder.getChildFile ("plain-file");
    ASSERT_TRUE (notAFolder.replaceWithText ("x"));
    // The parent of this path is a plain file, so nothing can be created under it.
    const auto target = notAFolder.getChildFile ("table.wav");
    EXPECT_EQ (writeWavetableWav (target, *randomTable (1, 3)), "Could not open the wavetable WAV for writing.");
    EXPECT_FALSE (target.exists());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
               1);
}

TEST (WavetableExport, ReplacesAnExistingFileAndLeavesNoTemporaryFile)
{
    const auto folder = test::makeTemporaryFolder ("export");
    const auto target = folder.getChildFile ("table.wav");
    ASSERT_TRUE (target.replaceWithText ("old contents"));
    ASSERT_EQ (writeWavetableWav (target, *randomTable (2, 4)), "");
    EXPECT_EQ (target.getSize(), 102 + 2 * 8192);
    // Hidden entries count here too, so a leftover temporary file would make two.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST (WavetableExport, FailedSaveKeepsTheOldTarget)
{
    // A folder in place of the target: the final move cannot replace it.
    const auto folder = test::makeTemporaryFolder ("export");
    const auto target = folder.getChildFile ("table.wav");
    ASSERT_TRUE (target.createDirectory());
    ASSERT_TRUE (target.getChildFile ("keep").replaceWithText ("x"));
    EXPECT_EQ (writeWavetableWav (target, *randomTable (1, 5)), "Could not save the wavetable WAV.");
    EXPECT_TRUE (target.getChildFile ("keep").existsAsFile());
    // The count does not go into subfolders: "keep" is left out and only the target folder
    // remains.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}
} // namespace
} // namespace tessivane::wavetable_export_test
