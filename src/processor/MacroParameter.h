#pragma once

#include "processor/MacroDisplay.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <functional>

namespace tessivane
{
// The host parameter of one macro slot: a lock-free mailbox between the host and the document. The
// host writes a normalised value, which is stored with a "changed" mark until the processor carries
// it into the document on the message thread; the processor publishes the document's value back when
// no host value is pending. What the host is shown (name, unit, steps, texts) follows the macro's
// display state (MacroDisplay).
class MacroParameter : public juce::AudioProcessorParameterWithID
{
public:
    MacroParameter (int slot, std::function<void()> onValueSet);

    int slotIndex() const noexcept { return slot; }

    float getValue() const override;
    // Drops values that are not finite; clamps to 0..1; marks the value as changed.
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumLength) const override;
    juce::String getLabel() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;

    // The value word: the float's bits, and bit 32 while a host value waits for the document.
    static constexpr std::uint64_t changedBit = 1ull << 32;
    static std::uint64_t wordOf (float value, bool changed) noexcept;
    static float valueOf (std::uint64_t word) noexcept;
    std::atomic<std::uint64_t>& valueWord() noexcept { return word; }

    // Takes a pending host value (clearing the mark); empty when none waits.
    [[nodiscard]] std::optional<float> takePendingValue() noexcept;
    // Publishes the document's value unless a host value is pending; true when the word changed.
    bool publishDocumentValue (float value) noexcept;
    // Stores the document's value, dropping any pending host value.
    void storeDocumentValue (float value) noexcept;
    void discardPendingValue() noexcept;

    // Replaces the display state; true when the host must hear of the difference.
    bool setDisplay (MacroDisplay newDisplay);

private:
    int stepCount() const;

    const int slot;
    const std::function<void()> valueCallback;
    std::atomic<std::uint64_t> word{0};
    juce::CriticalSection displayLock;
    MacroDisplay display;
};
} // namespace tessivane
