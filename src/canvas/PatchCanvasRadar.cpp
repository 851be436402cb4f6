/*
 * Draws a reduced map of the patch in a floating panel and turns presses inside it into pans of
 * the canvas. One transform maps patch coordinates to the panel; paint rebuilds it each time,
 * except during navigation, when the one captured at the press is used for both drawing and
 * pointer positions. Presses on the border go to the base panel, which handles moving. Navigation
 * writes the new view to the document and then syncs the canvas from it, while updateRadar decides
 * place, size and visibility.
 */
#include "canvas/CanvasOverlays.h"

#include "canvas/geometry/HostPanels.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "velmor/GroupColours.h"

namespace tessivane
{
namespace
{
constexpr int radarWidth = 214;
constexpr int radarMaximumHeight = 152;

juce::Colour withAlphaByte (juce::uint32 argb, juce::uint8 alpha)
{
    // The mask drops the alpha that came with the colour: 0xffefb082 with alpha 0x66 gives
    // 0x66efb082.
    return juce::Colour ((argb & 0x00ffffffu) | ((juce::uint32)alpha << 24));
}

// A module's panel as drawn, in patch coordinates.
juce::Rectangle<float> displayedBox (const Module& module, const HostPluginFacts* plugins)
{
    const auto size = moduleDisplaySize (module, plugins);
    const auto scale = faceScale (module.kind);
    return {module.x, module.y, size.width * scale, size.height * scale};
}

// Inverts screen = patch * zoom + offset for the canvas edges. With offset 100, zoom 2 and a
// canvas 800 wide, the area starts at -50 and is 400 wide. The zoom must not be zero.
juce::Rectangle<float> shownPatchArea (const PatchCanvas& canvas)
{
    const auto v = canvas.view();
    return {-v.offset.x / v.zoom, -v.offset.y / v.zoom, (float)canvas.getWidth() / v.zoom,
            (float)canvas.getHeight() / v.zoom};
}
} // namespace

PatchCanvas::Radar::Radar (PatchCanvas& canvas)
    : ui::WorkspacePanel (border, 0xf5171a1f)
    , owner (canvas)
{
    setComponentID ("patchRadar");
    setTitle ("Patch radar");
    setTooltip ("Patch overview. Drag the border to move; click or drag inside to navigate.");
}

// Reaches four pixels beyond mapArea on each side, so outlines at the edge of the map are not cut
// off. It also decides whether a press navigates or goes to the border. The widths stop at zero
// when the panel is smaller than its margins.
juce::Rectangle<float> PatchCanvas::Radar::clipArea() const
{
    return {(float)border + 6.0f, (float)border + 6.0f, std::max ((float)getWidth() - 2.0f * border - 12.0f, 0.0f),
            std::max ((float)getHeight() - 2.0f * border - 12.0f, 0.0f)};
}

juce::Rectangle<float> PatchCanvas::Radar::mapArea() const
{
    return {(float)border + 10.0f, (float)border + 10.0f, std::max ((float)getWidth() - 2.0f * border - 20.0f, 0.0f),
            std::max ((float)getHeight() - 2.0f * border - 20.0f, 0.0f)};
}

// Fits the shown area, the groups and the modules into mapArea. Including the shown area keeps its
// frame on the map even when the canvas is panned far from the patch.
juce::AffineTransform PatchCanvas::Radar::mapTransform() const
{
    auto covered = shownPatchArea (owner);
    const auto add = [&covered] (juce::Rectangle<float> area)
    {
        // Written as a negated test so that a NaN size is rejected along with zero and negative
        // ones.
        if (!(area.getWidth() > 0.0f && area.getHeight() > 0.0f))
            return;
        covered = covered.getWidth() > 0.0f && covered.getHeight() > 0.0f ? covered.getUnion (area) : area;
    };
    for (const auto& group : owner.shownPatch().groups)
        add ({group.x, group.y, group.width, group.height});
    for (const auto& module : owner.shownPatch().modules)
        add (displayedBox (module, &owner.plugins()));
    const auto map = mapArea();
    // The smaller ratio keeps proportions: 1000 by 1000 units in a map of 200 by 100 pixels gives
    // 0.1. The lower bound of 1 prevents a division by zero.
    const auto scale = std::min (map.getWidth() / std::max (covered.getWidth(), 1.0f),
                                 map.getHeight() / std::max (covered.getHeight(), 1.0f));
    // The order matters: the centre of the covered area goes to the origin, is scaled there, and
    // then lands on the centre of the map.
    return juce::AffineTransform::translation (-covered.getCentre())
        .scaled (scale)
        .translated (map.getCentre());
}

void PatchCanvas::Radar::paint (juce::Graphics& g)
{
    ui::WorkspacePanel::paint (g);
    // Navigating moves the shown area, which is itself part of the fitted extent. A fresh
    // transform would therefore shift the map under the pointer during the drag.
    const auto transform = navigating ? frozenTransform : mapTransform();
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (clipArea().getSmallestIntegerContainer());
    const auto& patch = owner.shownPatch();

    for (const auto& group : patch.groups)
    {
        const auto box = juce::Rectangle<float> (group.x, group.y, group.width, group.height).transformedBy (transform);
        const auto colour = groupColourAt (group.colour).colour.getARGB();
        g.setColour (withAlphaByte (colour, 0x1f));
        g.fillRoundedRectangle (box, 2.0f);
        g.setColour (withAlphaByte (colour, 0x66));
        g.drawRoundedRectangle (box, 2.0f, 0.7f);
    }

    for (const auto& cable : patch.cables)
    {
        const auto* from = findModule (patch, cable.from.module);
        const auto* to = findModule (patch, cable.to.module);
        // A cable whose module is not found has no end point to draw and is left out.
        if (from == nullptr || to == nullptr)
            continue;
        const auto* definition = socketDefinition (*from, cable.from);
        // This grey remains when the socket has no definition.
        juce::uint32 colour = 0xffa2aab3;
        if (definition != nullptr)
            colour = definition->type == SignalType::audio     ? 0xffefb082
                     : definition->type == SignalType::control ? 0xffbca5eb
                                                               : 0xff8dd5bd;
        const auto at = [] (const Module& module, const Endpoint& end)
        {
            // Socket positions are relative to the unscaled face, so they are scaled before the
            // module position is added.
            return juce::Point<float> (module.x, module.y) +
                   socketPosition (module, end.port, end.output) * faceScale (module.kind);
        };
        g.setColour (withAlphaByte (colour, 0x66));
        g.drawLine ({at (*from, cable.from).transformedBy (transform), at (*to, cable.to).transformedBy (transform)},
                    0.7f);
    }

    for (const auto& module : patch.modules)
    {
        const auto box = displayedBox (module, &owner.plugins()).transformedBy (transform);
        const auto colour = module.bypassed ? juce::Colour (0xff6e7884) : juce::Colour (definitionOf (module).colour);
        g.setColour (juce::Colour (0xff1d232b).interpolatedWith (colour, 0.25f));
        g.fillRoundedRectangle (box, 1.5f);
        g.setColour (colour.withAlpha ((juce::uint8)0xd9));
        // The top strip is 3 pixels high on the map, or the whole box when the module comes out
        // flatter than that.
        g.fillRect (box.withHeight (std::min (box.getHeight(), 3.0f)));
        if (owner.selection().count (module.id) != 0)
        {
            g.setColour (juce::Colour (0xfff2ce7c));
            g.drawRoundedRectangle (box, 1.5f, 1.3f);
        }
        else
        {
            g.setColour (colour.withAlpha ((juce::uint8)0x99));
            g.drawRoundedRectangle (box, 1.5f, 0.7f);
        }
    }

    const auto shown = shownPatchArea (owner).transformedBy (transform);
    g.setColour (withAlphaByte (0xffece8df, 0x0f));
    g.fillRect (shown);
    g.setColour (withAlphaByte (0xffece8df, 0xcc));
    g.drawRect (shown, 1.2f);
}

void PatchCanvas::Radar::mouseDown (const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    if (!clipArea().contains (event.position))
    {
        ui::WorkspacePanel::mouseDown (event);
        return;
    }
    // Must be set before navigateTo, which converts pointer positions with it.
    frozenTransform = mapTransform();
    const auto patchPoint = event.position.transformedBy (frozenTransform.inverted());
    const auto shown = shownPatchArea (owner);
    // A press inside the frame keeps its distance from the centre, so the view does not jump. With
    // the centre at 500 and a press at 520 the offset is 20, and dragging to 620 puts the centre
    // at 600. A press outside the frame centres the view there.
    grabOffset = shown.contains (patchPoint) ? patchPoint - shown.getCentre() : juce::Point<float>();
    navigating = true;
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    navigateTo (event.position);
}

void PatchCanvas::Radar::mouseDrag (const juce::MouseEvent& event)
{
    if (isDragging())
    {
        const auto before = getPosition();
        ui::WorkspacePanel::mouseDrag (event);
        // Set only by a real change of position and kept from then on; a mere click on the border
        // leaves the automatic placement in force.
        movedByUser = movedByUser || getPosition() != before;
    }
    else if (navigating)
        navigateTo (event.position);
}

void PatchCanvas::Radar::mouseUp (const juce::MouseEvent& event)
{
    // Cleared before updateRadar runs, because a navigating radar counts as a reason to stay
    // visible.
    navigating = false;
    ui::WorkspacePanel::mouseUp (event);
    setMouseCursor (isInDragArea (event.position) ? juce::MouseCursor::DraggingHandCursor
                                                  : juce::MouseCursor::NormalCursor);
    owner.updateRadar();
}

void PatchCanvas::Radar::navigateTo (juce::Point<float> position)
{
    const auto map = mapArea();
    // The pointer may leave the panel during a drag; clamping limits the view centre to what the
    // map covers.
    const juce::Point<float> clamped (juce::jlimit (map.getX(), map.getRight(), position.x),
                                      juce::jlimit (map.getY(), map.getBottom(), position.y));
    const auto centre = clamped.transformedBy (frozenTransform.inverted()) - grabOffset;
    const auto zoom = owner.view().zoom;
    // Puts the chosen point in the middle of the canvas: width 800, zoom 2 and centre 100 give
    // offset 200, and 100 * 2 + 200 = 400.
    const auto offset = juce::Point<float> ((float)owner.getWidth() / 2.0f, (float)owner.getHeight() / 2.0f) - centre * zoom;
    owner.document.setViewTransform (true, offset, zoom);
    owner.syncCanvasState();
    owner.updateEmbeddedEditors();
    owner.repaint();
}

void PatchCanvas::updateRadar()
{
    if (radar == nullptr)
        return;
    const auto width = getWidth();
    const auto height = getHeight();
    const auto defaultWidth = std::min (width, radarWidth);
    auto top = 12;
    // When the space left of the radar is narrower than topInsetWidth, the default place moves
    // down below the top inset. A radar the user has moved is not shifted.
    if (!radar->movedByUser && width - defaultWidth < topInsetWidth)
        top = topInset + 12;
    const auto w = std::max (defaultWidth, 24);
    // With top at 12, a canvas 600 high gives 152 + 12 = 164, and one 100 high gives 88 + 12 =
    // 100.
    const auto h = std::min (std::max (height - top, 12), radarMaximumHeight) + 12;
    radar->movementBounds = {12, 12, std::max (width - 24, 0), std::max (height - 24, 0)};

    auto inner = radar->laidOut ? radar->getPosition() + juce::Point<int> (12, 12) : juce::Point<int> (12, 12);
    // Keeps the panel inside the canvas after a resize. For width 800 and w 214, inner.x ranges
    // from 12 to 598, so the left edge of the panel lies between 0 and 586.
    inner.x = std::max (12, std::min (inner.x, std::max (width - w + 12, 12)));
    inner.y = std::max (12, std::min (inner.y, std::max (height - h + 12, 12)));
    if (radar->movedByUser)
        radar->setBounds (inner.x - 12, inner.y - 12, w, h);
    else
        radar->setBounds (width - defaultWidth, top - 12, w, h);
    radar->laidOut = true;

    bool outOfView = false;
    const auto v = view();
    for (const auto& module : state.patch.modules)
    {
        const auto box = displayedBox (module, &pluginFacts) * v.zoom + v.offset;
        // The half pixel of tolerance keeps rounding at an exact edge from bringing up the radar.
        // One module that sticks out is enough.
        if (box.getX() < -0.5f || box.getY() < -0.5f || box.getRight() > (float)width + 0.5f ||
            box.getBottom() > (float)height + 0.5f)
        {
            outOfView = true;
            break;
        }
    }
    // A canvas that is too small hides the radar whatever else holds. Otherwise a running
    // navigation or move keeps it up, even when the last outlying module has just come into view.
    const auto visible = radarEnabled && width >= 65 && height - top >= 53 &&
                         (outOfView || now() < radarRevealUntil || radar->navigating || radar->isDragging());
    radar->setVisible (visible);
    if (visible)
    {
        // False raises the panel without taking the keyboard focus.
        radar->toFront (false);
        radar->repaint();
    }
}
} // namespace tessivane
