// Pages of the module displays: each display in its panel, idle (no engine), live (the record the
// real engine published while it played the module with a few sources cabled in, and what the canvas
// over it knew) and bypassed, drawn through the canvas's paint pass.

#include "Sheet.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/SampleData.h"
#include "support/LivePatch.h"
#include "ui/canvasrender/CanvasRenderer.h"
#include "ui/canvasrender/PanelControls.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/editor/ModuleGestures.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/ResponseDisplays.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace tessivane::gallery
{
namespace
{
// The records the page's live modules take from the engine, by module id.
struct EngineLiveData final : LiveModuleSource
{
    // Every module gets default facts, because what the pages know of a playing module arrives
    // through record() and through EngineCanvas.
    LiveModuleFacts facts (const Module&) const override { return {}; }
    // Null is the normal answer for the idle and bypassed looks, since playLive() stores a record
    // under the live module's id alone. The pointer aims into the map, whose nodes stay put when
    // later rows insert more records.
    const ModulePreviewRecord* record (const Module& module) const override
    {
        const auto found = records.find (module.id);
        return found != records.end() ? &found->second : nullptr;
    }
    std::map<std::int32_t, LiveModuleData> records;
};

// What the canvas over the playing patch knows of each live module (its analysis, its timer's markers),
// plus the gesture a row shows under way; MPE off for the modules that show it.
struct EngineCanvas final : PanelFaceHooks
{
    // Modules that never played get default facts, so their displays are drawn without analysis,
    // markers or a gesture.
    DisplayCanvasFacts displayFacts (const Module& module) const override
    {
        const auto found = facts.find (module.id);
        return found != facts.end() ? found->second : DisplayCanvasFacts{};
    }
    // Answers from a set of its own rather than from the facts. playLive() fills both, so a module
    // whose facts say mpeOff is also listed here.
    bool isMpeOffFor (const Module& module) const override { return mpeOff.count (module.id) != 0; }
    // The Random Notes keyboard is a second display area that the face extras draw; the other extras
    // (buttons, hints) stay off these pages.
    void paintFaceExtras (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                          const juce::Rectangle<int>* dirtyArea) const override
    {
        if (module.kind == kinds::randomNotes)
            faces.paintFaceExtras (g, module, state, dirtyArea);
    }
    std::map<std::int32_t, DisplayCanvasFacts> facts;
    std::set<std::int32_t> mpeOff;
    // Draws the extras on behalf of paintFaceExtras(), which lets one kind through.
    PanelControlPainter faces;
};

// The sources and cables a row's live module plays with, and a gesture the row shows under way.
using Wiring = std::function<void (test::LivePatch&, std::int32_t)>;
using Gesture = std::function<void (DisplayCanvasFacts&)>;

// One picture being built up. addRow() appends three modules, plays the middle one in an engine of
// its own and moves y down, and save() then paints the collected patch. All rows must be added
// before save(), because the picture's height is taken from y. The state holds pointers to this
// object's own members, so a page has to stay where it was constructed.
struct DisplayPage
{
    // The width is in pixels and stays as the caller gives it, while the height grows with the
    // rows. Three boxes and their gaps must therefore fit after zooming: a 2600 pixel page at zoom
    // 0.5 shows (2600 - 16) / 0.5 = 5168 patch units to the right of its margin.
    DisplayPage (int width, float zoom, velmor::VelmorLookAndFeel& lookAndFeel)
        : pageWidth (width)
    {
        state.patch = &patch;
        state.selection = &selection;
        state.lookAndFeel = &lookAndFeel;
        state.live = &live;
        state.hooks = &canvas;
        state.displays = &displayPainters();
        state.displayStates = &displayStates;
        state.liveDataCurrent = true;
        // The same rate that gallerySample() gives its audio.
        state.sampleRate = 48000.0;
        state.width = width;
        state.view.zoom = zoom;
        // The offset is in pixels and is added after zooming. The 36 at the top makes room for the
        // first row's captions, which sit 26 units above the boxes: at zoom 0.75 they land at -26
        // * 0.75 + 36 = 16.5 pixels.
        state.view.offset = {16.0f, 36.0f};
        // Room for 21 rows of three before the modules have to move. The longest pages here add
        // eight rows, which is 24 modules.
        patch.modules.reserve (64);
    }

    // One row: the kind idle (no engine), live (the record the engine published after playing the
    // module with `wire`'s sources for `blocks` blocks, and what its canvas knew of it) and bypassed.
    void addRow (Kind kind, const Wiring& wire = {}, const std::function<void (Module&)>& setUp = {},
                 const Gesture& gesture = {}, int blocks = 40)
    {
        // Both are in patch units. x restarts at the left for each row, and rowHeight collects the
        // tallest of the three looks.
        float x = 0.0f, rowHeight = 0.0f;
        for (int look = 0; look < 3; ++look)
        {
            // Ids follow the position in the patch, counting from 1, which keeps them unique on
            // the page. The first row gets 1, 2 and 3, with 2 as the live look, and the second row
            // gets 4, 5 and 6.
            auto module = makeCatalogueModule ((std::int32_t)patch.modules.size() + 1, kind, x, y);
            // The token is the id again. playLive() copies it into the record so that module and
            // record carry the same one.
            module.instanceToken = (std::uint64_t)module.id;
            // Runs for each of the three looks and is also handed to the engine's own module, so a
            // setUp must give the same result however often it is called.
            if (setUp)
                setUp (module);
            // Set after setUp, so the look decides about bypass whatever setUp did to the module.
            module.bypassed = look == 2;
            // Comes before the module joins the patch. playLive() stores its results by id, so it
            // needs the id and token to be final by now, but not the module's place in the patch.
            if (look == 1)
                playLive (module, setUp, wire, gesture, blocks);
            // Measured after setUp, so that settings which change the panel's size count towards
            // the layout.
            const auto box = moduleBoxSize (module);
            captions.push_back ({juce::String (look == 0 ? "idle" : look == 1 ? "live" : "bypassed"), {x, y - 26.0f}});
            patch.modules.push_back (module);
            // The box size is unscaled, so the kind's face scale is applied here and again for the
            // height. The 40 units are the gap to the next look.
            x += box.width * faceScale (kind) + 40.0f;
            rowHeight = std::max (rowHeight, box.height * faceScale (kind));
        }
        // The 60 units between rows hold the next row's captions: they start 26 units above their
        // boxes, which leaves 34 units below the row before.
        y += rowHeight + 60.0f;
    }

    // Plays a second module of the same kind in a fresh engine and files what came out under the
    // page module's id. The page's module never plays itself. setUp has to reach both modules,
    // otherwise the panel would be drawn with other settings than the record was made with.
    void playLive (const Module& module, const std::function<void (Module&)>& setUp, const Wiring& wire,
                   const Gesture& gesture, int blocks)
    {
        // The reference stays valid when later rows grow the vector, because the vector holds
        // pointers and the patches themselves do not move.
        auto& engine = *engines.emplace_back (std::make_unique<test::LivePatch>());
        const auto subject = engine.add (module.kind, setUp);
        // Sources and cables go in before the blocks are played, so the engine hears them from the
        // start. A wiring may also play blocks itself, as strike() does.
        if (wire)
            wire (engine, subject);
        // Going by the two seconds that the VCA row gives for its 200 blocks, the default of 40
        // blocks is about 0.4 seconds. Rows whose display needs a longer history, or a moment soon
        // after a trigger, pass their own count.
        engine.play (blocks);
        const auto& played = engine.module (subject);
        // A copy, because the ids in it are rewritten below while the engine keeps its own record.
        // The grain owner has to be compared before moduleId is overwritten: the test asks whether
        // the grains belong to the module that played, and grains of another owner keep their id.
        auto record = engine.record (subject);
        // The engine's record, under this page's module.
        if (record.grains.ownerId == record.moduleId)
            record.grains.ownerId = module.id;
        record.moduleId = module.id;
        // The record keeps the token as a signed number and the module as an unsigned one, hence
        // the cast.
        record.instanceToken = (std::int64_t)module.instanceToken;
        live.records[module.id] = record;
        // Asked with the engine's module, since that canvas knows the module by its id there and
        // not by the id it has on this page. The analysis facts are then added to the same object.
        auto facts = engine.canvas->displayCanvasFacts (played);
        engine.canvas->livePaintSource().addAnalysisFacts (played, state.renderQuality, facts);
        // Applied last, so a gesture can add to or replace what the engine's canvas reported. The
        // MPE check below has to follow it, because a row may switch mpeOff on through its
        // gesture.
        if (gesture)
            gesture (facts);
        canvas.facts[module.id] = facts;
        if (facts.mpeOff)
            canvas.mpeOff.insert (module.id);
    }

    // The page is as tall as its rows.
    bool save (const juce::File& file)
    {
        // y already stands 60 units below the last row, which becomes the bottom margin. With y at
        // 400 and zoom 0.75 the page is 400 * 0.75 + 36 = 336 pixels tall. The height must be set
        // before the sheet is made and the renderer reads the state.
        state.height = (int)(y * state.view.zoom + state.view.offset.y);
        Sheet sheet (pageWidth, state.height);
        CanvasLayerPainters layers;
        // Painted before the captions, so the text ends up on top of the canvas.
        renderer.paint (sheet.g, state, layers);
        for (const auto& [text, at] : captions)
        {
            // The same mapping as the view, zoom first and offset second, which keeps captions
            // above their modules at any zoom.
            const auto point = at * state.view.zoom + state.view.offset;
            sheet.caption (text, (int)point.x, (int)point.y, juce::Colours::white);
        }
        return sheet.save (file);
    }

    int pageWidth;
    // Top of the next row in patch units. After the last row it gives the height of the page.
    float y = 0.0f;
    // Text and position in patch units, turned into pixels in save().
    std::vector<std::pair<juce::String, juce::Point<float>>> captions;
    Patch patch;
    // Stays empty, so the modules are drawn unselected.
    std::set<int> selection;
    EngineLiveData live;
    EngineCanvas canvas;
    DisplayStates displayStates;
    CanvasPaintState state;
    CanvasRenderer renderer;
    // The engines the live looks played on; their canvases hold the analyses the pages draw.
    std::vector<std::unique_ptr<test::LivePatch>> engines;
};

// Sources the rows feed their modules with.
Wiring tones (std::initializer_list<const char*> inputs)
{
    // The names are copied into a vector because the array behind an initializer list is gone by
    // the time the wiring runs. The vector holds bare pointers, so callers must pass string
    // literals or other text that outlives the wiring.
    return [names = std::vector<const char*> (inputs)] (test::LivePatch& p, std::int32_t id)
    {
        for (const auto* input : names)
            p.feedTone (id, input);
    };
}

// An LFO into an input, at `rate` Hz.
std::int32_t feedLfo (test::LivePatch& p, std::int32_t id, const juce::String& input, float rate = 1.5f,
                      float wave = 0.0f)
{
    // The LFO joins the engine's patch and not the page's, so it is heard but not drawn. Rate and
    // wave are captured by value, and other parameters keep their defaults.
    const auto lfo = p.add (kinds::lfo,
                            [rate, wave] (Module& m)
                            {
                                m.parameters[positions::lfo::parameter::rate] = rate;
                                m.parameters[positions::lfo::parameter::wave] = wave;
                            });
    // The input is given by its panel name and looked up for the kind of the target module, so the
    // rows need no input numbers.
    p.cable (lfo, positions::lfo::output::mix, id, test::LivePatch::inputOf (p.module (id).kind, input));
    return lfo;
}

Wiring chord()
{
    // Plays through the patch's MIDI and not through a cable, so the module id is not needed. No
    // note-off is queued, which leaves the three keys held while the blocks play.
    return [] (test::LivePatch& p, std::int32_t)
    {
        for (const int note : {48, 55, 64})
            p.pendingMidi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8)100), 0);
    };
}

