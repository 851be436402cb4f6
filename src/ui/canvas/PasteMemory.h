#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
// Where a paste of the module clipboard puts its modules: the same text pasted again lands one step
// further on than its last paste, so repeated pastes do not pile up; any other text goes where the
// caller centres it. A copy forgets the last paste.
class PasteMemory
{
public:
    static constexpr float repeatStep = 32.0f;

    juce::Point<float> offsetFor (const juce::String& text, juce::Point<float> centred) const
    {
        return remembers (text) ? lastOffset + juce::Point<float> (repeatStep, repeatStep) : centred;
    }
    // A paste of `text` inserted modules moved by `offset`.
    void remember (const juce::String& text, juce::Point<float> offset)
    {
        lastText = text;
        lastOffset = offset;
    }
    void forget() { lastText.clear(); }
    bool remembers (const juce::String& text) const { return lastText.isNotEmpty() && text == lastText; }
    bool remembersAny() const noexcept { return lastText.isNotEmpty(); }

private:
    juce::String lastText;
    juce::Point<float> lastOffset;
};
} // namespace tessivane
