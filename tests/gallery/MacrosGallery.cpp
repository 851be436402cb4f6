// The macro and snapshot panels in their main states, the macro knob drawing, the target rows, the
// value-list pickers and the snapshot name prompt.

#include "Sheet.h"
#include "catalogue/Kinds.h"
#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/ProcessorMacroPanelHost.h"
#include "ui/facekit/MacroKnob.h"
#include "ui/macros/MacroPanel.h"
#include "ui/macros/MacroTargetRow.h"
#include "ui/macros/MacroValueListPicker.h"
#include "ui/macros/SnapshotPanel.h"
#include "ui/processor/TessivaneLookAndFeel.h"
#include "ui/velmor/TextEntryDialog.h"

#include <cstdlib>

namespace tessivane::gallery
{
namespace
{
// The default range covers the whole travel from 0 to 1; a caller passes a start and an end to
// narrow it.
MacroTarget targetOn (int module, int parameter, float start = 0.0f, float end = 1.0f)
{
    MacroTarget t;
    t.module = module;
    t.parameter = parameter;
    t.range = {start, end};
    return t;
}

void placeClipped (Sheet& sheet, juce::Component& component, const juce::String& text, int x, int y)
{
    sheet.placeWithCaption (component, text, x, y);
}

bool knobSheet (const juce::File& folder)
{
    Sheet sheet (6 * 90 + 20, 260);
    const juce::Colour accent (0xfff2ce7c);
    struct Knob
    {
        const char* caption;
        float value;
        bool bipolar, highlighted, range;
        float rangeEnd;
    };
    const Knob knobs[] = {
        {"0", 0.0f, false, false, false, 0},         {"0.5", 0.5f, false, false, false, 0},
        {"1", 1.0f, false, true, false, 0},          {"bipolar 0.5", 0.5f, true, false, false, 0},
        {"bipolar 0.8", 0.8f, true, true, false, 0}, {"range to 0.9", 0.3f, false, false, true, 0.9f}};
    for (int i = 0; i < 6; ++i)
    {
        const auto& k = knobs[i];
        sheet.caption (k.caption, 10 + i * 90, 6);
        // The cell's position is handled by the sheet, so each knob is drawn in the same local box
        // from 0 to 72. Cells are 90 wide, which leaves 18 between knobs.
        sheet.paint (
            10 + i * 90, 24,
            [&] (juce::Graphics& g) {
                drawMacroKnob (g, accent, k.highlighted, k.bipolar, k.range, {0, 0, 72, 72}, k.value, k.rangeEnd);
            });
    }
    sheet.caption ("At 56 px (the row's knob) and 30 px", 10, 120);
    sheet.paint (10, 140,
                 [&] (juce::Graphics& g)
                 {
                     // The knob is still drawn in its 72 box and the whole drawing is scaled, so
                     // line widths shrink with it: 72 * 56 / 72 gives 56 pixels.
                     g.addTransform (juce::AffineTransform::scale (56.0f / 72.0f));
                     drawMacroKnob (g, accent, false, false, false, {0, 0, 72, 72}, 0.65f, 0.0f);
                 });
    sheet.paint (90, 140,
                 [&] (juce::Graphics& g)
                 {
                     g.addTransform (juce::AffineTransform::scale (30.0f / 72.0f));
                     drawMacroKnob (g, juce::Colour (0xff71cfc8), true, true, false, {0, 0, 72, 72}, 0.25f, 0.0f);
                 });
    return sheet.save (folder.getChildFile ("macros-knobs.png"));
}
} // namespace

bool macroSheets (const juce::File& folder)
{
    // A throwaway home for user files. It has to be in place before the first processor is
    // created, and is deleted at the end.
    const auto home = folder.getChildFile ("macros-home");
    pointUserFoldersInto (home);

    bool saved = knobSheet (folder);
    {
        TessivaneAudioProcessor processor (juce::File(), Edition::effect);
        TessivaneLookAndFeel lookAndFeel (processor.edition());
        ProcessorMacroPanelHost host (processor);
        auto& document = processor.getDocument();
        const int vca = document.add (kinds::vca, {100, 100}, std::nullopt, false, 0, false);
        const int lfo = document.add (kinds::lfo, {400, 100}, std::nullopt, false, 0, false);
        // The version is read only now, after both modules were added, because adding may have
        // changed it. Reading the token through the optional relies on the module having just been
        // added.
        document.setModuleLabel (vca, "Lead", document.version.load(), *document.moduleInstanceToken (vca));
        Macro drive;
        drive.name = "Drive";
        drive.value = 0.35f;
        drive.targets = {targetOn (vca, 0, 0.1f, 0.8f), targetOn (lfo, 1)};
        document.setMacroMapping (0, drive);
        Macro wave;
        wave.value = 0.5f;
        // This target works through a value list instead of a plain range: the mode must be
        // switched on and at least one range chosen for the picture to show a list.
        auto stepped = targetOn (lfo, 2);
        stepped.values.mode = MacroValueList::switchedOn;
        stepped.values.selectedRanges.addRange ({0, 3});
        wave.targets = {stepped};
        document.setMacroMapping (1, wave);
        document.setMacroMidiCC (0, 74);
        // The name is left empty here, as in the macro before it, so the panel also shows how
        // macros without a name look.
        Macro unnamed;
        unnamed.value = 0.125f;
        unnamed.targets = {targetOn (vca, 1)};
        document.setMacroMapping (2, unnamed);

        juce::Component frame;
        // Children take their look from the frame, so the panels added to it need none of their
        // own.
        frame.setLookAndFeel (&lookAndFeel);
        frame.setBounds (0, 0, 1000, 760);
        MacroPanel panel (host);
        frame.addAndMakeVisible (panel);
        panel.setBounds (0, 0, 250, 740);
        panel.rebuild();

        Sheet sheet (3 * 270 + 20, 780);
        placeClipped (sheet, panel, "Macros: targets, a value list, CC 74", 10, 4);

        MacroPanel collapsed (host);
        frame.addAndMakeVisible (collapsed);
        collapsed.setBounds (0, 0, 250, 740);
        collapsed.rebuild();
        for (int slot = 0; slot < 3; ++slot)
            collapsed.setParameterListShown (slot, false);
        // Slots count from zero, so slot 2 is the caption's macro 3. Learning belongs to the host
        // that both panels share, which is why the first panel is drawn before it starts. The
        // rebuild that follows brings the new state into this panel.
        host.beginMacroLearn (2);
        collapsed.rebuild();
        collapsed.resized();
        placeClipped (sheet, collapsed, "Lists collapsed, macro 3 learning", 280, 4);
        // Ends the learning once the picture is taken, so the host is not left waiting when it is
        // destroyed.
        host.cancelLearn();

        // A second processor gives an untouched document, as the first one already has macros.
        TessivaneAudioProcessor emptyProcessor (juce::File(), Edition::effect);
        ProcessorMacroPanelHost emptyHost (emptyProcessor);
        MacroPanel empty (emptyHost);
        frame.addAndMakeVisible (empty);
        empty.setBounds (0, 0, 250, 300);
        empty.rebuild();
        placeClipped (sheet, empty, "A new patch", 550, 4);
        // The save stands on the left of the && so that it runs even when an earlier sheet has
        // failed. Swapped round, one failure would skip the remaining files.
        saved = sheet.save (folder.getChildFile ("macros-panel.png")) && saved;
        // Takes the panels out of the frame while they all still exist.
        frame.removeAllChildren();
    }
    {
        TessivaneAudioProcessor processor (juce::File(), Edition::effect);
        TessivaneLookAndFeel lookAndFeel (processor.edition());
        ProcessorMacroPanelHost panelHost (processor);
        auto& document = processor.getDocument();
        Sheet sheet (3 * 270 + 20, 620);

        // Drawn before the document gets its first snapshot. Both panels use the same host, so the
        // order of these steps decides what each picture shows.
        SnapshotPanel empty (panelHost);
        empty.setLookAndFeel (&lookAndFeel);
        empty.setBounds (0, 0, 250, 260);
        empty.refresh (true);
        placeClipped (sheet, empty, "No snapshots", 10, 4);

        const int vca = document.add (kinds::vca, {100, 100}, std::nullopt, false, 0, false);
        document.captureSnapshot (0, "Intro");
        // Changes a value between the captures so that the first two snapshots differ.
        document.setParameter (vca, 0, 0.8f);
        document.captureSnapshot (1, "");
        document.captureSnapshot (3, "A rather long snapshot name that will not fit");
        // Captures slot 1 a second time to make it the latest one, which the picture shows as
        // selected. It replaces that slot's content, so the count stays at three, and slot 2 is
        // still free.
        document.captureSnapshot (1, "");
        SnapshotPanel used (panelHost);
        used.setLookAndFeel (&lookAndFeel);
        used.setBounds (0, 0, 250, 260);
        used.refresh (true);
        placeClipped (sheet, used, "Three snapshots, the second selected", 280, 4);

        // The levels are square roots, so their squares, 0.4 and 0.6, add up to 1: about 0.63 for
        // the first row and 0.77 for the second. They are set directly on the rows, with no morph
        // running.
        used.rows[0].morphLevel = std::sqrt (0.4f);
        used.rows[1].morphLevel = std::sqrt (0.6f);
        placeClipped (sheet, used, "During a morph", 550, 4);
        empty.setLookAndFeel (nullptr);
        used.setLookAndFeel (nullptr);

        juce::Component host;
        host.setBounds (0, 0, 420, 200);
        // The check accepts a name only if something is left after trimming, so a name made of
        // spaces is refused.
        ui::TextEntryDialog prompt ("snapshotName", "Save Snapshot", "Snapshot name", "Snapshot 3", 64,
                                    [] (const juce::String& text) { return text.trim().isNotEmpty(); });
        host.addAndMakeVisible (prompt);
        prompt.setBounds (host.getLocalBounds());
        sheet.caption ("The name prompt", 10, 290);
        sheet.paint (10, 308, [&] (juce::Graphics& g) { host.paintEntireComponent (g, false); });
        saved = sheet.save (folder.getChildFile ("snapshots-panel.png")) && saved;
    }
    {
        TessivaneLookAndFeel lookAndFeel (Edition::effect);
        Sheet sheet (3 * 320 + 20, 460);
        Parameter mode;
        mode.name = "Wave";
        mode.maximum = 3.0f;
        mode.choices = {"Sine", "Triangle", "Saw", "Square"};
        Parameter cutoff;
        cutoff.name = "Cutoff";
        cutoff.unit = "Hz";
        cutoff.minimum = 20.0f;
        cutoff.maximum = 20000.0f;
        // A whole-number parameter with far too many values to list one by one, which brings up
        // the picker's field for going to a value.
        Parameter steps;
        steps.name = "Steps";
        steps.maximum = 1999.0f;
        steps.integer = true;

        // The target is taken by value, so switching its list on here does not affect the caller.
        // The picker is declared after its host and is destroyed first.
        const auto show = [&] (const Parameter& p, MacroTarget target, bool on, const juce::String& caption, int x)
        {
            juce::Component host;
            host.setBounds (0, 0, 310, 420);
            if (on)
            {
                target.values.mode = MacroValueList::switchedOn;
                // Chooses a range only when the target brings none, so a list set by the caller
                // would be kept.
                if (target.values.isEmpty())
                    target.values.selectedRanges.addRange ({1, 3});
            }
            MacroValueListPicker picker (p, target, lookAndFeel, {});
            host.addAndMakeVisible (picker);
            picker.setBounds (host.getLocalBounds());
            sheet.caption (caption, x, 4);
            sheet.paint (x, 22, [&] (juce::Graphics& g) { host.paintEntireComponent (g, false); });
        };
        show (mode, targetOn (1, 0), true, "Choices, list on", 10);
        // The list stays off and no values are chosen; the target brings only its range of 0.2 to
        // 0.6.
        show (cutoff, targetOn (1, 0, 0.2f, 0.6f), false, "Continuous, seeded, off", 330);
        show (steps, targetOn (1, 0), true, "2000 values: Go to value", 650);
        saved = sheet.save (folder.getChildFile ("macros-value-lists.png")) && saved;
    }
    // Done last, when the blocks above have ended and their processors are gone, so none of them
    // still uses the folder.
    home.deleteRecursively();
    return saved;
}
} // namespace tessivane::gallery