// A sample of a decaying sine burst, so the overview, the grains and the playhead have something.
std::shared_ptr<SampleData> gallerySample (int channels)
{
    // 120000 frames at 48 kHz are 2.5 seconds. The burst starts anew every 24000 frames, which
    // makes five bursts of half a second. Each falls from 0.8 to about 0.8 * exp(-24000 / 9000) =
    // 0.056, and the sine runs at 0.03 * 48000 / 2π, about 229 Hz. All channels hold the same
    // signal.
    auto sample = std::make_shared<SampleData>();
    sample->sampleRate = 48000.0;
    sample->audio.setSize (channels, 120000);
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < 120000; ++i)
            sample->audio.setSample (channel, i,
                                     0.8f * std::sin (0.03f * (float)i) * std::exp (-(float)(i % 24000) / 9000.0f));
    // The overview is written separately and not measured from the audio, so a change to the
    // burst's shape has to be made here too. Its decay repeats every 38 entries and ends near 0.8
    // * exp(-37 / 14) = 0.057, close to where the audio's bursts end.
    for (size_t i = 0; i < sample->peaks.size(); ++i)
        sample->peaks[i] = 0.8f * std::exp (-(float)(i % 38) / 14.0f);
    return sample;
}

// Stops at the first picture that cannot be written and returns false, as the other page functions
// do.
bool metersAndNotes (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1700, 0.75f, lookAndFeel);
    page.addRow (kinds::audioOutput, tones ({"L", "R"}));
    // Without a wiring the module still plays its 40 blocks, so the live look has a record even
    // with nothing cabled in.
    page.addRow (kinds::audioInput);
    page.addRow (kinds::midiIn, chord());
    if (!page.save (folder.getChildFile ("displays-meters-midi.png")))
        return false;

    DisplayPage notes (1700, 0.75f, lookAndFeel);
    notes.addRow (kinds::arpeggiator, chord());
    // A lower zone with 15 members uses channel 1 as its master and channels 2 to 16 for notes, so
    // the note and its expression go out on channel 2. MPE is enabled before the events are
    // queued. The bend of 10000 lies 1808 above the centre of 8192, about 22 percent of the way
    // up, and the pressure is 70 of 127.
    const auto mpeNote = [] (test::LivePatch& p, std::int32_t)
    {
        auto settings = p.processor.getMpeSettings();
        settings.enabled = true;
        settings.lowerMembers = 15;
        p.processor.setMpeSettings (settings);
        p.pendingMidi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8)90), 0);
        p.pendingMidi.addEvent (juce::MidiMessage::pitchWheel (2, 10000), 0);
        p.pendingMidi.addEvent (juce::MidiMessage::channelPressureChange (2, 70), 0);
    };
    notes.addRow (kinds::mpeControls, mpeNote);
    // The gesture sets the flag directly, and playLive() carries it into the set that
    // isMpeOffFor() reads.
    notes.addRow (kinds::mpeControls, {}, {}, [] (DisplayCanvasFacts& f) { f.mpeOff = true; });

    DisplayPage multiOut (1900, 0.75f, lookAndFeel);
    multiOut.addRow (kinds::audioMultiOut, tones ({"Main L", "Main R"}));
    // Both pages are complete at this point, but the second is written only if the first one was.
    return notes.save (folder.getChildFile ("displays-arpeggiator-mpe.png")) &&
           multiOut.save (folder.getChildFile ("displays-multi-out.png"));
}

