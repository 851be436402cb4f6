#pragma once

#include "catalogue/Edition.h"
#include "catalogue/ModuleDefinition.h"
#include "catalogue/SocketLabels.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// What the module browser knows of the catalogue: which kinds it offers in an edition, the section
// each kind is listed under, the one-line tagline of each kind, the title a tile carries and the
// fixed order of the tiles. No user interface here.
namespace tessivane
{
// The browser's sections, in the order they are listed.
const std::array<juce::String, 11>& browserSectionNames();

// The section a catalogue category is listed under: the sources are the generators, the tone shapers
// the filters, the sequencing kinds the sequencers, the inputs and outputs sit with the utilities, and
// a category that names a section keeps it; any other (or none) goes to "Utilities".
juce::String browserSectionForCategory (const juce::String& category);

// The section a kind is listed under, from its catalogue category; "Utilities" for kinds the browser
// does not know.
juce::String browserCategoryForKind (Kind kind);

// True for the sections that start expanded.
bool isBrowserSectionExpandedAtFirst (const juce::String& section);

// The kinds the browser never offers in an edition (the pad and stereo-mixer variants reached through
// their smaller forms; the audio input outside the effect edition) and the host-only kind.
bool isKindOfferedInBrowser (Kind kind, Edition edition);

// One line under a tile's title: the descriptive wording in the descriptive label style, the plain
// one otherwise. Empty for kinds that have none.
juce::String moduleTagline (Kind kind, PatchLabelStyle style);

// A tile's title: in the descriptive label style, the kind's descriptive name where it has one.
juce::String moduleTileTitle (const ModuleDefinition& definition, PatchLabelStyle style);

// The other name a kind is found by: its descriptive name where it has one, else the display name.
juce::String moduleAlias (const ModuleDefinition& definition);

// The tile order: by name, ignoring case, with the DAHD envelope right after the ADSR envelope and the
// multi-output module right after the audio output. A strict weak order for a stable sort.
bool compareModuleTiles (const ModuleDefinition& a, const ModuleDefinition& b);

// The catalogue records the browser offers in an edition, in tile order.
std::vector<const ModuleDefinition*> browserModules (Edition edition);
} // namespace tessivane
