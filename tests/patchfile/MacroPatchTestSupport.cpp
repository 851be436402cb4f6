/*
 * Builds the MACRO and TARGET text that the patch file tests feed to the reader, and compares two
 * patches field by field after a round trip. The builders check nothing, so tests can use them for
 * malformed documents too.
 */
#include "MacroPatchTestSupport.h"

#include <gtest/gtest.h>

namespace tessivane::test
{
// Slot, attributes and children go in unescaped and unchecked, so slots such as -1 or 64 can be
// written on purpose.
juce::String macroElement (int slot, const juce::String& attributes, const juce::String& children)
{
    return "<MACRO index=\"" + juce::String (slot) + "\" " + attributes + ">" + children + "</MACRO>";
}

juce::String targetElement (int module, int parameter, const juce::String& attributes, const juce::String& children)
{
    return "<TARGET module=\"" + juce::String (module) + "\" parameter=\"" + juce::String (parameter) + "\" " +
           attributes + ">" + children + "</TARGET>";
}

void expectSameMacros (const Patch& expected, const Patch& actual)
{
    // Floats are compared exactly, so the file text has to reproduce each value to the last bit.
    // The trace names the slot in a failure.
    for (size_t slot = 0; slot < (size_t)macroSlotCount; ++slot)
    {
        SCOPED_TRACE ("macro slot " + std::to_string (slot));
        EXPECT_EQ (actual.macros[slot].value, expected.macros[slot].value);
        EXPECT_EQ (actual.macros[slot].name, expected.macros[slot].name);
        EXPECT_EQ (actual.macros[slot].targets, expected.macros[slot].targets);
        EXPECT_EQ (actual.macroMidiCC[slot], expected.macroMidiCC[slot]);
        EXPECT_EQ (actual.macroAppearance[slot], expected.macroAppearance[slot]);
        EXPECT_EQ (actual.performancePlacement[slot], expected.performancePlacement[slot]);
    }
    EXPECT_EQ (actual.macroOrder, expected.macroOrder);
    EXPECT_EQ (actual.initialEmptyMacro, expected.initialEmptyMacro);
}

void expectSamePerformanceElements (const Patch& expected, const Patch& actual)
{
    // The loop indexes both lists, so different sizes must end this function first; the calling
    // test still goes on.
    ASSERT_EQ (actual.performanceElements.size(), expected.performanceElements.size());
    for (size_t i = 0; i < expected.performanceElements.size(); ++i)
    {
        SCOPED_TRACE ("performance element " + std::to_string (i));
        const auto& e = expected.performanceElements[i];
        const auto& a = actual.performanceElements[i];
        EXPECT_EQ (a.id, e.id);
        EXPECT_EQ (a.kind, e.kind);
        EXPECT_EQ (a.x, e.x);
        EXPECT_EQ (a.y, e.y);
        EXPECT_EQ (a.width, e.width);
        EXPECT_EQ (a.height, e.height);
        EXPECT_EQ (a.appearance, e.appearance);
        EXPECT_EQ (a.text, e.text);
        EXPECT_EQ (a.connection, e.connection);
    }
}
} // namespace tessivane::test
