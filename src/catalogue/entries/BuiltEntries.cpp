/*
 * Adds the modules whose records are made by builder functions to the catalogue's entry table,
 * each with the traits that set it apart. Fixed modules are built in place through a small
 * adapter, while sized ones are taken from their size tables.
 */
#include "catalogue/CatalogueEntries.h"

#include "catalogue/DefinitionBuilders.h"
#include "catalogue/ModuleCatalogue.h"

namespace tessivane::catalogue_entries
{
namespace
{
// Turns a builder that fills a record by reference into an expression that yields one. Builders
// that need more arguments, such as a kind, are wrapped in a lambda.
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
    put (table, built ([] (ModuleDefinition& d) { buildPadsDefinition (d, kinds::pads4, "pads-4"); }), {.pads = true});
    put (table, built ([] (ModuleDefinition& d) { buildPadsDefinition (d, kinds::pads8, "pads-8"); }), {.pads = true});
    put (table, built ([] (ModuleDefinition& d) { buildPadsDefinition (d, kinds::pads, "pads"); }), {.pads = true});
    put (table, built (buildPinSequencerDefinition));
    put (table, built (buildStepSequencerDefinition), {.noteSteps = true});
    put (table, built (buildPatternBuilderDefinition));
    put (table, built (buildEuclideanDefinition), {.noteSteps = true});
    put (table, built ([] (ModuleDefinition& d) { buildMotionDefinition (d, kinds::tilt); }),
         {.oncePerPatch = true, .motionDisplay = true});
    put (table, built ([] (ModuleDefinition& d) { buildMotionDefinition (d, kinds::motion); }),
         {.oncePerPatch = true, .motionDisplay = true});
    put (table, built (buildCvShaperDefinition), {.cornerResized = true, .instanceSized = true});

    // The sized kinds are listed at their smallest size.
    put (table, sequentialSwitchDefinitions().front(), {.fewestChannels = 4, .mostChannels = 16});
    put (table, gateButtonsDefinition (4));
    put (table, passiveMixerDefinitions().front(), {.fewestChannels = 2, .mostChannels = 16});
    // Mixer tables are indexed by channel count, so [2] is the smallest real record; front() would
    // give an empty one.
    put (table, mixerDefinitions (kinds::stereoMixer)[2],
         {.channelMixer = true, .fewestChannels = 2, .mostChannels = 8});
    put (table, mixerDefinitions (kinds::stereoAdvancedMixer)[2],
         {.channelMixer = true, .twoColumnStrips = true, .fewestChannels = 2, .mostChannels = 8});
    put (table, mixerDefinitions (kinds::advancedMixer)[2],
         {.channelMixer = true, .twoColumnStrips = true, .fewestChannels = 2, .mostChannels = 8});
    put (table, mixerDefinitions (kinds::mixer)[2], {.channelMixer = true, .fewestChannels = 2, .mostChannels = 8});
    // The CV mixer is listed in its plain form, without the A+B and C+D outputs.
    put (table, cvMixerDefinition (2, false), {.channelMixer = true, .fewestChannels = 2, .mostChannels = 8});
}
} // namespace tessivane::catalogue_entries
