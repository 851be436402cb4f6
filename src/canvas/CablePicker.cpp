/*
 * Positions the picker's short preview cables and plays its closing. updatePreviewCables turns
 * openProgress and fanProgress into one transform and rebuilds each preview from it. startClosing
 * starts the timer, and each tick of advanceAnimation lowers both progress values and calls
 * updatePreviewCables, until the time is up and dismiss clears the entries.
 */
#include "canvas/CablePicker.h"

#include "canvas/PatchCanvas.h"

namespace tessivane
{

namespace
{
constexpr float fanSwing = -0.7330383f; // -42 degrees: the plugs swing into place while the fan opens
} // namespace

CablePicker::CablePicker (PatchCanvas& owner)
    : canvas (owner)
{
    setComponentID ("radialCablePicker");
    setAlwaysOnTop (true);
}

CablePicker::~CablePicker()
{
    stopTimer();
}

void CablePicker::updatePreviewCables()
{
    canvas.layoutCables (false);

    const auto p = openProgress;
    // Scales by p about `centre`, which stays put: x becomes p * x + centre.x * (1 - p).
    transform = juce::AffineTransform (p, 0.0f, centre.x * (1.0f - p), 0.0f, p, centre.y * (1.0f - p));
    if (mode == radialMode)
        transform = transform.followedBy (juce::AffineTransform::rotation ((1.0f - fanProgress) * fanSwing,
                                                                           fanBounds.getCentreX(), fanBounds.getCentreY()));

    const auto n = entries.size();
    if (n > 1)
    {
        const auto view = canvas.view();
        const auto& patch = canvas.state.patch;
        const auto displayScale = std::max (juce::Component::getApproximateScaleFactorForComponent (&canvas), 0.05f);
        CablePathOptions options;
        options.slack = canvas.cableStyle.slack;
        options.margin = previewThickness;
        options.plugins = &canvas.plugins();

        // The last entry stands for a new cable and gets no preview, so the loop stops one short
        // of it.
        for (size_t i = 0; i + 1 < n; ++i)
        {
            auto& entry = entries[i];
            const auto plug = (entry.anchor.transformedBy (transform) - view.offset) / view.zoom;
            const auto& fixedEnd = socket.output ? entry.cable.to : entry.cable.from;
            const auto fixed = socketCanvasPosition (patch, fixedEnd, &canvas.plugins());

            float sag = 0.0f;
            if (mode == radialMode)
            {
                // Later cables hang lower, so the fan reads as a bundle.
                const auto weight = n == 2 ? 0.33f : 0.33f + 0.67f * (float)i / (float)(n - 2);
                // With three cables (n = 4) the weights are 0.33, 0.665 and 1. The sag is capped
                // at 48 pixels on screen, hence the division by display scale and zoom, and
                // flattens as the fan closes.
                sag = std::min (0.24f * fixed.getDistanceFrom (plug), 48.0f / displayScale / view.zoom) * weight *
                      fanProgress;
            }
            options.extraSag = sag;
            const auto start = socket.output ? plug : fixed;
            const auto end = socket.output ? fixed : plug;
            entry.preview = makeCablePath (patch, entry.cable.from.module, entry.cable.to.module, start, end, options);
            entry.preview.colour = cableColour (entry.styleIndex);
        }
    }
    canvas.cableLayerImage = {};
    canvas.repaint();
}

void CablePicker::dismiss()
{
    if (entries.empty())
        return;
    stopTimer();
    closing = false;
    entries.clear();
    entries.shrink_to_fit();
    openedState.reset();
    canvas.cableLayerImage = {};
    hoveredEntry = -1;
    setVisible (false);
    canvas.repaint();
}

void CablePicker::startClosing()
{
    if (entries.empty() || closing)
        return;
    closing = true;
    hoveredEntry = -1;
    // Backdates the start so that closing continues from the present fan: at fanProgress 0.5 it
    // lies 90 ms in the past and 90 ms remain.
    closeStartMs = canvas.clock() - (1.0 - (double)fanProgress) * closeDurationMs;
    startTimer (animationIntervalMs);
    canvas.repaint();
}

void CablePicker::advanceAnimation()
{
    if (!closing)
    {
        stopTimer();
        return;
    }
    const auto elapsed = canvas.clock() - closeStartMs;
    if (elapsed >= closeDurationMs)
    {
        dismiss();
        return;
    }
    const auto left = (float)(1.0 - elapsed / closeDurationMs);
    // The minimum keeps a picker that was still opening from growing again while it closes.
    openProgress = std::min (openProgress, left);
    fanProgress = std::min (fanProgress, left);
    updatePreviewCables();
}
} // namespace tessivane
