#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace tessivane
{
// Builds the children of an XML element in constant time each. The framework's element keeps its
// children in a singly linked list and walks all of it for every child added at the end, so a file of
// n entries built that way costs n * n / 2 steps (65,000 settings took half a minute to save).
class XmlChildList
{
public:
    // A new child with this tag, to be filled in by the caller; it becomes the next child.
    juce::XmlElement& add (const juce::String& tagName);
    // Takes over a child made elsewhere; null is ignored.
    void add (std::unique_ptr<juce::XmlElement> child);

    // Puts every child collected, in order, in front of the parent's own children, and empties the list.
    void moveToFrontOf (juce::XmlElement& parent);

private:
    std::vector<std::unique_ptr<juce::XmlElement>> children;
};
} // namespace tessivane
