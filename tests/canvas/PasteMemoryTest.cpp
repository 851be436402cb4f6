// The paste memory on its own: a text pasted again steps on from its last paste; other texts, and
// any text after a copy, go where the caller centres them.
#include "ui/canvas/PasteMemory.h"

#include <gtest/gtest.h>

namespace tessivane::test::paste_memory
{
namespace
{
TEST (PasteMemory, TheSameTextStepsOnAndAnythingElseIsCentred)
{
    const juce::Point<float> centred (160.0f, 96.0f);
    const juce::Point<float> step (PasteMemory::repeatStep, PasteMemory::repeatStep);
    PasteMemory memory;
    EXPECT_EQ (memory.offsetFor ("modules A", centred), centred);

    memory.remember ("modules A", centred);
    EXPECT_EQ (memory.offsetFor ("modules A", {0.0f, 0.0f}), centred + step);
    memory.remember ("modules A", centred + step);
    EXPECT_EQ (memory.offsetFor ("modules A", {0.0f, 0.0f}), centred + step * 2.0f) << "each paste one step further";
    EXPECT_EQ (memory.offsetFor ("modules B", centred), centred);

    memory.forget(); // a copy
    EXPECT_FALSE (memory.remembersAny());
    EXPECT_EQ (memory.offsetFor ("modules A", centred), centred);
    memory.remember ("", centred);
    EXPECT_FALSE (memory.remembers ("")) << "an empty text is never a repeat";
}
} // namespace
} // namespace tessivane::test::paste_memory
