// The factory bank as the programs are installed with it: every preset, in the presets folder of its
// edition, loads the way the editor loads a preset, plays (a chord for the instruments, a signal on the
// Audio Input for the effects, nothing for the patches that play by themselves) at a sensible level
// with nothing but finite samples, and the preset library lists it in the bank "Factory" under its
// category with its tags and author. The morph patch goes round its snapshots by itself.

#include "factorybank/FactoryBank.h"
#include "presetlibrary/PresetLibrary.h"
#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>

namespace tessivane::factory_bank_test
{
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr double playedSeconds = 3.0;

const juce::File builtBank (TESSIVANE_FACTORY_BANK);

// The edition's presets folder in the test's own user folders, holding the built bank as the install
// scripts copy it there.
juce::File installBank (Edition edition)
{
    const auto presets = ProductFolders (edition).getPresetsFolder();
    EXPECT_TRUE (builtBank.getChildFile (presets.getFileName()).copyDirectoryTo (presets));
    return presets;
}

struct Played
{
    double rms = 0.0;
    float peak = 0.0f;
    bool finite = true;
};

// What the patch is played with: a tone with a little noise on the main input (the effects; with a
// low tone on the sidechain too, when the host has turned it on), a held chord (the instruments), or
// nothing (the patches that play by themselves).
enum class Input
{
    signal,
    signalAndSidechain,
    chord,
    nothing
};

Input inputFor (const factory::FactoryPreset& preset)
{
    if (preset.edition == Edition::effect)
        return Input::signal;
    return preset.tags.contains ("plays by itself") ? Input::nothing : Input::chord;
}

// Plays the processor's patch; the housekeeping runs as the program's timer would, so the patches that
// recall snapshots get to, and `afterHousekeeping` looks at what it left.
Played play (TessivaneAudioProcessor& processor, Input input, double seconds = playedSeconds,
             const std::function<void()>& afterHousekeeping = {})
{
    processor.prepareToPlay (rate, blockSize);
    juce::AudioBuffer<float> buffer (
        std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
    juce::Random noise (42);
    Played played;
    double sum = 0.0;
    std::int64_t count = 0;
    std::int64_t position = 0;
    const auto blocks = (int)(seconds * rate / blockSize);
    for (int block = 0; block < blocks; ++block)
    {
        buffer.clear();
        juce::MidiBuffer midi;
        if (input == Input::signal || input == Input::signalAndSidechain)
            for (int channel = 0; channel < processor.getTotalNumInputChannels(); ++channel)
            {
                const bool sidechain = channel >= 2;
                if (sidechain && input != Input::signalAndSidechain)
                    break;
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto phase = 2.0 * juce::MathConstants<double>::pi * (double)(position + i) / rate;
                    buffer.setSample (channel, i,
                                      sidechain ? (float)(0.5 * std::sin (60.0 * phase))
                                                : (float)(0.25 * std::sin (220.0 * phase) +
                                                          0.05 * (noise.nextFloat() * 2.0f - 1.0f)));
                }
            }
        else if (input == Input::chord && block == 0)
            for (int note : {48, 55, 64})
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8)100), 0);
        processor.processBlock (buffer, midi);
        position += blockSize;
        for (int channel = 0; channel < std::min (2, buffer.getNumChannels()); ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto sample = buffer.getSample (channel, i);
                played.finite = played.finite && std::isfinite (sample);
                played.peak = std::max (played.peak, std::abs (sample));
                sum += (double)sample * sample;
                ++count;
            }
        if (block % 8 == 7)
        {
            processor.runHousekeeping();
            if (afterHousekeeping)
                afterHousekeeping();
        }
    }
    played.rms = std::sqrt (sum / (double)count);
    processor.releaseResources();
    return played;
}

double decibels (double gain)
{
    return 20.0 * std::log10 (std::max (gain, 1.0e-12));
}

class FactoryPresetTest : public ::testing::TestWithParam<factory::FactoryPreset>
{
protected:
    test::ScopedUserFolders user{"factory"};
};

TEST_P (FactoryPresetTest, LoadsInItsEditionAndPlaysAtASensibleLevel)
{
    const auto& preset = GetParam();
    const auto presets = installBank (preset.edition);
    const auto file = presets.getChildFile (factory::relativePresetPath (preset));
    ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();

    TessivaneAudioProcessor processor ({}, preset.edition);
    if (preset.name == factory::initPresetName)
        // A new instance starts from the init preset of its edition's bank.
        EXPECT_EQ (processor.getCurrentPresetName(), file.getFullPathName());
    else
    {
        DocumentState state;
        const auto loaded = TessivaneAudioProcessor::loadPatchFile (file, state);
        ASSERT_TRUE (loaded.wasOk()) << loaded.getErrorMessage();
        processor.installPreset (std::move (state), file.getFullPathName());
    }

    const auto played = play (processor, inputFor (preset));
    EXPECT_TRUE (played.finite);
    // Heard, and left with headroom rather than clipping the output.
    EXPECT_GT (decibels (played.rms), -40.0) << "RMS " << decibels (played.rms) << " dB";
    EXPECT_LT (decibels (played.peak), -0.5) << "peak " << decibels (played.peak) << " dB";
}

