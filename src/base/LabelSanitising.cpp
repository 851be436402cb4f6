#include "base/LabelSanitising.h"

namespace tessivane
{
juce::String sanitiseLabel (const juce::String& label)
{
    // Labels are drawn on one line; each break or tab keeps its place as one space.
    return label.replaceCharacters ("\r\n\t", "   ").trim().substring (0, maximumLabelLength).trimEnd();
}
} // namespace tessivane