// Pads struck as the editor hands presses over, and pads or buttons the pointer holds.
Wiring strike (std::initializer_list<int> cells)
{
    return [list = std::vector<int> (cells)] (test::LivePatch& p, std::int32_t id)
    {
        // Two blocks run first, so the presses reach an engine that is already playing the module.
        // The blocks that addRow() asks for come on top: a row with 2 blocks plays 4 in all.
        p.play (2);
        // The token comes from the engine's module, which is the one being pressed, and not from
        // the page's.
        for (const int cell : list)
            editor::handOverPadPress (p.processor.getEngine(), id, cell, true, p.module (id).instanceToken);
    };
}

Gesture holding (std::uint32_t cells)
{
    // Takes a bit mask, whereas strike() takes cell numbers: cell 10 is held with 1u << 10, and
    // holding (1) means cell 0. The bits are added to those the facts already have.
    return [cells] (DisplayCanvasFacts& f) { f.heldPads |= cells; };
}

bool padsAndButtons (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1500, 0.5f, lookAndFeel);
    // Cell 5 is struck in the engine and cell 10 is held by the pointer, so the two kinds of
    // highlight appear on different pads.
    page.addRow (kinds::pads, strike ({5}), {}, holding (1u << 10), 2);
    page.addRow (
        kinds::pads4, strike ({1}), [] (Module& m) { m.padNotesLocked = true; }, {}, 2);
    // Buttons 0 and 2 are pressed in the engine while the pointer holds button 3.
    page.addRow (kinds::gateButtons, strike ({0, 2}), {}, holding (1u << 3), 2);
    page.addRow (
        kinds::gateButtons, {}, [] (Module& m) { m.buttons = 1; }, holding (1));
    return page.save (folder.getChildFile ("displays-pads.png"));
}

