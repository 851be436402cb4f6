#pragma once

#include "catalogue/Edition.h"
#include "model/DocumentState.h"

#include <juce_core/juce_core.h>

#include <vector>

// The factory preset bank: the patches that ship with the programs, each for the edition that plays
// it (the instruments for the standalone application, the effects for the plug-in, which takes the
// host's audio), as presets of the bank "Factory" in the presets folder of that edition.
namespace tessivane::factory
{
inline constexpr const char* bankName = "Factory";
inline constexpr const char* author = "Tessivane";
// The patch a new instance starts with lies directly in the bank folder, without a category.
inline constexpr const char* initPresetName = "(Init)";

struct FactoryPreset
{
    Edition edition;
    juce::String category; // empty for the init preset
    juce::String name;
    juce::String tags;
    // Builds the patch; called in a process of the preset's edition, whose catalogue it is made from.
    DocumentState (*make)();
};

// Every factory preset of both editions.
const std::vector<FactoryPreset>& factoryPresets();

// The presets of one edition, in the order of factoryPresets().
std::vector<FactoryPreset> factoryPresets (Edition edition);

// Where the preset lies below the presets folder of its edition: "Factory/<category>/<name>.ovp", or
// "Factory/(Init).ovp".
juce::String relativePresetPath (const FactoryPreset& preset);

// Writes every preset of the edition below `presetsFolder` as the editor saves a preset (the patch,
// then its metadata: the tags and the author), then reads each one back with the patch reader. Fails
// with the first problem; must run in a process of that edition.
juce::Result writeFactoryBank (Edition edition, const juce::File& presetsFolder);

// The presets of each edition, defined beside their kind of patch.
std::vector<FactoryPreset> instrumentPresets();
std::vector<FactoryPreset> sequencedPresets();
std::vector<FactoryPreset> effectPresets();
} // namespace tessivane::factory