std::string testName (const ::testing::TestParamInfo<factory::FactoryPreset>& info)
{
    const auto edition = info.param.edition == Edition::effect ? "Effect" : "Standalone";
    return (edition +
            info.param.name.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P (Bank, FactoryPresetTest, ::testing::ValuesIn (factory::factoryPresets()), testName);

// The bank sounds level: over its first 4 s, played as the test above plays it, no preset's RMS lies
// more than 6 dB from another's, so stepping through the bank never jumps in loudness.
TEST (FactoryBankLoudness, EveryPresetSitsWithin6DecibelsOfEveryOther)
{
    constexpr double band = 6.0, seconds = 4.0;
    test::ScopedUserFolders user{"factory-loudness"};
    std::vector<std::pair<juce::String, double>> levels;
    for (const auto edition : {Edition::standalone, Edition::effect})
    {
        const auto presets = installBank (edition);
        for (const auto& preset : factory::factoryPresets (edition))
        {
            const auto file = presets.getChildFile (factory::relativePresetPath (preset));
            DocumentState state;
            ASSERT_TRUE (TessivaneAudioProcessor::loadPatchFile (file, state).wasOk()) << preset.name;
            TessivaneAudioProcessor processor ({}, edition);
            processor.installPreset (std::move (state), file.getFullPathName());
            levels.emplace_back (preset.name, decibels (play (processor, inputFor (preset), seconds).rms));
        }
    }
    const auto [quietest, loudest] = std::minmax_element (
        levels.begin(), levels.end(), [] (const auto& a, const auto& b) { return a.second < b.second; });
    std::ostringstream all;
    for (const auto& [name, level] : levels)
        all << name << " " << std::round (level * 10.0) / 10.0 << " dB; ";
    EXPECT_LE (loudest->second - quietest->second, band)
        << quietest->first << " at " << quietest->second << " dB, " << loudest->first << " at " << loudest->second
        << " dB: " << all.str();
}

// "Laboratory Rhythm" plays a rhythm by itself: untouched, its level rises and falls with the steps
// (the loud 10 ms stretches stand well above the quiet ones) rather than holding a steady tone.
TEST (FactoryRhythmPreset, PlaysARhythmWhereNoKeyIsHeld)
{
    test::ScopedUserFolders user{"factory-rhythm"};
    const auto presets = installBank (Edition::standalone);
    const auto& all = factory::factoryPresets();
    const auto rhythm =
        std::find_if (all.begin(), all.end(), [] (const auto& preset) { return preset.name == "Laboratory Rhythm"; });
    ASSERT_NE (rhythm, all.end());
    DocumentState state;
    const auto file = presets.getChildFile (factory::relativePresetPath (*rhythm));
    ASSERT_TRUE (TessivaneAudioProcessor::loadPatchFile (file, state).wasOk());
    TessivaneAudioProcessor processor ({}, Edition::standalone);
    processor.installPreset (std::move (state), file.getFullPathName());
    processor.prepareToPlay (rate, blockSize);

    constexpr int stretch = 480; // 10 ms
    std::vector<double> levels;
    double sum = 0.0;
    int counted = 0;
    juce::AudioBuffer<float> buffer (
        std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), blockSize);
    for (int block = 0; block < (int)(3.0 * rate / blockSize); ++block)
    {
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        for (int i = 0; i < blockSize; ++i)
        {
            const double sample = buffer.getSample (0, i);
            sum += sample * sample;
            if (++counted == stretch)
            {
                levels.push_back (decibels (std::sqrt (sum / stretch)));
                sum = 0.0;
                counted = 0;
            }
        }
    }
    processor.releaseResources();
    // After the first second, as the steps run.
    std::vector<double> running (levels.begin() + 100, levels.end());
    std::sort (running.begin(), running.end());
    const auto quiet = running[running.size() / 10], loud = running[running.size() * 9 / 10];
    EXPECT_GT (loud, -50.0) << "heard";
    EXPECT_GT (loud - quiet, 12.0) << "loud stretches at " << loud << " dB, quiet ones at " << quiet << " dB";
}

// The morph patch plays by itself through its snapshots: its Snapshot Switch recalls them in turn
// from the patch, with nobody at the snapshot panel.
TEST (FactoryMorphPreset, RecallsItsSnapshotsOneAfterAnotherByItself)
{
    test::ScopedUserFolders user{"factory-morph"};
    const auto presets = installBank (Edition::standalone);
    const auto& all = factory::factoryPresets();
    const auto morph =
        std::find_if (all.begin(), all.end(), [] (const auto& preset) { return preset.category == "Morphs"; });
    ASSERT_NE (morph, all.end());
    DocumentState state;
    const auto file = presets.getChildFile (factory::relativePresetPath (*morph));
    ASSERT_TRUE (TessivaneAudioProcessor::loadPatchFile (file, state).wasOk());
    const auto snapshotCount = std::count_if (state.snapshots.begin(), state.snapshots.end(),
                                              [] (const auto& snapshot) { return snapshot != nullptr; });
    ASSERT_GE (snapshotCount, 2);

    TessivaneAudioProcessor processor ({}, Edition::standalone);
    processor.installPreset (std::move (state), file.getFullPathName());
    std::vector<int> visited;
    const auto played = play (processor, Input::nothing, 45.0,
                              [&]
                              {
                                  const auto slot = processor.getDocument().currentState().selectedSnapshot;
                                  if (visited.empty() || visited.back() != slot)
                                      visited.push_back (slot);
                              });
    EXPECT_TRUE (played.finite);
    const std::set<int> distinct (visited.begin(), visited.end());
    EXPECT_EQ ((std::int64_t)distinct.size(), snapshotCount) << ::testing::PrintToString (visited);
    EXPECT_GT (visited.size(), distinct.size()) << "went round once: " << ::testing::PrintToString (visited);
}

// The ducking patch: with the host's sidechain turned on and playing, the input it passes falls well
// below what it passes with the sidechain quiet.
TEST (FactoryDuckPreset, ASidechainSignalDucksTheInput)
{
    test::ScopedUserFolders user{"factory-duck"};
    const auto presets = installBank (Edition::effect);
    const auto& all = factory::factoryPresets();
    const auto duck =
        std::find_if (all.begin(), all.end(), [] (const auto& preset) { return preset.category == "Dynamics"; });
    ASSERT_NE (duck, all.end());
    const auto file = presets.getChildFile (factory::relativePresetPath (*duck));

    const auto playWith = [&file] (Input input)
    {
        DocumentState state;
        EXPECT_TRUE (TessivaneAudioProcessor::loadPatchFile (file, state).wasOk());
        TessivaneAudioProcessor processor ({}, Edition::effect);
        processor.installPreset (std::move (state), file.getFullPathName());
        EXPECT_TRUE (processor.getBus (true, 1)->enable (true));
        return play (processor, input);
    };
    const auto open = playWith (Input::signal);
    const auto ducked = playWith (Input::signalAndSidechain);
    EXPECT_TRUE (ducked.finite);
    EXPECT_LT (decibels (ducked.rms), decibels (open.rms) - 6.0)
        << "open " << decibels (open.rms) << " dB, ducked " << decibels (ducked.rms) << " dB";
}

// The library with a scan that can be waited for.
class ScannedLibrary : public presets::PresetLibrary
{
public:
    ~ScannedLibrary() override { stopScan(); }

    void scanAndWait()
    {
        startScan();
        const auto deadline = juce::Time::getMillisecondCounter() + 30000;
        while (isScanning() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        ASSERT_FALSE (isScanning());
    }

    juce::StringArray visibleNames()
    {
        juce::StringArray names;
        for (auto index : getVisibleRows())
            names.add (getPresetItems()[index].name);
        return names;
    }
};

class FactoryBankLibraryTest : public ::testing::TestWithParam<Edition>
{
protected:
    test::ScopedUserFolders user{"factory-library"};
};

TEST_P (FactoryBankLibraryTest, ListsEveryPresetOfTheEditionUnderItsCategoryWithItsTagsAndAuthor)
{
    const auto edition = GetParam();
    const auto presets = installBank (edition);
    ScannedLibrary library;
    library.setRootFolder (presets.getFullPathName());
    library.scanAndWait();

    const auto expected = factory::factoryPresets (edition);
    EXPECT_EQ (library.getPresetItems().size(), (int)expected.size())
        << "presets in the folder that the bank does not list";
    std::set<juce::String> categories;
    for (const auto& preset : expected)
    {
        SCOPED_TRACE (preset.name.toStdString());
        const auto file = presets.getChildFile (factory::relativePresetPath (preset));
        const auto* item = std::find_if (library.getPresetItems().begin(), library.getPresetItems().end(),
                                         [&file] (const auto& candidate) { return candidate.file == file; });
        ASSERT_NE (item, library.getPresetItems().end());
        EXPECT_EQ (item->bank, factory::bankName);
        EXPECT_EQ (item->category, preset.category.isEmpty() ? juce::String ("All Presets") : preset.category);
        EXPECT_EQ (item->tags, preset.tags);
        EXPECT_EQ (item->author, factory::author);
        if (preset.category.isNotEmpty())
            categories.insert (preset.category);

        // Chosen as the browser's user chooses it: the bank, then the category.
        library.currentBank = factory::bankName;
        library.currentCategory = preset.category;
        library.scanLocations();
        EXPECT_TRUE (library.visibleNames().contains (preset.name));
    }

    library.currentBank = factory::bankName;
    library.currentCategory = {};
    library.scanLocations();
    juce::StringArray listed;
    for (const auto& entry : library.getCategoryEntries())
        listed.add (entry.name);
    for (const auto& category : categories)
        EXPECT_TRUE (listed.contains (category)) << category;
}

INSTANTIATE_TEST_SUITE_P (Editions, FactoryBankLibraryTest, ::testing::Values (Edition::standalone, Edition::effect),
                          [] (const auto& info) { return info.param == Edition::effect ? "Effect" : "Standalone"; });
} // namespace
} // namespace tessivane::factory_bank_test