bool sources (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    namespace oscillator = positions::oscillator::parameter;
    namespace complex = positions::complex_oscillator::parameter;
    DisplayPage page (1700, 0.75f, lookAndFeel);
    // The settings go to all three looks but the PWM signal only to the live one, so a difference
    // between idle and live comes from the signal. The other rows that combine a wiring with
    // settings work the same way.
    page.addRow (
        kinds::oscillator, [] (test::LivePatch& p, std::int32_t id) { p.feed (id, "PWM", -0.5f); },
        [] (Module& m)
        {
            m.parameters[oscillator::wave] = 3.0f;
            m.parameters[oscillator::pwm] = 1.0f;
        });
    page.addRow (kinds::lfo, [] (test::LivePatch& p, std::int32_t id) { feedLfo (p, id, "AMT", 0.3f); });
    page.addRow (kinds::noise, {}, [] (Module& m) { m.parameters[positions::noise::parameter::colour] = 1.0f; });
    page.addRow (kinds::simpleOscillator);
    page.addRow (
        kinds::complexOscillator,
        [] (test::LivePatch& p, std::int32_t id)
        {
            p.feed (id, "FOLD", 0.5f);
            p.feed (id, "SYM", 0.3f);
            p.feed (id, "ORDER", 0.5f);
        },
        [] (Module& m) { m.parameters[complex::timbreDepth] = 0.0f; });
    // The path of the file also names the page, so a new page needs a file name that no other
    // function here uses.
    return page.save (folder.getChildFile ("displays-sources.png"));
}

bool envelopesAndProcessors (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1700, 0.75f, lookAndFeel);
    // A gate that opens as the row starts to play, and the decay just turned on the panel.
    page.addRow (
        kinds::adsrEnvelope, [] (test::LivePatch& p, std::int32_t id) { p.feed (id, "GATE", 1.0f); },
        [] (Module& m) { m.parameters[positions::adsr::parameter::attack] = 0.3f; },
        [] (DisplayCanvasFacts& f) { f.flashedParameter = positions::adsr::parameter::decay; }, 20);
    page.addRow (
        kinds::dahdEnvelope, [] (test::LivePatch& p, std::int32_t id) { p.feed (id, "TRIG", 1.0f); },
        [] (Module& m) { m.parameters[positions::dahd::parameter::delay] = 0.2f; }, {}, 25);
    // Two seconds of a tone under an LFO: the whole output history, caught while the gain is up.
    page.addRow (
        kinds::vca,
        [] (test::LivePatch& p, std::int32_t id)
        {
            p.feedTone (id, "L");
            feedLfo (p, id, "CV", 2.0f);
        },
        {}, {}, 200);
    // Wave 3 is also what the trigger and clock inputs on these pages are fed with.
    page.addRow (kinds::slewGlide, [] (test::LivePatch& p, std::int32_t id) { feedLfo (p, id, "IN", 1.0f, 3.0f); });
    page.addRow (
        kinds::slopePair, [] (test::LivePatch& p, std::int32_t id) { feedLfo (p, id, "TRIG A", 3.0f, 3.0f); }, {}, {},
        60);
    return page.save (folder.getChildFile ("displays-envelopes.png"));
}

bool processors (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1700, 0.75f, lookAndFeel);
    for (const auto kind : {kinds::decimator, kinds::diffuser, kinds::ringModulator})
        page.addRow (kind, tones ({"L"}));
    // A 3 Hz LFO takes the place of the tone, so the follower has a slowly changing input to
    // track.
    page.addRow (kinds::envelopeFollower, [] (test::LivePatch& p, std::int32_t id) { feedLfo (p, id, "L", 3.0f); });
    page.addRow (
        kinds::allPassFilter,
        [] (test::LivePatch& p, std::int32_t id)
        {
            p.feedTone (id, "L");
            p.feed (id, "TIME", 1.0f);
        },
        [] (Module& m) { m.parameters[positions::all_pass::parameter::coefficient] = -0.6f; });
    return page.save (folder.getChildFile ("displays-processors.png"));
}

bool cvShaper (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    namespace parameter = positions::cv_shaper::parameter;
    // The array below holds x and y in turn: (0, 0.1), (0.3, 0.7), (0.6, 0.4) and (1, 0.95). It is
    // written to eight parameters in a row starting at pointX1, so it relies on their being stored
    // as pairs in that order. The point count of 4 has to match the number of pairs.
    DisplayPage page (1100, 0.75f, lookAndFeel);
    page.addRow (
        kinds::cvShaper, [] (test::LivePatch& p, std::int32_t id) { p.feed (id, "IN", 0.4f); },
        [] (Module& m)
        {
            m.parameters[parameter::range] = 1.0f;  // bipolar
            m.parameters[parameter::preset] = 5.0f; // custom points
            m.parameters[parameter::pointCount] = 4.0f;
            const float points[] = {0.0f, 0.1f, 0.3f, 0.7f, 0.6f, 0.4f, 1.0f, 0.95f};
            for (int i = 0; i < 8; ++i)
                m.parameters[(size_t)(parameter::pointX1 + i)] = points[i];
        });
    return page.save (folder.getChildFile ("displays-cv-shaper.png"));
}

