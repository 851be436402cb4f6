/*
 * Carries one macro's value between host and document and answers the host's questions about how
 * to present it. The value and its pending mark share one atomic word, so setValue,
 * takePendingValue and the document-side methods need no lock and cannot see one without the
 * other. The display state is separate and guarded by displayLock, because it holds strings and
 * optionals that cannot be swapped atomically. Texts, steps and the default value are computed
 * from that state on each call, so they follow the latest setDisplay.
 */
#include "processor/MacroParameter.h"

#include "base/CompactNumber.h"

#include <bit>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr int defaultStepCount = 0x7fffffff;

juce::String cut (const juce::String& text, int maximumLength)
{
    return maximumLength <= 0 ? juce::String() : text.substring (0, maximumLength);
}
} // namespace

MacroParameter::MacroParameter (int slotToUse, std::function<void()> onValueSet)
    : juce::AudioProcessorParameterWithID (juce::ParameterID ("Macro" + juce::String (slotToUse + 1), 1),
                                           "Macro " + juce::String (slotToUse + 1))
    , slot (slotToUse)
    , valueCallback (std::move (onValueSet))
{
}

std::uint64_t MacroParameter::wordOf (float value, bool changed) noexcept
{
    // The float's bits fill the low 32 bits: 1.0f is 0x3f800000, and with the mark set the word is
    // 0x13f800000.
    return (std::uint64_t)std::bit_cast<std::uint32_t> (value) | (changed ? changedBit : 0);
}

float MacroParameter::valueOf (std::uint64_t w) noexcept
{
    return std::bit_cast<float> ((std::uint32_t)w);
}

float MacroParameter::getValue() const
{
    return valueOf (word.load());
}

void MacroParameter::setValue (float newValue)
{
    if (!std::isfinite (newValue))
        return;
    // Value and mark are replaced in one step, so a second host value that arrives before the
    // first is taken simply overwrites it. The callback runs after the store, on the caller's
    // thread, and can already find the value.
    word.exchange (wordOf (juce::jlimit (0.0f, 1.0f, newValue), true));
    if (valueCallback)
        valueCallback();
}

std::optional<float> MacroParameter::takePendingValue() noexcept
{
    auto current = word.load();
    // A failed exchange reloads current, so a host value that arrives meanwhile is the one
    // returned, and the loop ends if another call has cleared the mark. After success current
    // still holds the marked word, from which valueOf drops the upper half.
    while ((current & changedBit) != 0)
        if (word.compare_exchange_weak (current, current & ~changedBit))
            return valueOf (current);
    return std::nullopt;
}

bool MacroParameter::publishDocumentValue (float value) noexcept
{
    auto current = word.load();
    if ((current & changedBit) != 0)
        return false;
    const float stored = valueOf (current);
    if (stored == value && !std::isnan (value))
        return false;
    // The exchange fails if the host wrote after the load above, which keeps the host's value and
    // its mark. There is no retry, so the strong form is used to rule out a spurious failure.
    return word.compare_exchange_strong (current, wordOf (value, false));
}

void MacroParameter::storeDocumentValue (float value) noexcept
{
    word.exchange (wordOf (value, false));
}

void MacroParameter::discardPendingValue() noexcept
{
    // Only the mark goes; the value bits stay, so getValue still returns what the host set last.
    word.fetch_and (~changedBit);
}

bool MacroParameter::setDisplay (MacroDisplay newDisplay)
{
    const juce::ScopedLock sl (displayLock);
    // The comparison has to come before the move, which overwrites the old state and empties the
    // new one.
    const bool differs = newDisplay.differsFrom (display);
    display = std::move (newDisplay);
    return differs;
}

float MacroParameter::getDefaultValue() const
{
    const juce::ScopedLock sl (displayLock);
    // With a value list the default is the position of the parameter's default value in that list,
    // or 0 when the list does not contain it.
    if (display.targetValueList && display.targetParameter)
        return display.targetValueList->valueIndexOf (display.targetParameter->defaultValue).value_or (0.0f);
    if (display.targetParameter)
        return display.targetParameter->toNormalisedValue (display.targetParameter->defaultValue);
    return 0.0f;
}

juce::String MacroParameter::getName (int maximumLength) const
{
    const juce::ScopedLock sl (displayLock);
    juce::String text;
    if (display.macroName.isNotEmpty())
        text = display.macroName;
    else if (display.targetParameter)
        text = display.targetParameter->name;
    else
        text = "Macro " + juce::String (slot + 1);
    return cut (text, maximumLength);
}

juce::String MacroParameter::getLabel() const
{
    const juce::ScopedLock sl (displayLock);
    return display.targetParameter ? display.targetParameter->unit : juce::String();
}

// Takes no lock itself: callers hold displayLock while it reads the display.
int MacroParameter::stepCount() const
{
    if (!display.targetParameter || display.targetValueList)
        return defaultStepCount;
    const auto& parameter = *display.targetParameter;
    if (!parameter.choices.isEmpty())
        return parameter.choices.size();
    // Both ends count as steps, so an integer range of 0 to 4 gives 5; nearbyint keeps a float
    // difference such as 3.9999 from losing one.
    if (parameter.integer)
        return (int)std::nearbyint (parameter.maximum - parameter.minimum) + 1;
    return defaultStepCount;
}

int MacroParameter::getNumSteps() const
{
    const juce::ScopedLock sl (displayLock);
    return stepCount();
}

bool MacroParameter::isBoolean() const
{
    const juce::ScopedLock sl (displayLock);
    // True for a parameter with two choices and for an integer range such as 0 to 1.
    return stepCount() == 2;
}

bool MacroParameter::isDiscrete() const
{
    const juce::ScopedLock sl (displayLock);
    if (!display.targetParameter || display.targetValueList)
        return false;
    const auto& parameter = *display.targetParameter;
    if (!parameter.integer && parameter.choices.isEmpty())
        return false;
    return std::trunc (parameter.maximum) + 1.0f > std::trunc (parameter.minimum);
}

juce::String MacroParameter::getText (float normalisedValue, int maximumLength) const
{
    const juce::ScopedLock sl (displayLock);
    if (display.targetParameter)
    {
        const auto plain = display.targetValueList ? display.targetValueList->valueAtPosition (normalisedValue)
                                                   : display.targetParameter->toPlainValue (normalisedValue);
        return cut (display.targetParameter->formatValue (plain), maximumLength);
    }
    return cut (formatCompactNumber ((double)normalisedValue * 100.0) + "%", maximumLength);
}

float MacroParameter::getValueForText (const juce::String& text) const
{
    const juce::ScopedLock sl (displayLock);
    if (display.targetValueList && display.targetParameter)
    {
        // Text that does not parse, or that names a value outside the list, leaves the macro at
        // its current value.
        if (const auto plain = display.targetParameter->parseValue (text))
            if (const auto position = display.targetValueList->valueIndexOf (*plain))
                return *position;
        return getValue();
    }
    // Here unreadable text counts as the plain value 0, which is then normalised over the
    // parameter's range.
    if (display.targetParameter)
        return display.targetParameter->toNormalisedValue (display.targetParameter->parseValue (text).value_or (0.0f));

    auto characters = text.getCharPointer();
    // Without a target the text is a percentage: "50%" reads as 50 and gives 0.5, while 250 is
    // clamped to 1.
    const auto number = (float)juce::CharacterFunctions::readDoubleValue (characters);
    if (!std::isfinite (number))
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, number / 100.0f);
}
} // namespace tessivane
