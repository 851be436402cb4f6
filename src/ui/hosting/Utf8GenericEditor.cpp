/*
 * Builds the generic parameter editor for hosted plug-ins and, for LV2, puts a second processor
 * between editor and plug-in so that its texts are converted before they are shown. That processor
 * holds one mirror for each parameter. Values set on a mirror go to the original, whose changes
 * come back through a parameter listener, while gestures travel through the processor's listener.
 * The mirrors keep references, so the plug-in must outlive the editor.
 */
#include "ui/hosting/Utf8GenericEditor.h"

#include "patchfile/Lv2Text.h"

namespace tessivane
{
namespace
{
constexpr int fullLength = 1024;

// One parameter of the plug-in as the generic editor sees it.
class MirroredParameter : public juce::AudioProcessorParameter, private juce::AudioProcessorParameter::Listener
{
public:
    explicit MirroredParameter (juce::AudioProcessorParameter& mirrored)
        : original (mirrored)
    {
        original.addListener (this);
    }
    ~MirroredParameter() override { original.removeListener (this); }

    juce::AudioProcessorParameter& original;

    float getValue() const override { return original.getValue(); }
    // Setting the original notifies its listeners, this mirror among them, so the change also
    // returns through parameterValueChanged.
    void setValue (float value) override { original.setValueNotifyingHost (value); }
    float getDefaultValue() const override { return original.getDefaultValue(); }
    juce::String getName (int length) const override
    {
        // The name is fetched at up to 1024 characters and cut only after conversion. In text read
        // one byte to a character, é takes two characters, and an earlier cut to length 1 would
        // split it.
        return lv2TextAsUtf8 (original.getName (fullLength)).substring (0, length);
    }
    juce::String getLabel() const override { return lv2TextAsUtf8 (original.getLabel()); }
    int getNumSteps() const override { return original.getNumSteps(); }
    bool isDiscrete() const override { return original.isDiscrete(); }
    bool isBoolean() const override { return original.isBoolean(); }
    juce::String getText (float value, int length) const override
    {
        return lv2TextAsUtf8 (original.getText (value, fullLength)).substring (0, length);
    }
    float getValueForText (const juce::String& text) const override
    {
        // A choice is found by its text as shown; the plug-in knows it by its text as read.
        const auto read = original.getAllValueStrings();
        // The first choice whose converted text matches wins, and its unconverted text is handed
        // on. Text that matches none goes to the plug-in as typed.
        for (const auto& choice : read)
            if (lv2TextAsUtf8 (choice) == text)
                return original.getValueForText (choice);
        return original.getValueForText (text);
    }
    bool isOrientationInverted() const override { return original.isOrientationInverted(); }
    bool isAutomatable() const override { return original.isAutomatable(); }
    bool isMetaParameter() const override { return original.isMetaParameter(); }
    Category getCategory() const override { return original.getCategory(); }
    juce::StringArray getAllValueStrings() const override
    {
        auto choices = original.getAllValueStrings();
        for (auto& choice : choices)
            choice = lv2TextAsUtf8 (choice);
        return choices;
    }

private:
    // Only reports the value and does not set it, so a change cannot circle between mirror and
    // original.
    void parameterValueChanged (int, float value) override { sendValueChangedMessageToListeners (value); }
    // Left empty because a gesture on the mirror comes back here from the original; starting
    // another in answer would go round again.
    void parameterGestureChanged (int, bool) override {}
};

// Holds the mirrors; the generic editor's gestures on them reach the plug-in's parameters.
class ParameterMirror : public juce::AudioProcessor, private juce::AudioProcessorListener
{
public:
    explicit ParameterMirror (juce::AudioProcessor& plugin)
    {
        // The processor takes ownership of the mirrors. They are added in the plug-in's order, so
        // that indices agree.
        for (auto* parameter : plugin.getParameters())
            addParameter (new MirroredParameter (*parameter));
        // The processor listens to itself because JUCE reports a parameter's gestures to the
        // listeners of the processor that holds it.
        addListener (this);
    }
    ~ParameterMirror() override { removeListener (this); }

    const juce::String getName() const override { return {}; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    juce::AudioProcessorParameter* originalOf (int index) const
    {
        // An index out of range gives null from the array, which the cast passes on, so callers
        // need only test the result.
        auto* mirrored = dynamic_cast<MirroredParameter*> (getParameters()[index]);
        return mirrored != nullptr ? &mirrored->original : nullptr;
    }
    // Nothing to do for values, as MirroredParameter::setValue has already passed them on.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        if (auto* original = originalOf (index))
            original->beginChangeGesture();
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        if (auto* original = originalOf (index))
            original->endChangeGesture();
    }
};
} // namespace

Utf8GenericEditor::Utf8GenericEditor (juce::AudioProcessor& plugin)
    : std::unique_ptr<juce::AudioProcessor> (std::make_unique<ParameterMirror> (plugin))
    , juce::GenericAudioProcessorEditor (*static_cast<std::unique_ptr<juce::AudioProcessor>&> (*this))
{
}

Utf8GenericEditor::~Utf8GenericEditor() = default;

std::unique_ptr<juce::AudioProcessorEditor> makeGenericEditor (juce::AudioPluginInstance& plugin)
{
    if (plugin.getPluginDescription().pluginFormatName == "LV2")
        return std::make_unique<Utf8GenericEditor> (plugin);
    return std::make_unique<juce::GenericAudioProcessorEditor> (plugin);
}
} // namespace tessivane