bool notesAndLogic (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    // Note inputs on these pages take note numbers. The quantizer's 63.6 lies between two of them,
    // so it has something to round.
    DisplayPage keyboards (1700, 0.6f, lookAndFeel);
    // The quantizer with the key the pointer presses.
    keyboards.addRow (
        kinds::quantizer, [] (test::LivePatch& p, std::int32_t id) { p.feed (id, "IN", 63.6f); },
        [] (Module& m) { m.parameters[positions::quantizer::parameter::scale] = 1.0f; },
        [] (DisplayCanvasFacts& f) { f.pressedControl = positions::quantizer::parameter::note0 + 2; });
    keyboards.addRow (
        kinds::midiRange,
        [] (test::LivePatch& p, std::int32_t id)
        {
            p.feed (id, "NOTE", 61.0f);
            p.feed (id, "GATE", 1.0f);
        },
        [] (Module& m)
        {
            // NOTE is 61, one above a multiple of 12. Counted as a pitch class it is therefore 1,
            // one of the keys switched on here.
            for (const int key : {0, 1, 3, 7})
                m.parameters[(size_t)(positions::midi_range::parameter::key0 + key)] = 1.0f;
        });
    // The second keyboard of this kind is drawn through EngineCanvas::paintFaceExtras(), which no
    // other kind gets.
    keyboards.addRow (kinds::randomNotes, {}, {}, {}, 60);
    if (!keyboards.save (folder.getChildFile ("displays-scale-keyboards.png")))
        return false;

    DisplayPage page (1700, 0.6f, lookAndFeel);
    page.addRow (kinds::clockUtilities, {}, {}, {}, 33);
    page.addRow (kinds::logicComparator,
                 [] (test::LivePatch& p, std::int32_t id)
                 {
                     p.feed (id, "A", 0.8f);
                     p.feed (id, "B", 0.6f);
                 });
    // The clock at 4 Hz is faster than the 0.7 Hz input, so the held value follows the input in
    // steps.
    page.addRow (kinds::sampleHold,
                 [] (test::LivePatch& p, std::int32_t id)
                 {
                     feedLfo (p, id, "IN", 0.7f);
                     feedLfo (p, id, "CLOCK", 4.0f, 3.0f);
                 });
    page.addRow (
        kinds::sequentialSwitch,
        [] (test::LivePatch& p, std::int32_t id)
        {
            for (const auto* input : {"A", "B", "C", "D"})
                p.feedTone (id, input);
            feedLfo (p, id, "CLOCK", 6.0f, 3.0f);
        },
        [] (Module& m) { m.parameters[positions::sequential_switch::parameter::steps] = 3.0f; });
    page.addRow (
        kinds::midiTranspose, [] (test::LivePatch& p, std::int32_t id) { p.feed (id, "NOTE", 60.0f); },
        [] (Module& m) { m.parameters[positions::midi_transpose::parameter::transpose] = 7.0f; });
    page.addRow (
        kinds::signalMath,
        [] (test::LivePatch& p, std::int32_t id)
        {
            p.feed (id, "A", 0.5f);
            p.feed (id, "B", -0.25f);
        },
        [] (Module& m) { m.parameters[positions::signal_math::parameter::operation] = 1.0f; });
    page.addRow (
        kinds::rectifier, [] (test::LivePatch& p, std::int32_t id) { feedLfo (p, id, "IN", 0.8f); },
        [] (Module& m) { m.parameters[positions::rectifier::parameter::mode] = 0.0f; });
    page.addRow (kinds::midiOut,
                 [] (test::LivePatch& p, std::int32_t id)
                 {
                     p.feed (id, "PITCH", 64.0f);
                     p.feed (id, "GATE", 1.0f);
                 });
    // The rectifier's dot follows its input only while a cable feeds it: on this page too.
    const auto rectifier = page.patch.modules[page.patch.modules.size() - 5].id; // the live rectifier
    // The live rectifier is found by counting back from the end: of the 24 modules its row holds
    // indices 18 to 20, and 24 - 5 = 19 is the middle one. A row added after the rectifier moves
    // it three further from the end, and the count has to follow. The cable starts at the page's
    // first module and serves the drawing alone, since the rectifier's signal was recorded in its
    // own engine.
    page.patch.cables.push_back ({{page.patch.modules.front().id, 0, true}, {rectifier, 0, false}, false});
    return page.save (folder.getChildFile ("displays-note-logic.png"));
}

bool mixers (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (2300, 0.5f, lookAndFeel);
    page.addRow (kinds::mixer, tones ({"A", "B"}));
    page.addRow (kinds::advancedMixer, tones ({"A", "B"}));
    // A gets a tone on both sides and B on the left only, so the meters show an even channel
    // beside a lopsided one. The row below swaps the two.
    page.addRow (kinds::stereoMixer, tones ({"A L", "A R", "B L"}));
    page.addRow (kinds::stereoAdvancedMixer, tones ({"A L", "B L", "B R"}));
    page.addRow (kinds::passiveMixer, tones ({"IN 1", "IN 2"}));
    if (!page.save (folder.getChildFile ("displays-mixers.png")))
        return false;

    DisplayPage control (1700, 0.6f, lookAndFeel);
    // B is fed by a moving LFO and its level is negative, so it enters the mix inverted, while A
    // stays at a constant 0.6.
    control.addRow (
        kinds::cvMixer,
        [] (test::LivePatch& p, std::int32_t id)
        {
            p.feed (id, "A", 0.6f);
            feedLfo (p, id, "B", 0.5f);
        },
        [] (Module& m) { m.parameters[positions::cv_mixer::parameter::b] = -0.8f; });
    // The panel stands at x 0.3 and y 0.6. In the live look a constant arrives at CV X and a slow
    // LFO at CV Y, so both axes have something besides the panel's setting acting on them.
    control.addRow (
        kinds::xyMixer,
        [] (test::LivePatch& p, std::int32_t id)
        {
            for (const auto* input : {"A", "B", "C", "D"})
                p.feedTone (id, input);
            p.feed (id, "CV X", 0.4f);
            feedLfo (p, id, "CV Y", 0.4f);
        },
        [] (Module& m)
        {
            m.parameters[positions::xy_mixer::parameter::x] = 0.3f;
            m.parameters[positions::xy_mixer::parameter::y] = 0.6f;
        });
    return control.save (folder.getChildFile ("displays-control-mixers.png"));
}

