#include "patchfile/MacroTargetConversions.h"

// No macro targets are read yet, so there is nothing to convert.

namespace tessivane
{
juce::String convertMacroTargetsAfterReading (Patch&, GraphReadContext&)
{
    return {};
}
} // namespace tessivane
