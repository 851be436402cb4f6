// The top bar of both editions, the patch-choice questions, the tempo field and the performance bar.

#include "Sheet.h"
#include "engine/PreviewState.h"
#include "processor/TessivaneAudioProcessor.h"
#include "support/PluginWindowProbe.h"
#include "ui/editor/PatchChoiceDialog.h"
#include "ui/editor/PerformanceBar.h"
#include "ui/editor/TessivaneAudioProcessorEditor.h"
#include "ui/editor/TessivanePluginWindow.h"
#include "ui/processor/TessivaneLookAndFeel.h"

#include <cstdlib>

namespace tessivane::gallery
{
namespace
{
// Makes a new processor and editor per edition and stacks their top bars 70 pixels apart.
bool topBars (const juce::File& folder)
{
    Sheet sheet (1340, 2 * 70 + 20);
    int y = 4;
    for (const auto edition : {Edition::effect, Edition::standalone})
    {
        TessivaneAudioProcessor processor (juce::File(), edition);
        processor.adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (edition));
        TessivaneAudioProcessorEditor editor (processor);
        auto& window = editor.getWindow();
        window.setSize (1320, 400);
        // The count is written straight into the badge, so the picture doesn't depend on any news
        // being loaded.
        probe (window).newsCountBadge().count = 2;
        sheet.caption (edition == Edition::effect ? "Effect edition: no tempo field, news badge 2"
                                                  : "Standalone: tempo field between transport and voices",
                       10, y);
        sheet.paint (10, y + 18,
                     [&window] (juce::Graphics& g)
                     {
                         // The window is 400 high, but only its top 48 pixels are wanted; the clip
                         // keeps the rest off the next row.
                         g.reduceClipRegion (0, 0, window.getWidth(), 48);
                         window.paintEntireComponent (g, false);
                     });
        y += 70;
    }
    return sheet.save (folder.getChildFile ("editor-top-bar.png"));
}

// Draws three question cards side by side, each with a different option selected through the
// keyboard.
bool prompts (const juce::File& folder)
{
    Sheet sheet (3 * 560 + 20, 640);
    int x = 10;
    // Each entry pairs a text with the option to select, counted from 1. The texts are pointed to,
    // not copied.
    const std::pair<const ui::PatchChoiceText*, int> cards[] = {
        {&ui::feedbackConnectionPromptText, 3}, {&ui::autoPatchRemovalPromptText, 2}, {&ui::patchLabelsPromptText, 1}};
    for (const auto& [text, selected] : cards)
    {
        ui::PatchChoiceDialog dialog (*text);
        dialog.setSize (560, 600);
        // Presses Down once less than the option's number, as the first needs no press: option 3
        // takes two presses, option 1 none.
        for (int i = 1; i < selected; ++i)
            dialog.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        // Only the card with option 3 can get its box ticked, and only if its text has a question.
        if (text->question != nullptr && selected == 3)
            dialog.remember.setToggleState (true, juce::dontSendNotification);
        sheet.placeWithCaption (dialog, juce::String (text->componentId) + ", option " + juce::String (selected), x, 4);
        x += 560;
    }
    return sheet.save (folder.getChildFile ("editor-prompts.png"));
}

// Draws three bars over one keyboard state and one preview state. The blocks depend on their
// order: the first needs both untouched, and the third shows the notes the second pressed.
bool performance (const juce::File& folder)
{
    Sheet sheet (1500, 3 * 130 + 20);
    juce::MidiKeyboardState state;
    // Both states are declared outside the blocks, so they outlive the bars built on them.
    auto preview = std::make_unique<PreviewState>();
    int y = 4;
    {
        PerformanceBar bar (state, *preview);
        bar.setSize (900, 106);
        sheet.placeWithCaption (bar, "Performance bar as it opens: 48 keys from C1, wheels centred", 10, y);
        y += 130;
    }
    {
        // Notes 48, 51 and 55 are C2, D#2 and G2 when note 60 is called C3. No note-off follows,
        // so they stay held for the third bar.
        state.noteOn (1, 48, 1.0f);
        state.noteOn (1, 51, 1.0f);
        state.noteOn (2, 55, 1.0f);
        preview->pitchWheel.store (0.6f);
        preview->modWheel.store (0.8f);
        PerformanceBar bar (state, *preview);
        bar.setSize (900, 106);
        // The values were stored outside the bar, so its wheels are brought in line before
        // painting.
        bar.syncWheels();
        // With 48 keys the range is 80 to 127, which ends on the highest MIDI note.
        bar.keyboard.setLowestNote (80);
        sheet.placeWithCaption (bar, "Pitch bent up, mod at 0.8, range moved up to 80 (its limit with 48 keys)", 10, y);
        y += 130;
    }
    {
        PerformanceBar bar (state, *preview);
        bar.setSize (1480, 106);
        sheet.placeWithCaption (bar, "A wide bar: 60 keys; C2, D#2 and G2 (channel 2) held", 10, y);
    }

    // The callback hands back the tempo it is given, so no processor is needed. The field sits at
    // x = 1000, right of the first bar, which ends at 910.
    ui::TopBarTempoControl tempo (128.5, [] (double bpm) { return bpm; });
    tempo.setSize (114, 29);
    sheet.placeWithCaption (tempo, "Tempo field", 1000, 4);
    return sheet.save (folder.getChildFile ("editor-performance.png"));
}
} // namespace

// Points the user folders into the gallery before a processor is made, then draws the three
// sheets.
bool topBarSheets (const juce::File& folder)
{
    const auto home = folder.getChildFile ("top-bar-home");
    for (const auto& [variable, sub] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                        std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}})
        ::setenv (variable, home.getChildFile (sub).getFullPathName().toRawUTF8(), 1);
    // Each result is held in a variable and performance() stands first in the &&, so one failed
    // sheet doesn't keep the others from being drawn.
    const bool bars = topBars (folder);
    const bool cards = prompts (folder);
    return performance (folder) && bars && cards;
}
} // namespace tessivane::gallery
