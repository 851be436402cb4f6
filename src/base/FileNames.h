#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// A file name cut before its last "."; the whole name when it has none. Nothing is left of a name that
// only has an extension (".wav"), where the framework's own reader would keep the whole name.
juce::String nameBeforeExtension (const juce::String& fileName);
} // namespace tessivane
