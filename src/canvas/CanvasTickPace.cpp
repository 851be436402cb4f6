/*
 * Tells the timer whether a tick has work: on changed words, input or pending work, and for
 * settleMs after the last news or movement. The first call counts as news.
 */
#include "canvas/CanvasTickPace.h"

namespace tessivane
{
CanvasTickPace::CanvasTickPace (juce::Component& canvas)
    : watched (canvas)
{
    // True also delivers the mouse events of the canvas's child components.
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
    const bool news = !seenAny || !(words == last) || inputSeen || pending;
    if (!news && time < busyUntil)
        return true;
    if (!news)
        return false;
    last = words;
    seenAny = true;
    inputSeen = false;
    busyUntil = time + settleMs;
    return true;
}

void CanvasTickPace::ran (double time, bool somethingMoved) noexcept
{
    // Taking the maximum means a late report can extend the busy time but not shorten it.
    if (somethingMoved)
        busyUntil = std::max (busyUntil, time + settleMs);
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
