#include "catalogue/CatalogueEntries.h"

#include "catalogue/DefinitionBuilders.h"
#include "catalogue/ModuleCatalogue.h"

namespace tessivane::catalogue_entries
{
namespace
{
template <typename Builder>
ModuleDefinition built (Builder&& build)
{
    ModuleDefinition definition;
    build (definition);
    return definition;
}
} // namespace

void addBuiltEntries (EntryTable& table)
{
    put (table, built (buildMidiRangeDefinition));
    put (table, built (buildRandomNotesDefinition));
    put (table, built (buildQuantizerDefinition));
    put (table, built (buildTapEchoDefinition));
    put (table, built ([] (ModuleDefinition& d) { buildPadsDefinition (d, kinds::pads4, "pads-4"); }));
    put (table, built ([] (ModuleDefinition& d) { buildPadsDefinition (d, kinds::pads8, "pads-8"); }));
    put (table, built ([] (ModuleDefinition& d) { buildPadsDefinition (d, kinds::pads, "pads"); }));
    put (table, built (buildPinSequencerDefinition));
    put (table, built (buildStepSequencerDefinition));
    put (table, built (buildPatternBuilderDefinition));
    put (table, built (buildEuclideanDefinition));
    put (table, built ([] (ModuleDefinition& d) { buildMotionDefinition (d, kinds::tilt); }));
    put (table, built ([] (ModuleDefinition& d) { buildMotionDefinition (d, kinds::motion); }));
    put (table, built (buildCvShaperDefinition));

    // The sized kinds are listed at their smallest size.
    put (table, sequentialSwitchDefinitions().front());
    put (table, gateButtonsDefinition (4));
    put (table, passiveMixerDefinitions().front());
    for (Kind mixer : {kinds::stereoMixer, kinds::stereoAdvancedMixer, kinds::advancedMixer, kinds::mixer})
        put (table, mixerDefinitions (mixer)[2]);
    put (table, cvMixerDefinition (2, false));
}
} // namespace tessivane::catalogue_entries
