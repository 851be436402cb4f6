#include "base/FileNames.h"

namespace tessivane
{
juce::String nameBeforeExtension (const juce::String& fileName)
{
    const auto dot = fileName.lastIndexOfChar ('.');
    return dot < 0 ? fileName : fileName.substring (0, dot);
}
} // namespace tessivane
