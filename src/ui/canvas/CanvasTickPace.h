#pragma once

#include "base/SettlingWatch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace tessivane
{
// Whether a tick of the shared pace has anything to do on the canvas. Nothing can change on a patch
// where nothing moves unless a word below moves, an input reaches the canvas or the canvas holds a
// timed state (a flash, a hold, a gesture), so such ticks are skipped: the canvas then copies no live
// data, merges no records and repaints nothing. After anything moved the ticks run for a while longer,
// for the states that settle over time (meters falling, a wheel edit closing).
class CanvasTickPace final : private juce::MouseListener, private juce::KeyListener
{
public:
    // What the canvas watches between ticks.
    struct Words
    {
        std::int32_t liveSequence = 0;     // the engine's live records
        std::uint32_t modWheelChanges = 0; // the mod wheel's moves
        std::uint64_t morphProgress = 0;   // the snapshot morph
        std::uint64_t documentChanges = 0; // edits of the document
        std::uint64_t documentGeneration = 0;
        bool audioRunning = false;
        bool mpeEnabled = false;
        float bypassLevel = 1.0f;
        bool operator== (const Words&) const = default;
    };

    // How long the ticks go on after the last one that saw something move.
    static constexpr double settleMs = 1000.0;

    explicit CanvasTickPace (juce::Component& canvas);
    ~CanvasTickPace() override;

    // Whether the tick at `time` runs: a word moved since the last tick that ran, an input came,
    // `pending` (the canvas holds a timed state) is set, or it is less than `settleMs` since
    // something moved.
    bool due (const Words& words, double time, bool pending);
    // After a tick ran: whether it left something moving (fresh records, repainted live areas).
    void ran (double time, bool somethingMoved) noexcept;

private:
    void noteInput() noexcept { inputSeen = true; }
    void mouseMove (const juce::MouseEvent&) override { noteInput(); }
    void mouseEnter (const juce::MouseEvent&) override { noteInput(); }
    void mouseExit (const juce::MouseEvent&) override { noteInput(); }
    void mouseDown (const juce::MouseEvent&) override { noteInput(); }
    void mouseDrag (const juce::MouseEvent&) override { noteInput(); }
    void mouseUp (const juce::MouseEvent&) override { noteInput(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { noteInput(); }
    void mouseMagnify (const juce::MouseEvent&, float) override { noteInput(); }
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    bool keyStateChanged (bool, juce::Component*) override;

    juce::Component& watched;
    SettlingWatch<Words> watch{settleMs};
    bool inputSeen = false;
};
} // namespace tessivane
