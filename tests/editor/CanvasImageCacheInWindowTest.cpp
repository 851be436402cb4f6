// The editor window's canvas draws its panels from images rendered at the view's pixel density.
// Whatever the view went through, a frame shows the panels as images rendered afresh show them.
#include "EditorFixture.h"

#include "model/DefaultPatches.h"
#include "support/PatchCanvasProbe.h"
#include "support/PluginWindowProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace tessivane::test::canvas_image_cache_in_window
{
namespace
{
constexpr int blockSize = 512;

// The standalone's processor playing its built-in patch, and its editor window, on a clock the test
// moves: the canvas ticks every third block, as the window's shared tick would.
struct PlayingWindow
{
    PlayingWindow()
    {
        fixture.processor->prepareToPlay (48000.0, blockSize);
        auto& editor = fixture.openEditor();
        editor.setSize (1600, 1000);
        PatchCanvasProbe (canvas()).setClock ([this] { return clockMs; });
        canvas().stopTimer();
        canvas().zoomToFitPatch (false);
        canvas().syncCanvasState();
        showDisplays();
    }

    PatchCanvas& canvas() { return fixture.window().getCanvas(); }

    // Tells the engine which displays the canvas shows, as a canvas on screen does.
    void showDisplays()
    {
        auto& preview = fixture.processor->getPreviewState();
        preview.directoryGeneration.fetch_add (1);
        preview.directory = canvas().visibleDisplayTable();
        preview.directoryGeneration.fetch_add (1);
        preview.displayWanted.store (1);
    }

    void play (int ticks, juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int tick = 0; tick < ticks; ++tick)
        {
            for (int block = 0; block < 3; ++block)
            {
                buffer.clear();
                fixture.processor->processBlock (buffer, midi);
                midi.clear();
            }
            clockMs += 33.0;
            canvas().runAnimationPass();
        }
    }

    // The canvas as the window shows it: a frame of what the ticks asked to repaint over the last
    // picture, as the window's repaint path paints it.
    const juce::Image& frame()
    {
        if (!shown.isValid() || shown.getBounds() != canvas().getLocalBounds())
        {
            shown = juce::Image (juce::Image::ARGB, canvas().getWidth(), canvas().getHeight(), true);
            canvas().repaint();
        }
        const auto areas = PatchCanvasProbe (canvas()).requestedRepaintAreas();
        juce::Graphics g (shown);
        g.reduceClipRegion (areas);
        canvas().paint (g);
        return shown;
    }

    // The whole canvas painted with every panel image rendered afresh: the reference a cached frame is
    // held to (the test drops the canvas's images, which nothing else may touch).
    juce::Image freshPicture()
    {
        const_cast<CanvasRenderer&> (PatchCanvasProbe (canvas()).paintRenderer()).moduleImages().clear();
        juce::Image fresh (juce::Image::ARGB, canvas().getWidth(), canvas().getHeight(), true);
        juce::Graphics g (fresh);
        canvas().paint (g);
        return fresh;
    }

    EditorFixture fixture{Edition::standalone};
    double clockMs = 1000.0;
    juce::Image shown;
};

// Pixels in which the two images differ by more than one step of a channel (gradient fills may round
// a channel by one where their span starts at another clip edge).
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, juce::Point<int>* first)
{
    const auto apart = [] (juce::uint8 p, juce::uint8 q) { return std::abs ((int)p - (int)q) > 1; };
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            if (apart (p.getRed(), q.getRed()) || apart (p.getGreen(), q.getGreen()) ||
                apart (p.getBlue(), q.getBlue()) || apart (p.getAlpha(), q.getAlpha()))
            {
                if (count++ == 0 && first != nullptr)
                    *first = {x, y};
            }
        }
    return count;
}

// A few live ticks on, the shown frame is what panels rendered afresh give.
void expectFramesAsFreshlyRendered (PlayingWindow& playing)
{
    playing.play (3);
    const auto shown = playing.frame().createCopy();
    const auto fresh = playing.freshPicture();
    juce::Point<int> first;
    EXPECT_EQ (differingPixels (shown, fresh, shown.getBounds(), &first), 0)
        << "first at " << first.toString() << ", zoom " << playing.canvas().view().zoom;
}
} // namespace

TEST (EditorCanvasImages, AfterZoomingInAndOutAFrameShowsThePanelsAsFreshImagesDo)
{
    // Presses of the window's zoom buttons: positive steps zoom in, negative ones out.
    struct Case
    {
        const char* name;
        std::vector<int> presses;
        int ticksBetween; // live ticks after each press
    };
    for (const auto& c : {Case{"in and out", {1, -1}, 2}, Case{"past density 1 and back", {5, -5}, 2},
                          Case{"near the top and back", {7, -7}, 1}, Case{"out", {-3}, 2},
                          Case{"out and back", {-3, 3}, 0}, Case{"in, then further out", {3, -6}, 0}})
    {
        SCOPED_TRACE (c.name);
        PlayingWindow playing;
        auto& window = playing.fixture.window();
        playing.play (20);
        playing.frame();
        for (const auto steps : c.presses)
            for (int step = 0; step < std::abs (steps); ++step)
            {
                (steps > 0 ? probe (window).zoomInButton() : probe (window).zoomOutButton()).onClick();
                playing.play (c.ticksBetween);
                playing.frame();
            }
        expectFramesAsFreshlyRendered (playing);
    }
}

TEST (EditorCanvasImages, PanelsThatMovedOutOfViewShowTheirPresentStateWhenTheViewComesBack)
{
    PlayingWindow playing;
    auto& window = playing.fixture.window();
    playing.play (20);
    playing.frame();
    for (int step = 0; step < 5; ++step)
    {
        probe (window).zoomInButton().onClick();
        playing.frame();
    }
    // A note sounds and dies away while part of the patch is out of view.
    juce::MidiBuffer note;
    note.addEvent (juce::MidiMessage::noteOn (1, 60, 0.9f), 0);
    playing.play (10, note);
    juce::MidiBuffer release;
    release.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
    playing.play (60, release);
    playing.frame();
    probe (window).fitButton().onClick();
    expectFramesAsFreshlyRendered (playing);
}
} // namespace tessivane::test::canvas_image_cache_in_window
