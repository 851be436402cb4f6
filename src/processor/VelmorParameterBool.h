#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

namespace velmor
{
// An on/off host parameter with its own words for the two states ("off"/"on"). Stores what the host
// writes within 0..1 (a value above 0.5 counts as on; a value that is not finite is the default);
// texts of 0.5 and above read as the on word.
class VelmorParameterBool : public juce::RangedAudioParameter
{
public:
    using ChangeCallback = std::function<void (const juce::String& name, float value)>;

    VelmorParameterBool (const juce::ParameterID& id, const juce::String& name, bool defaultState,
                         ChangeCallback onChange, const juce::StringArray& words);

    float getValue() const override { return value.load(); }
    void setValue (float newValue) override;
    float getDefaultValue() const override { return defaultValue; }
    int getNumSteps() const override { return 2; }
    bool isDiscrete() const override { return true; }
    bool isBoolean() const override { return true; }
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    bool isOn() const noexcept { return value.load() > 0.5f; }

private:
    const juce::NormalisableRange<float> range{0.0f, 1.0f, 1.0f};
    std::atomic<float> value;
    const float defaultValue;
    const std::function<juce::String (bool, int)> valueToText;
    const std::function<bool (const juce::String&)> textToValue;
    const ChangeCallback changeCallback;
};
} // namespace velmor