bool modulation (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1900, 0.6f, lookAndFeel);
    // Nothing is cabled in, so the longer run of 90 blocks is what gives this display its history.
    page.addRow (kinds::random, {}, {}, {}, 90);
    page.addRow (
        kinds::advancedLfo, [] (test::LivePatch& p, std::int32_t id) { feedLfo (p, id, "AMT", 0.4f); },
        [] (Module& m)
        {
            m.parameters[positions::advanced_lfo::parameter::offset] = 0.3f;
            m.lfoStart = 12;
            m.lfoEnd = 110;
        });
    page.addRow (
        kinds::pattern, {},
        [] (Module& m)
        {
            // All 16 steps are written although the length is 12, so the steps past the end hold
            // values too. Step index 5 gets a larger factor: sin(4.0) * 1.2 = -0.91 instead of
            // -0.68. No step goes beyond -1 or 1.
            m.parameters[positions::pattern::parameter::length] = 12.0f;
            for (int i = 0; i < 16; ++i)
                m.parameters[(size_t)(positions::pattern::parameter::step1 + i)] =
                    std::sin ((float)i * 0.8f) * (i == 5 ? 1.2f : 0.9f);
        },
        {}, 60);
    return page.save (folder.getChildFile ("displays-modulation.png"));
}

bool samples (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    namespace player = positions::sample_player::parameter;
    namespace grain = positions::granular_oscillator::parameter;
    DisplayPage page (1700, 0.6f, lookAndFeel);
    // Three states of the same display: nothing loaded, a sample loaded and triggered, and a path
    // whose audio is absent.
    page.addRow (kinds::samplePlayer);
    page.addRow (
        kinds::samplePlayer, [] (test::LivePatch& p, std::int32_t id) { p.feed (id, "TRIG", 1.0f); },
        [] (Module& m)
        {
            m.samplePath = "sample-library:0123456789abcdef0123456789abcdef-break.wav";
            // Each call builds new audio, so the looks and the engine's module do not share one
            // sample.
            m.sampleData = gallerySample (2);
            // Taken as fractions of the 120000 frames, 0.2 to 0.6 is 24000 to 72000, which is
            // exactly the second and third burst of the sample.
            m.parameters[player::start] = 0.2f;
            m.parameters[player::end] = 0.6f;
        },
        {}, 60);
    // The path is set and sampleData is left alone, which is how a module looks when its file
    // could not be loaded.
    page.addRow (kinds::samplePlayer, {}, [] (Module& m) { m.samplePath = "/home/me/missing.aif"; });
    if (!page.save (folder.getChildFile ("displays-sample-player.png")))
        return false;

    const auto playing = [] (test::LivePatch& p, std::int32_t id)
    {
        p.feed (id, "GATE", 1.0f);
        feedLfo (p, id, "POS", 0.2f);
    };
    DisplayPage granular (1700, 0.6f, lookAndFeel);
    // The first row plays without a sample and the second with one, both under the same gate and
    // position LFO, so the two can be compared.
    granular.addRow (kinds::granularOscillator, playing);
    granular.addRow (kinds::granularOscillator, playing,
                     [] (Module& m)
                     {
                         m.samplePath = "/home/me/pad.wav";
                         m.sampleData = gallerySample (1);
                         m.parameters[grain::position] = 0.62f;
                         m.parameters[grain::scatter] = 0.3f;
                     });
    granular.addRow (kinds::granularFx, tones ({"L"}), {}, {}, 90);
    return granular.save (folder.getChildFile ("displays-granular.png"));
}

bool responses (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    namespace multimode = positions::multimode_filter::parameter;
    DisplayPage page (1500, 0.75f, lookAndFeel);
    // A cutoff the FREQ input moves: the ghost shows the panel's.
    page.addRow (
        kinds::multimodeFilter,
        [] (test::LivePatch& p, std::int32_t id)
        {
            p.feedTone (id, "L");
            p.feed (id, "FREQ", 0.25f);
        },
        [] (Module& m) { m.parameters[multimode::resonance] = 0.55f; });
    page.addRow (kinds::multimodeFilter, tones ({"L"}),
                 [] (Module& m)
                 {
                     // A high cutoff puts the interesting part of the curve near the right end of
                     // the display.
                     m.parameters[multimode::cutoff] = 14000.0f;
                     m.parameters[multimode::resonance] = 0.6f;
                     m.parameters[multimode::mode] = 8.0f;
                 });
    page.addRow (kinds::ironVcf,
                 [] (test::LivePatch& p, std::int32_t id)
                 {
                     p.feedTone (id, "L");
                     feedLfo (p, id, "FM", 0.5f);
                 });
    if (!page.save (folder.getChildFile ("displays-filter-response.png")))
        return false;

    DisplayPage tone (1500, 0.75f, lookAndFeel);
    tone.addRow (kinds::quadPeakFilter, tones ({"L"}));
    tone.addRow (kinds::combResonator, tones ({"L"}),
                 [] (Module& m)
                 {
                     m.parameters[positions::comb_resonator::parameter::frequency] = 300.0f;
                     m.parameters[positions::comb_resonator::parameter::feedback] = 0.85f;
                 });
    tone.addRow (kinds::ladderFilter,
                 [] (test::LivePatch& p, std::int32_t id)
                 {
                     p.feedTone (id, "L");
                     p.feed (id, "FREQ", 0.2f);
                 });
    tone.addRow (kinds::dropsVcf, tones ({"L"}),
                 [] (Module& m)
                 {
                     // Given by bare position and not by a named constant, so these two lines must
                     // be kept in step with the kind's parameter order.
                     m.parameters[1] = 0.7f;
                     m.parameters[5] = 1.0f;
                 });
    return tone.save (folder.getChildFile ("displays-tone-filters.png"));
}

