#include "ui/faces/oscillators/OscillatorLiveRegions.h"

#include "model/Module.h"
#include "ui/faces/FaceElementAreas.h"
#include "wavetables/FactoryWavetables.h"
#include "wavetables/Wavetable.h"

namespace tessivane
{
namespace
{
void wavetableOscillatorLiveRegions (const Module&, FaceRegions& regions)
{
    regions.add (faceAreas::wavetableDisplay());
}

// The display follows its table only when the table is long enough to scan.
constexpr std::size_t scannedTableSamples = 4096;

bool hasTableToScan (const Module& module)
{
    const auto& table =
        module.importedWavetable != nullptr ? module.importedWavetable : factoryWavetable (module.builtInWavetable);
    return table != nullptr && table->samples.size() >= scannedTableSamples;
}

// The face stands still unless its position input scans a long table.
bool wavetableOscillatorStill (const Module& module, std::uint32_t connectedInputs)
{
    return (connectedInputs & 0b10) == 0 || !hasTableToScan (module);
}
} // namespace

void addOscillatorLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    table[kinds::wavetableOscillator] = {&wavetableOscillatorLiveRegions, true, &wavetableOscillatorStill};
}
} // namespace tessivane
