// The two global settings files from arbitrary bytes. The first byte picks the file: even the
// product's ("Tessivane.ovs"), odd the maker-wide one ("Orvanta.ovs"). The file is loaded as the
// processor loads it, and every setting the processor reads from it must lie in its documented range,
// in both editions. A file the reader refuses is kept aside byte for byte before anything is written.

#include "FuzzSupport.h"
#include "engine/MpeResponseWord.h"
#include "settings/ProcessorSettings.h"
#include "settings/ProductFolders.h"

#include <cmath>
#include <cstdint>

namespace
{
using tessivane::fuzz::check;

void checkProductSettings (const juce::XmlElement& root)
{
    for (const auto edition : {tessivane::Edition::standalone, tessivane::Edition::effect})
    {
        const auto read = tessivane::readProcessorSettings (root, edition);
        if (read.standaloneTempo)
            check (*read.standaloneTempo >= 20.0 && *read.standaloneTempo <= 300.0, "tempo out of range");
        check (read.windowSize >= 0.65 && read.windowSize <= 1.5, "window size out of range");
        for (const auto side : {read.hostedWindowWidth, read.hostedWindowHeight})
            check (side >= 0 && side <= 32768, "hosted window side out of range");
        for (const auto step : {read.textSize, read.renderQuality, read.toolboxSize})
            check (step >= 0 && step <= 2, "a stepped setting out of range");
        check (read.midiChannel == -1 || (read.midiChannel >= 1 && read.midiChannel <= 16),
               "MIDI channel out of range");
    }
    const auto response = tessivane::unpackMpeResponse (tessivane::readMpeResponse (tessivane::propertiesOf (root)));
    for (const auto percent : {response.strike, response.glide, response.slide, response.press, response.lift})
        check (percent >= 0 && percent <= 200, "an MPE sensitivity out of range");
    for (const auto controller : {response.strikeController, response.liftController})
        check (controller >= -1 && controller <= 127, "an MPE controller out of range");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto home = tessivane::fuzz::usePrivateHome ("settings-files");
    if (size < 1)
        return 0;
    const tessivane::fuzz::ReadingAnInput reading;
    ProductFolders folders (tessivane::Edition::effect);
    const bool product = (data[0] & 1) == 0;
    const auto file = product ? juce::File (folders.getProductSettingsFile()) : folders.getSharedSettingsFile();
    tessivane::fuzz::writeInputFile (file, data + 1, size - 1);
    const auto kept = file.getSiblingFile (file.getFileName() + ".damaged");
    kept.deleteFile();
    const juce::MemoryBlock bytes (data + 1, size - 1);

    if (product)
    {
        folders.loadProductSettings();
        check (folders.productSettings() != nullptr, "no product settings root");
        checkProductSettings (*folders.productSettings());
        // What was loaded writes and loads again to the same values.
        folders.saveProductSettings();
        ProductFolders again (tessivane::Edition::effect);
        again.loadProductSettings();
        check (again.productSettings()->isEquivalentTo (folders.productSettings(), false), "saved settings changed");
    }
    else
    {
        folders.loadSharedSettings();
        check (folders.sharedSettings() != nullptr, "no maker-wide settings root");
        tessivane::readSharedPreferences (*folders.sharedSettings());
    }
    if (kept.exists())
    {
        juce::MemoryBlock keptBytes;
        check (kept.loadFileAsData (keptBytes) &&
                   tessivane::fuzz::holdsBytes (keptBytes, bytes.getData(), bytes.getSize()),
               "the file kept aside is not the file as it was");
        check (!bytes.isEmpty(), "an empty file was kept aside");
    }
    return 0;
}
