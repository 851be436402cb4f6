/*
 * Reports whether the patch has a MIDI In and whether a cable leaves its modulation output, by
 * scanning the modules first and then the cables. The cables are scanned only once a source is
 * found, so patched implies source.
 */
#include "model/ModWheelWiring.h"

#include "catalogue/KindPositions.h"
#include "model/ModuleLookup.h"
#include "model/Patch.h"

#include <algorithm>

namespace tessivane
{
ModWheelWiring modWheelWiring (const Patch& patch)
{
    const auto isSource = [] (const Module& module) { return module.kind == kinds::midiIn; };
    ModWheelWiring wiring;
    wiring.source = std::any_of (patch.modules.begin(), patch.modules.end(), isSource);
    wiring.patched = wiring.source && std::any_of (patch.cables.begin(), patch.cables.end(),
                                                   [&] (const Cable& cable)
                                                   {
                                                       // A cable whose source module cannot be found is
                                                       // passed over.
                                                       const auto* from = findModule (patch, cable.from.module);
                                                       return from != nullptr && isSource (*from) &&
                                                              cable.from.port == positions::midi_in::output::modulation;
                                                   });
    return wiring;
}
} // namespace tessivane
