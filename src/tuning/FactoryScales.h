#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace tessivane
{
// A Scala scale file that ships with the program and is copied into the user's Scala folder.
struct FactoryScaleFile
{
    juce::String fileName;
    juce::String text;
};

// The twelve factory scales: six equal divisions of the octave and six classic just scales.
const std::vector<FactoryScaleFile>& factoryScaleFiles();
} // namespace tessivane
