// The preset library's readers on folders built to slow them down:
// - a bank folder holding 8,000 files named like pictures that are none, with its picture last in the
//   artwork order: one lookup of the bank's artwork with a warm cache (as every rebuild of the bank list
//   does; the cache was looked up linearly, 4 s a rebuild);
// - 4,000 banks, each with its picture: a rebuild of the bank list, as each bank or category click does
//   (it listed every bank folder and looked at its pictures each time, 330 to 670 ms; it now looks up
//   what the artwork thread found), beside those 4,000 lookups done the old way with a warm cache;
// - 200 presets whose root elements carry 2,000 attribute names each, none shared between presets: the
//   metadata of all of them (the framework's parser keeps every attribute name in one pool for the whole
//   process, which made such a scan take 116 s).

#include "presetlibrary/BankArtwork.h"
#include "presetlibrary/PresetFiles.h"
#include "presetlibrary/PresetLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace
{
using namespace tessivane;

const juce::File& benchFolder()
{
    static const juce::File folder = []
    {
        auto made = juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getNonexistentChildFile ("tessivane-preset-folder-bench", "", false);
        made.createDirectory();
        return made;
    }();
    return folder;
}

void writeText (const juce::File& file, const juce::String& text)
{
    // Written without waiting for the disk: thousands of synchronous writes take minutes.
    if (auto* out = std::fopen (file.getFullPathName().toRawUTF8(), "wb"))
    {
        std::fwrite (text.toRawUTF8(), 1, text.getNumBytesAsUTF8(), out);
        std::fclose (out);
    }
}

const juce::File& bankOfNonPictures()
{
    static const juce::File bank = []
    {
        const auto folder = benchFolder().getChildFile ("Bank");
        folder.createDirectory();
        for (int i = 0; i < 8000; ++i)
            writeText (folder.getChildFile ("not a picture " + juce::String (i) + ".png"), "text");
        juce::Image image (juce::Image::RGB, 32, 32, true);
        juce::FileOutputStream out (folder.getChildFile ("zzz.png"));
        juce::PNGImageFormat().writeImageToStream (image, out);
        return folder;
    }();
    return bank;
}

void artworkLookupAmong8000NonPictures (benchmark::State& state)
{
    presets::ArtworkCache cache;
    const auto& bank = bankOfNonPictures();
    presets::findBankArtwork (bank, cache); // every file read once
    for (auto _ : state)
        benchmark::DoNotOptimize (presets::findBankArtwork (bank, cache));
    state.counters["files"] = (double)cache.size();
}
BENCHMARK (artworkLookupAmong8000NonPictures)->Unit (benchmark::kMillisecond);

// The library with its folder list in reach: 4,000 banks are added as a scan would find them.
class BankLibrary : public presets::PresetLibrary
{
public:
    using PresetLibrary::folderItems;
};

const juce::File& rootOf4000Banks()
{
    static const juce::File root = []
    {
        const auto folder = benchFolder().getChildFile ("Banks");
        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream (juce::Image (juce::Image::RGB, 32, 32, true), png);
        for (int i = 0; i < 4000; ++i)
        {
            const auto bank = folder.getChildFile ("Bank " + juce::String (i));
            bank.createDirectory();
            bank.getChildFile ("bank.png").replaceWithData (png.getData(), png.getDataSize());
            writeText (bank.getChildFile ("notes.txt"), "text");
        }
        return folder;
    }();
    return root;
}

void bankListRebuildWith4000Banks (benchmark::State& state)
{
    BankLibrary library;
    library.setRootFolder (rootOf4000Banks().getFullPathName());
    for (const auto& bank : rootOf4000Banks().findChildFiles (juce::File::findDirectories, false))
    {
        presets::FolderItem item;
        item.folder = bank;
        if (library.classifyFolder (item))
            library.folderItems.add (item);
    }
    library.scanLocations();
    while (library.isLoadingArtwork())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    for (auto _ : state)
        library.scanLocations();
    int pictures = 0;
    for (const auto& entry : library.getBankEntries())
        pictures += entry.artwork.isValid() ? 1 : 0;
    state.counters["banks"] = (double)library.getBankEntries().size();
    state.counters["pictures"] = (double)pictures;
}
BENCHMARK (bankListRebuildWith4000Banks)->Unit (benchmark::kMillisecond);

void artworkLookupsOf4000BanksWithAWarmCache (benchmark::State& state)
{
    presets::ArtworkCache cache;
    const auto banks = rootOf4000Banks().findChildFiles (juce::File::findDirectories, false);
    for (const auto& bank : banks)
        presets::findBankArtwork (bank, cache);
    for (auto _ : state)
        for (const auto& bank : banks)
            benchmark::DoNotOptimize (presets::findBankArtwork (bank, cache));
}
BENCHMARK (artworkLookupsOf4000BanksWithAWarmCache)->Unit (benchmark::kMillisecond);

const juce::Array<juce::File>& presetsOfDistinctAttributeNames()
{
    static const juce::Array<juce::File> files = []
    {
        const auto folder = benchFolder().getChildFile ("Names");
        folder.createDirectory();
        juce::Array<juce::File> made;
        for (int preset = 0; preset < 200; ++preset)
        {
            juce::String text ("<Tessivane schema=\"1\"");
            for (int name = 2000; --name >= 0;)
                text << " a" << preset << "_" << name << "=\"1\"";
            text << "><GRAPH/><PresetMetadata rating=\"3\" tags=\"pad\" author=\"me\"/></Tessivane>";
            made.add (folder.getChildFile ("P" + juce::String (preset) + ".ovp"));
            writeText (made.getLast(), text);
        }
        return made;
    }();
    return files;
}

void metadataOf200PresetsWith2000DistinctNamesEach (benchmark::State& state)
{
    const auto& files = presetsOfDistinctAttributeNames();
    for (auto _ : state)
        for (const auto& file : files)
            benchmark::DoNotOptimize (presets::readPresetMetadata (file));
}
BENCHMARK (metadataOf200PresetsWith2000DistinctNamesEach)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    juce::MessageManager::getInstance(); // the library's hand-overs arrive through it
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchFolder().deleteRecursively();
    juce::MessageManager::deleteInstance();
    return 0;
}
