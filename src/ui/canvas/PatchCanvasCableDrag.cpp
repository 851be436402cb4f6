/*
 * Keeps a cable drag as a gesture in the router at parts->gestures and looks it up there by type
 * on each call, so the methods here hold no drag pointer of their own. Starting a drag cancels the
 * one found before it, and a release that ends the drag runs through cancelCableDrag for the
 * remaining cleanup. In the other direction, CableHost lets the drag read the patch, find drop
 * targets, edit the document and report status through the canvas. A connection that needs a
 * feedback decision is finished later by FeedbackAnswer.
 */
#include "ui/canvas/CanvasCableHost.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/RoutedGestures.h"

#include "model/ModuleLookup.h"

// The canvas's side of the cable drag (ui/canvas/CableDrag.h): it starts the drag a press picks as the
// gesture router's gesture, carries the pointer to it, ends it, and gives it the few things it may do
// to the canvas.
namespace tessivane
{
namespace
{
constexpr float mouseDragThreshold = 4.0f; // the pointer's travel before a pressed cable shows

// The window's answer to a feedback question, applied if the canvas and the request still hold.
struct FeedbackAnswer
{
    // Becomes null when the canvas is deleted, so an answer that arrives late can't reach a dead
    // component.
    juce::Component::SafePointer<juce::Component> canvas;
    FeedbackConnection request;

