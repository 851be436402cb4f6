/*
 * Collects mouse and key input on the canvas component into one flag, which the next due() hands
 * to the watch together with the caller's pending state.
 */
#include "ui/canvas/CanvasTickPace.h"

#include <utility>

namespace tessivane
{
CanvasTickPace::CanvasTickPace (juce::Component& canvas)
    : watched (canvas)
{
    // With true, events of nested child components count as well.
    watched.addMouseListener (this, true);
    watched.addKeyListener (this);
}

CanvasTickPace::~CanvasTickPace()
{
    watched.removeKeyListener (this);
    watched.removeMouseListener (this);
}

bool CanvasTickPace::due (const Words& words, double time, bool pending)
{
    // Reading clears the flag, so an input counts for one call of due().
    const bool input = std::exchange (inputSeen, false);
    return watch.due (words, time, input || pending);
}

void CanvasTickPace::ran (double time, bool somethingMoved) noexcept
{
    if (somethingMoved)
        watch.keepBusy (time);
}

// The key listeners only hear of the keys; the canvas's own handlers answer them.
bool CanvasTickPace::keyPressed (const juce::KeyPress&, juce::Component*)
{
    noteInput();
    return false;
}

bool CanvasTickPace::keyStateChanged (bool, juce::Component*)
{
    noteInput();
    return false;
}
} // namespace tessivane
