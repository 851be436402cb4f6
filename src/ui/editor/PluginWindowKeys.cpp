#include "ui/canvas/ArmedNote.h"
#include "ui/editor/TessivanePluginWindow.h"

#include "processor/TessivaneAudioProcessor.h"

bool TessivanePluginWindow::keyPressed (const juce::KeyPress& key)
{
    // An open MPE response panel takes Escape and keeps every other key from the canvas.
    if (const auto taken = settingsPages.mpeResponsePanelTakesKey (key))
        return *taken;
    if (isCurrentlyBlockedByAnotherModalComponent())
        return false;
    // Text fields keep their keys.
    for (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr;
         focused = focused->getParentComponent())
        if (dynamic_cast<juce::TextEditor*> (focused) != nullptr)
            return false;
    if (processor.edition() == tessivane::Edition::standalone &&
        (key == juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0) ||
         key == juce::KeyPress ('s', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0)))
    {
        topBar.clickSave();
        return true;
    }
    return canvas.keyPressed (key);
}

void TessivanePluginWindow::installPerformanceCallbacks()
{
    performanceBar.onWheelMoved = [this] (int wheel, int value)
    {
        auto& preview = processor.getPreviewState();
        if (wheel == 0)
        {
            processor.getEngine().setPitchWheel (value);
            preview.pitchWheel.store ((float)(value - 8192) / 8192.0f);
            return;
        }
        const float position = (float)juce::jlimit (0, 127, value) / 127.0f;
        if (preview.modWheel.exchange (position) != position)
            preview.modWheelChanges.fetch_add (1);
        processor.getEngine().setModulationWheel (value);
    };

    // A key of the on-screen keyboard gives its note to a note control armed on the canvas.
    performanceBar.onKeyboardNote = [this] (int note) { giveNoteToArmedControl (note); };
}

void TessivanePluginWindow::giveNoteToArmedControl (int note)
{
    auto& armed = canvas.armedNoteState();
    if (!armed.has_value())
        return;
    // The note is applied here: the canvas's own feed check must not apply it a second time.
    armed->lastFeedValue = canvasModuleGestures.noteFeedValue();
    [note] (auto& target)
    {
        // The canvas applies the note to the armed control once it offers that step.
        if constexpr (requires { target.applyArmedParameterValue (note); })
            target.applyArmedParameterValue (note);
    }(canvas);
}
