#pragma once

#include "catalogue/Edition.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

namespace tessivane
{
// The product settings that a new processor instance starts from, read from the product settings
// root with each key's default and range: every value read is within its range. Integers are read
// from their leading digits (after blanks and a sign; beyond the int range they stop at its ends);
// text without digits reads as 0.
struct ProcessorSettings
{
    std::optional<double> standaloneTempo; // the standalone's own tempo, 20..300 BPM, when stored
    double windowSize = 1.0;               // editor scale, 0.65..1.5
    int hostedWindowWidth = 0;             // 0 (none stored) .. 32768 pixels
    int hostedWindowHeight = 0;
    int textSize = 0;      // 0..2
    int renderQuality = 1; // 0..2
    int toolboxSize = 0;   // 0..2
    int midiChannel = -1;  // 1..16, or -1 for every channel (any other stored value reads as -1)
    bool mpeEnabledByDefault = false;
    bool keyboardVisibleByDefault = false; // the standalone shows it unless "HideKeyboard" is on
};

ProcessorSettings readProcessorSettings (const juce::XmlElement& productSettings, Edition edition);

// The settings root's attributes as a property set, for readers written against one.
juce::PropertySet propertiesOf (const juce::XmlElement& settings);

// The maker-wide preferences the processor reads ("OV-LHMouse", "OV-AccelerateGUI").
struct SharedPreferences
{
    bool leftHandedMouse = false;
    bool accelerateGui = false;
};

SharedPreferences readSharedPreferences (const juce::XmlElement& sharedSettings);
} // namespace tessivane