    void operator() (std::optional<FeedbackDelayPlacement> choice) const
    {
        // A deleted canvas gives null here and the cast passes null on, so the test below covers
        // that case too. The lock is read again because it may have changed since the question was
        // asked.
        auto* target = dynamic_cast<PatchCanvas*> (canvas.getComponent());
        if (target == nullptr || target->cablesLocked())
            return;
        if (!choice.has_value())
        {
            target->showStatus ("Connection skipped.");
            return;
        }
        // An empty message means success; otherwise the text is shown in place of the
        // confirmation.
        const auto message = target->patchDocument().addFeedbackDelay (request, *choice);
        if (message.isNotEmpty())
            target->showStatus (message);
        else if (*choice == FeedbackDelayPlacement::delayedCable)
            target->showStatus ("Feedback cable connected with a one-sample delay.");
        else
            target->showStatus ("Feedback Delay connected.");
    }
};
} // namespace

// Null when the router holds no cable drag. The gesture owns the drag, so don't keep the pointer
// past a cancel or release.
CableDrag* PatchCanvas::cableDragNow() const noexcept
{
    auto* held = parts->gestures.find<CableDragGesture>();
    return held != nullptr ? &held->cable() : nullptr;
}

const CableDrag* PatchCanvas::runningCableDrag() const noexcept
{
    return cableDragNow();
}

std::optional<Endpoint> PatchCanvas::cableDragSource() const
{
    if (const auto* drag = cableDragNow())
        return drag->source();
    return std::nullopt;
}

bool PatchCanvas::cableDragLive() const noexcept
{
    const auto* drag = cableDragNow();
    return drag != nullptr && drag->isLive();
}

std::optional<Cable> PatchCanvas::liftedCable() const
{
    const auto* drag = cableDragNow();
    return drag != nullptr ? drag->liftedCable() : std::nullopt;
}

void PatchCanvas::cableDragSeesNewPress() noexcept
{
    if (auto* drag = cableDragNow())
        drag->newPress();
}

double PatchCanvas::cableEdgeScrollInterval (double time) noexcept
{
    auto* drag = cableDragNow();
    return drag != nullptr ? drag->edgeScrollInterval (time) : 0.0;
}

CableDragHost& PatchCanvas::cableDragHost() noexcept
{
    return *parts->cableHost;
}

// Takes ownership of a non-null drag. The earlier gesture is cancelled first, so that a later
// lookup by type can't meet two of them.
CableDrag& PatchCanvas::startCableDrag (std::unique_ptr<CableDrag> drag)
{
    jassert (drag != nullptr);
    if (auto* before = parts->gestures.find<CableDragGesture>())
        parts->gestures.cancel (*before);
    return parts->gestures.start (std::make_unique<CableDragGesture> (std::move (drag))).cable();
}

void PatchCanvas::cancelCableDrag (bool keepPicker)
{
    parts->cablePicker.clearHoveredEntry();
    if (parts->cablePicker.isOpen())
    {
        // A picker opened by the drag goes even with keepPicker set; the flag spares only one
        // opened another way.
        if (parts->cablePicker.openedByDrag())
            parts->cablePicker.dismiss();
        else if (!keepPicker)
            closeCablePicker();
    }

    bool showing = false;
    if (auto* held = parts->gestures.find<CableDragGesture>())
    {
        // Read before the cancel, as the gesture may be gone afterwards.
        showing = held->cable().showsCable();
        parts->gestures.cancel (*held);
    }
    parts->touches.dropSocketHold();
    parts->cableLayerState.forgetImage();
    if (showing)
        repaint();
}

bool PatchCanvas::connectCable (Endpoint target)
{
    auto* drag = cableDragNow();
    return drag != nullptr && drag->connectTo (target);
}

void PatchCanvas::releaseCable (juce::Point<float> position)
{
    auto* held = parts->gestures.find<CableDragGesture>();
    if (held == nullptr)
        return;
    // Remembered before the release: once the router has ended the gesture, cancelCableDrag may
    // find none and so would skip its own repaint.
    const bool showing = held->cable().showsCable();
    GesturePointer pointer;
    pointer.position = position;
    // A release that ends the drag leaves the rest of its end (the picker, the cable image) to the cancel.
    if (parts->gestures.release (*held, pointer))
    {
        cancelCableDrag (false);
        if (showing)
            repaint();
    }
}

//==============================================================================
const Patch& PatchCanvas::CableHost::patchNow() const
{
    return canvas.shownPatch();
}

float PatchCanvas::CableHost::liveDistance() const
{
    // For a touch press at display scale 2 the distance is 4 / 2 = 2; for a mouse it stays 4.
    return canvas.parts->pressedFromTouch ? mouseDragThreshold / canvas.approximateDisplayScale() : mouseDragThreshold;
}

double PatchCanvas::CableHost::now() const
{
    return canvas.now();
}

std::optional<Endpoint> PatchCanvas::CableHost::dropTargetAt (juce::Point<float> position)
{
    return canvas.cableDropTargetAt (position);
}

bool PatchCanvas::CableHost::isOverModule (juce::Point<float> position) const
{
    return canvas.moduleIdAt (position) != 0;
}

void PatchCanvas::CableHost::openUndoStep()
{
    canvas.document.beginGesture();
}

void PatchCanvas::CableHost::closeUndoStep()
{
    canvas.document.endGesture();
}

bool PatchCanvas::CableHost::connect (const Endpoint& from, const Endpoint& to, const std::optional<Cable>& rerouted)
{
    std::optional<FeedbackConnection> request;
    const auto message = canvas.document.connect (from, to, rerouted, &request);
    // True here means the window took over the question, not that the cable exists. If it
    // declines, the message is shown and the result is false.
    if (message.isNotEmpty() && request.has_value() &&
        canvas.questions().onChooseFeedbackHandling (FeedbackAnswer{&canvas, *request}))
        return true;
    canvas.showStatus (message.isEmpty() ? juce::String ("Connected.") : message);
    return message.isEmpty();
}

void PatchCanvas::CableHost::disconnect (const Cable& cable)
{
    const auto& cables = canvas.shownPatch().cables;
    // The document removes by index, so the third cable in the list gives 2. A cable no longer in
    // the patch is ignored.
    if (const auto found = std::find (cables.begin(), cables.end(), cable); found != cables.end())
        canvas.document.disconnect ((int)std::distance (cables.begin(), found));
}

void PatchCanvas::CableHost::selectModule (int moduleId)
{
    canvas.selectClickedModule (moduleId);
}

void PatchCanvas::CableHost::showStatus (const juce::String& message)
{
    canvas.showStatus (message);
}

void PatchCanvas::CableHost::followPointer (juce::Point<float> position)
{
    canvas.followDraggedCable (position);
}
} // namespace tessivane