bool equalisers (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage graphic (2500, 0.6f, lookAndFeel);
    // Puts ten gains into parameters 0 to 9 and a value into 13, the control that the first row's
    // gesture holds. The second row holds control 7, whose gain is 8.
    const auto bands = [] (Module& m)
    {
        const float gains[] = {6.0f, 3.0f, 0.0f, -4.0f, -9.0f, 0.0f, 5.0f, 8.0f, 2.0f, -12.0f};
        for (int k = 0; k < 10; ++k)
            m.parameters[(size_t)k] = gains[k];
        m.parameters[13] = 4.0f;
    };
    // The user holds the output control, then a band slider.
    graphic.addRow (kinds::tenBandEq, tones ({"L", "R"}), bands, [] (DisplayCanvasFacts& f) { f.heldControl = 13; });
    graphic.addRow (
        kinds::tenBandEq, tones ({"L", "R"}),
        [&] (Module& m)
        {
            // The capture by reference holds because addRow() calls setUp before it returns and
            // does not keep it.
            bands (m);
            m.eqSliders = true;
        },
        [] (DisplayCanvasFacts& f) { f.heldControl = 7; });
    if (!graphic.save (folder.getChildFile ("displays-graphic-eq.png")))
        return false;

    DisplayPage parametric (3500, 0.6f, lookAndFeel);
    // feedLfo() wants an input's name, so the name is looked up in the module definition by the
    // input's index. The text then follows the definition if the input is renamed.
    parametric.addRow (
        kinds::fourBandParametricEq,
        [] (test::LivePatch& p, std::int32_t id)
        {
            p.feedTone (id, "L");
            p.feedTone (id, "R");
            feedLfo (p, id,
                     findModuleDefinition (kinds::fourBandParametricEq, 0, false)
                         .inputs[(size_t)live_values::in_effect::parametricEqBandValue (4)]
                         .name,
                     0.3f);
        },
        [] (Module& m)
        {
            // Four bands of three values each, stored in a row in parameters 0 to 11. The first
            // band is 120, 6 and 0.7. The bypass switches lie elsewhere, counted from firstBypass.
            const float values[] = {120.0f,  6.0f,  0.7f, 900.0f,   -8.0f, 2.0f,
                                    3500.0f, 10.0f, 4.0f, 12000.0f, -4.0f, 1.0f};
            for (int n = 0; n < 12; ++n)
                m.parameters[(size_t)n] = values[n];
            m.parameters[positions::parametric_eq::firstBypass + 3] = 1.0f; // band 4 bypassed
        },
        [] (DisplayCanvasFacts& f) { f.draggedHandle = 2; });
    if (!parametric.save (folder.getChildFile ("displays-parametric-eq.png")))
        return false;

    DisplayPage tilt (1500, 0.75f, lookAndFeel);
    // One row tilts up by 9 and the other down by 6, each with its own shelf type. Capturing
    // structured bindings by name in a lambda needs C++20.
    for (const auto& [tiltDb, type] : {std::pair{9.0f, 0.0f}, std::pair{-6.0f, 1.0f}})
        tilt.addRow (kinds::tiltwerk, tones ({"L", "R"}),
                     [tiltDb, type] (Module& m)
                     {
                         m.parameters[positions::tiltwerk::parameter::tilt] = tiltDb;
                         m.parameters[positions::tiltwerk::parameter::shelfType] = type;
                     });
    return tilt.save (folder.getChildFile ("displays-tiltwerk.png"));
}

bool shiftersAndWavetables (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage page (1700, 0.75f, lookAndFeel);
    page.addRow (kinds::frequencyShifter, tones ({"L"}));
    page.addRow (kinds::pitchShifter, tones ({"L"}));
    // The panel's position is 0.1 and POS adds a signal in the live look alone, so idle and live
    // can show different places in the table.
    page.addRow (
        kinds::wavetableOscillator, [] (test::LivePatch& p, std::int32_t id) { p.feed (id, "POS", 0.3f); },
        [] (Module& m) { m.parameters[positions::wavetable_oscillator::parameter::position] = 0.1f; });
    page.addRow (
        kinds::wavetableFilter,
        [] (test::LivePatch& p, std::int32_t id)
        {
            p.feedTone (id, "L");
            feedLfo (p, id, "POS", 0.5f);
        },
        [] (Module& m)
        {
            m.parameters[positions::wavetable_filter::parameter::position] = 0.3f;
            m.parameters[positions::wavetable_filter::parameter::mix] = 0.8f;
        });
    return page.save (folder.getChildFile ("displays-shifters-wavetables.png"));
}

