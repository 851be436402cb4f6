#include "base/XmlChildList.h"

namespace tessivane
{
juce::XmlElement& XmlChildList::add (const juce::String& tagName)
{
    children.push_back (std::make_unique<juce::XmlElement> (tagName));
    return *children.back();
}

void XmlChildList::add (std::unique_ptr<juce::XmlElement> child)
{
    if (child != nullptr)
        children.push_back (std::move (child));
}

void XmlChildList::moveToFrontOf (juce::XmlElement& parent)
{
    // Putting a child in front costs one step, so the last goes first.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        parent.prependChildElement (child->release());
    children.clear();
}
} // namespace tessivane
