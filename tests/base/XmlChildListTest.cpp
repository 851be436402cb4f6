/*
 * Fills a list, one entry of it null, and checks that moving it puts the elements before the
 * parent's own child in the order they were added.
 */
#include "base/XmlChildList.h"

#include <gtest/gtest.h>

namespace tessivane::xml_child_list_test
{
namespace
{
// Joins tag and number so that equal tags can be told apart: A with n=1 gives "A1", B without the
// attribute stays "B".
juce::StringArray childTags (const juce::XmlElement& parent)
{
    juce::StringArray tags;
    for (const auto* child : parent.getChildIterator())
        tags.add (child->getTagName() + child->getStringAttribute ("n"));
    return tags;
}

TEST (XmlChildList, ChildrenKeepTheirOrderInFrontOfThoseTheParentHad)
{
    juce::XmlElement parent ("ROOT");
    parent.createNewChildElement ("OLD");

    XmlChildList list;
    list.add ("A").setAttribute ("n", 1);
    // A null element is accepted and leaves no trace among the four expected children.
    list.add (std::unique_ptr<juce::XmlElement>());
    list.add (std::make_unique<juce::XmlElement> ("B"));
    list.add ("A").setAttribute ("n", 2);
    list.moveToFrontOf (parent);
    EXPECT_EQ (childTags (parent), juce::StringArray ({"A1", "B", "A2", "OLD"}));

    // The list is empty afterwards: moving it again adds nothing.
    list.moveToFrontOf (parent);
    EXPECT_EQ (parent.getNumChildElements(), 4);
}
} // namespace
} // namespace tessivane::xml_child_list_test