bool effectsDelaysAndDrums (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    DisplayPage effects (1700, 0.75f, lookAndFeel);
    effects.addRow (kinds::waveshaper, tones ({"L"}),
                    [] (Module& m) { m.parameters[positions::waveshaper::parameter::drive] = 0.6f; });
    effects.addRow (kinds::phaser, tones ({"L"}));
    effects.addRow (kinds::flanger, tones ({"L"}),
                    [] (Module& m) { m.parameters[positions::flanger::parameter::width] = 0.5f; });
    effects.addRow (
        kinds::tapEcho, tones ({"L"}),
        [] (Module& m)
        {
            // All 16 taps are written although the length is 6. They fall by 0.05 each, from 0.9
            // to 0.9 - 0.05 * 15 = 0.15, so the last one is still above zero.
            m.parameters[positions::tap_echo::parameter::length] = 6.0f;
            for (int tap = 0; tap < 16; ++tap)
                m.parameters[(size_t)(positions::tap_echo::parameter::tap1 + tap)] = 0.9f - 0.05f * (float)tap;
        },
        {}, 90);
    for (const auto material : {0.0f, 5.0f, 8.0f})
        effects.addRow (kinds::resonator, tones ({"L"}),
                        [material] (Module& m) { m.parameters[positions::resonator::parameter::material] = material; });
    if (!effects.save (folder.getChildFile ("displays-effects.png")))
        return false;

    DisplayPage delays (1700, 0.75f, lookAndFeel);
    // Set by bare position, so it depends on which parameter comes first for this kind.
    delays.addRow (kinds::diode, tones ({"L"}), [] (Module& m) { m.parameters[0] = 18.0f; });
    delays.addRow (kinds::bbdEcho, tones ({"L"}));
    delays.addRow (kinds::chorus, tones ({"L"}));
    delays.addRow (kinds::chorus, tones ({"L"}),
                   [] (Module& m) { m.parameters[positions::chorus::parameter::mode] = 2.0f; });
    delays.addRow (kinds::feedbackDelay, tones ({"L", "R"}));
    delays.addRow (kinds::digitalDelay, tones ({"L"}));
    delays.addRow (kinds::pitchRelay, tones ({"L"}), {}, {}, 90);
    delays.addRow (kinds::limiter, tones ({"L"}),
                   [] (Module& m) { m.parameters[positions::limiter::parameter::ceiling] = -6.0f; });
    if (!delays.save (folder.getChildFile ("displays-delays.png")))
        return false;

    DisplayPage drums (1700, 0.75f, lookAndFeel);
    // Six blocks instead of the usual 40, so the record is taken soon after the strike and not
    // after the sound has faded.
    for (const auto kind : {kinds::kick, kinds::snare, kinds::clapper})
        drums.addRow (
            kind, [] (test::LivePatch& p, std::int32_t id) { p.feed (id, "TRIG", 1.0f); }, {}, {}, 6);
    // The open hi-hat struck, and its closed button held by the pointer.
    drums.addRow (
        kinds::glintra, [] (test::LivePatch& p, std::int32_t id) { p.feed (id, "OPEN", 1.0f); }, {}, holding (1), 6);
    if (!drums.save (folder.getChildFile ("displays-drums.png")))
        return false;

    DisplayPage reverbs (1900, 0.6f, lookAndFeel);
    reverbs.addRow (kinds::roomReverb, tones ({"L"}));
    reverbs.addRow (kinds::hallReverb, tones ({"L"}),
                    [] (Module& m) { m.parameters[positions::hall_reverb::parameter::mix] = 0.6f; });
    reverbs.addRow (kinds::hallReverb, tones ({"L"}),
                    [] (Module& m)
                    {
                        m.parameters[positions::hall_reverb::parameter::mix] = 0.8f;
                        m.parameters[positions::hall_reverb::parameter::direction] = 1.0f;
                    });
    reverbs.addRow (
        kinds::springReverb, tones ({"L"}),
        [] (Module& m) { m.parameters[positions::spring_reverb::parameter::springs] = 3.0f; }, {}, 60);
    if (!reverbs.save (folder.getChildFile ("displays-reverbs.png")))
        return false;

    DisplayPage tape (1900, 0.6f, lookAndFeel);
    tape.addRow (kinds::tapeEcho, tones ({"L"}), {}, {}, 60);
    // One row for each tape type, otherwise alike, so differences between the rows come from that
    // setting.
    for (const auto type : {0.0f, 1.0f, 2.0f})
        tape.addRow (
            kinds::cassette, tones ({"L"}),
            [type] (Module& m) { m.parameters[positions::cassette::parameter::tape] = type; }, {}, 90);
    if (!tape.save (folder.getChildFile ("displays-tape.png")))
        return false;

    DisplayPage pins (2600, 0.5f, lookAndFeel);
    pins.addRow (
        kinds::vuraradiz, {},
        [] (Module& m)
        {
            namespace pin = positions::pin_sequencer::parameter;
            // Nothing is cabled in, so the sequencer has to be set running by its own parameter
            // before the 150 blocks can show any movement.
            m.parameters[pin::run] = 1.0f;
            // The distance from timeA spreads the lanes out: with the four constants in sequence
            // they get 20, 35, 50 and 65.
            for (const auto lane : {pin::timeA, pin::timeB, pin::timeC, pin::timeD})
                m.parameters[(size_t)lane] = 20.0f + 15.0f * (float)(lane - pin::timeA);
            // Sets every third of the 64 pins, from index 0 to 63, which makes 22 pins.
            for (int step = 0; step < 64; step += 3)
                m.parameters[(size_t)(pin::pinA1 + step)] = 1.0f;
        },
        {}, 150);
    return pins.save (folder.getChildFile ("displays-pin-sequencer.png"));
}
} // namespace

// Draws the pages in this order and returns true only when every picture was written. The first
// failure ends the chain, so later pages are neither played nor drawn, while those already saved
// stay in the folder.
bool displaySheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    return metersAndNotes (folder, lookAndFeel) && padsAndButtons (folder, lookAndFeel) &&
           sources (folder, lookAndFeel) && envelopesAndProcessors (folder, lookAndFeel) &&
           processors (folder, lookAndFeel) && cvShaper (folder, lookAndFeel) && notesAndLogic (folder, lookAndFeel) &&
           mixers (folder, lookAndFeel) && modulation (folder, lookAndFeel) && samples (folder, lookAndFeel) &&
           responses (folder, lookAndFeel) && equalisers (folder, lookAndFeel) &&
           shiftersAndWavetables (folder, lookAndFeel) && effectsDelaysAndDrums (folder, lookAndFeel);
}
} // namespace tessivane::gallery
