/*
 * Runs one cable drag from the press to the drop. The three factories record which cable, if any,
 * is taken up; goLive may then swap the end that stays fixed, and release has the host connect or
 * disconnect, or gives up. The live flag separates a drag from a tap, for which release can return
 * false so that the drag waits for its second socket. The undo step opened in goLive stays open
 * through release until cancel closes it.
 */
#include "ui/canvas/CableDrag.h"

#include "model/Patch.h"

namespace tessivane
{
CableDrag::CableDrag (CableDragHost& dragHost, const Endpoint& source) noexcept
    : host (dragHost)
    , from (source)
{
}

CableDrag::~CableDrag() = default;

std::unique_ptr<CableDrag> CableDrag::fromSocket (CableDragHost& host, const Endpoint& socket)
{
    std::unique_ptr<CableDrag> drag (new CableDrag (host, socket));
    drag->anchor = socket;
    return drag;
}

std::unique_ptr<CableDrag> CableDrag::fromPicker (CableDragHost& host, const Endpoint& socket,
                                                  const std::optional<Cable>& plug)
{
    // The far end stays fixed while the end at `socket` moves: for a plug from A to B picked at
    // output A, the source becomes input B.
    const auto source = plug.has_value() ? (socket.output ? plug->to : plug->from) : socket;
    std::unique_ptr<CableDrag> drag (new CableDrag (host, source));
    drag->plug = plug;
    drag->cancelOnRelease = plug.has_value();
    return drag;
}

std::unique_ptr<CableDrag> CableDrag::movingSource (CableDragHost& host, const Endpoint& output, const Cable& cable)
{
    std::unique_ptr<CableDrag> drag (new CableDrag (host, output));
    drag->resourcing = cable;
    return drag;
}

void CableDrag::drag (float travelled)
{
    if (!live && travelled > host.liveDistance())
        goLive();
}

void CableDrag::goLive()
{
    // pressSourceAgain clears live, so this can run twice in one drag; the flag keeps it to one
    // undo step.
    if (!std::exchange (undoOpen, true))
        host.openUndoStep();
    if (plug.has_value())
        host.showStatus ("Drop on a compatible socket to move this plug, or on empty space to disconnect.");
    else if (resourcing.has_value())
    {
        host.selectModule (resourcing->from.module);
        from = resourcing->to;
        host.showStatus ("Drop on another output to change this cable's source. Escape cancels.");
    }
    else if (anchor.has_value() && !anchor->output)
    {
        // A drag out of an input lifts the input's latest cable off it.
        const auto& cables = host.patchNow().cables;
        // Searched from the back, so of several cables into the input the last in the list is
        // lifted; with none, the drag goes on as a new cable from the input.
        for (auto cable = cables.rbegin(); cable != cables.rend(); ++cable)
            if (cable->to == *anchor)
            {
                moving = *cable;
                from = cable->from;
                host.showStatus ("Drop on an output to add a source, on an input to move this wire, or on empty space "
                                 "to disconnect.");
                break;
            }
    }
    anchor.reset();
    live = true;
    // Starts the edge-scroll clock here, so that the first interval is measured from the moment
    // the cable shows.
    lastEdgeScroll = host.now();
}

bool CableDrag::release (juce::Point<float> position)
{
    // A plug or a re-sourced cable let go before it moved stays as it was.
    if ((cancelOnRelease || resourcing.has_value()) && !live)
        return true;
    cancelOnRelease = false;
    if (!live)
        return false; // a tap: the cable waits for its second socket

    if (const auto target = host.dropTargetAt (position))
        connectTo (*target);
    else if (moving.has_value() || (plug.has_value() && !host.isOverModule (position)))
    {
        host.disconnect (plug.has_value() ? *plug : *moving);
        host.showStatus ("Wire disconnected.");
    }
    else
        host.showStatus ("Connection cancelled.");
    return true;
}

bool CableDrag::connectTo (const Endpoint& target)
{
    return host.connect (from, target, reroutedBy (target));
}

void CableDrag::cancel()
{
    if (std::exchange (undoOpen, false))
        host.closeUndoStep();
}

void CableDrag::pressSourceAgain()
{
    cancelOnRelease = true;
    anchor = from;
    live = false;
}

bool CableDrag::holdEnd (const Endpoint& end)
{
    if (from == end)
        return false;
    from = end;
    return true;
}

std::optional<Cable> CableDrag::liftedCable() const
{
    if (plug.has_value())
        return plug;
    // After pressSourceAgain clears live, a lifted cable counts as back in its place until the
    // drag goes live again.
    if (live && moving.has_value())
        return moving;
    return resourcing;
}

std::optional<Cable> CableDrag::repluggedCable() const
{
    if (plug.has_value())
        return plug;
    if (resourcing.has_value() && live)
        return resourcing;
    if (moving.has_value() && from == moving->from)
        return moving;
    return std::nullopt;
}

bool CableDrag::showsCable() const noexcept
{
    return live || plug.has_value() || moving.has_value() || resourcing.has_value();
}

double CableDrag::edgeScrollInterval (double now) noexcept
{
    return now - std::exchange (lastEdgeScroll, now);
}

std::optional<Cable> CableDrag::reroutedBy (const Endpoint& target) const
{
    if (plug.has_value())
        return plug;
    // With A to B lifted, a drop on input C hands that cable over for re-routing, while a drop on
    // output D hands over none, so D's cable is an addition.
    return target.output ? resourcing : moving;
}
} // namespace tessivane
