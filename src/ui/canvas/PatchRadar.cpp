/*
 * Draws a small map of the whole patch with a frame around the part the canvas shows, and moves
 * the view when the user clicks or drags inside it. mapTransform fits the patch and the visible
 * area into the panel, paint draws through it, and navigateTo uses its inverse to turn a pointer
 * position into a view offset. While navigating, both use a transform frozen at the press. The
 * border belongs to the base panel, which moves the radar, and place decides its bounds and
 * whether it is visible at all.
 */
#include "ui/canvas/PatchRadar.h"

#include "canvasgeometry/HostPanels.h"
#include "catalogue/DefinitionLookup.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/velmor/GroupColours.h"

namespace tessivane
{
namespace
{
constexpr int radarWidth = 214;
constexpr int radarMaximumHeight = 152;

juce::Colour withAlphaByte (juce::uint32 argb, juce::uint8 alpha)
{
    // Replaces the top byte and keeps the colour: 0xffefb082 with alpha 0x66 becomes 0x66efb082.
    return juce::Colour ((argb & 0x00ffffffu) | ((juce::uint32)alpha << 24));
}

// A module's panel as drawn, in patch coordinates.
juce::Rectangle<float> displayedBox (const Module& module, const HostPluginFacts* plugins)
{
    const auto size = moduleDisplaySize (module, plugins);
    const auto scale = faceScale (module.kind);
    return {module.x, module.y, size.width * scale, size.height * scale};
}
} // namespace

PatchRadar::PatchRadar (RadarCanvas& canvasToShow)
    : ui::WorkspacePanel (border, 0xf5171a1f)
    , canvas (canvasToShow)
{
    setComponentID ("patchRadar");
    setTitle ("Patch radar");
    setTooltip ("Patch overview. Drag the border to move; click or drag inside to navigate.");
}

juce::Rectangle<float> PatchRadar::shownPatchArea() const
{
    const auto v = canvas.radarView();
    const auto room = canvas.radarRoom();
    // Inverts screen = patch * zoom + offset. With offset -200, zoom 2 and a room 800 wide, the
    // area starts at patch x 100 and is 400 wide.
    return {-v.offset.x / v.zoom, -v.offset.y / v.zoom, (float)room.x / v.zoom, (float)room.y / v.zoom};
}

void PatchRadar::setEnabled (bool on, double now)
{
    // The reveal starts at the change from off to on; repeated calls with on do not prolong it,
    // and off ends it.
    if (on && !switchedOn)
        revealEnd = now + revealMs;
    else if (!on)
        revealEnd = 0.0;
    switchedOn = on;
}

bool PatchRadar::endRevealIfDue (double now) noexcept
{
    if (!(revealEnd > 0.0 && now >= revealEnd))
        return false;
    // Zero means that no reveal is pending, so one reveal is reported as due a single time.
    revealEnd = 0.0;
    return true;
}

juce::Rectangle<float> PatchRadar::clipArea() const
{
    return {(float)border + 6.0f, (float)border + 6.0f, std::max ((float)getWidth() - 2.0f * border - 12.0f, 0.0f),
            std::max ((float)getHeight() - 2.0f * border - 12.0f, 0.0f)};
}

juce::Rectangle<float> PatchRadar::mapArea() const
{
    // Lies 4 pixels inside the clip area on each side. Presses in that rim still navigate, but
    // navigateTo clamps them to the map.
    return {(float)border + 10.0f, (float)border + 10.0f, std::max ((float)getWidth() - 2.0f * border - 20.0f, 0.0f),
            std::max ((float)getHeight() - 2.0f * border - 20.0f, 0.0f)};
}

juce::AffineTransform PatchRadar::mapTransform() const
{
    // Starts from the visible area, so the view frame fits on the map even when the user has
    // scrolled away from every module.
    auto covered = shownPatchArea();
    const auto add = [&covered] (juce::Rectangle<float> area)
    {
        if (!(area.getWidth() > 0.0f && area.getHeight() > 0.0f))
            return;
        covered = covered.getWidth() > 0.0f && covered.getHeight() > 0.0f ? covered.getUnion (area) : area;
    };
    for (const auto& group : canvas.radarPatch().groups)
        add ({group.x, group.y, group.width, group.height});
    for (const auto& module : canvas.radarPatch().modules)
        add (displayedBox (module, canvas.radarPlugins()));
    const auto map = mapArea();
    // The smaller ratio makes both dimensions fit, and the lower limit of 1 prevents a division by
    // zero. A map 180 wide that covers 1800 patch units gets a scale of 0.1, if its height allows.
    const auto scale = std::min (map.getWidth() / std::max (covered.getWidth(), 1.0f),
                                 map.getHeight() / std::max (covered.getHeight(), 1.0f));
    // The order matters: the covered centre moves to the origin, is scaled there and then goes to
    // the map's centre, which leaves the patch centred.
    return juce::AffineTransform::translation (-covered.getCentre()).scaled (scale).translated (map.getCentre());
}

void PatchRadar::paint (juce::Graphics& g)
{
    ui::WorkspacePanel::paint (g);
    // The live transform depends on the view that navigation is changing, so using it during a
    // drag would shift the map under the pointer.
    const auto transform = navigating ? frozenTransform : mapTransform();
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (clipArea().getSmallestIntegerContainer());
    const auto& patch = canvas.radarPatch();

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
        // A cable with an end module that is not in the patch has no position to draw to.
        if (from == nullptr || to == nullptr)
            continue;
        const auto* definition = socketDefinition (*from, cable.from);
        // Grey remains when the source socket has no definition; otherwise the source's signal
        // type picks the colour.
        juce::uint32 colour = 0xffa2aab3;
        if (definition != nullptr)
            colour = definition->type == SignalType::audio     ? 0xffefb082
                     : definition->type == SignalType::control ? 0xffbca5eb
                                                               : 0xff8dd5bd;
        const auto at = [] (const Module& module, const Endpoint& end)
        {
            return juce::Point<float> (module.x, module.y) +
                   socketPosition (module, end.port, end.output) * faceScale (module.kind);
        };
        g.setColour (withAlphaByte (colour, 0x66));
        g.drawLine ({at (*from, cable.from).transformedBy (transform), at (*to, cable.to).transformedBy (transform)},
                    0.7f);
    }

    for (const auto& module : patch.modules)
    {
        const auto box = displayedBox (module, canvas.radarPlugins()).transformedBy (transform);
        const auto colour = module.bypassed ? juce::Colour (0xff6e7884) : juce::Colour (definitionOf (module).colour);
        g.setColour (juce::Colour (0xff1d232b).interpolatedWith (colour, 0.25f));
        g.fillRoundedRectangle (box, 1.5f);
        g.setColour (colour.withAlpha ((juce::uint8)0xd9));
        // A strip along the top edge, at most 3 pixels high and cut to the box when the module is
        // drawn smaller.
        g.fillRect (box.withHeight (std::min (box.getHeight(), 3.0f)));
        if (canvas.radarSelection().count (module.id) != 0)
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

    // Drawn last, so the frame lies over the modules and cables.
    const auto shown = shownPatchArea().transformedBy (transform);
    g.setColour (withAlphaByte (0xffece8df, 0x0f));
    g.fillRect (shown);
    g.setColour (withAlphaByte (0xffece8df, 0xcc));
    g.drawRect (shown, 1.2f);
}

void PatchRadar::mouseDown (const juce::MouseEvent& event)
{
    if (!event.mods.isLeftButtonDown())
        return;
    // Presses outside the map region go to the base panel, which handles moving the radar by its
    // border.
    if (!clipArea().contains (event.position))
    {
        ui::WorkspacePanel::mouseDown (event);
        return;
    }
    // Frozen before navigateTo runs, because that call needs its inverse and changes the view it
    // was derived from.
    frozenTransform = mapTransform();
    const auto patchPoint = event.position.transformedBy (frozenTransform.inverted());
    const auto shown = shownPatchArea();
    // Grabbing inside the frame keeps the distance to its centre, so it does not jump. A press
    // outside uses no offset and centres the view on that point.
    grabOffset = shown.contains (patchPoint) ? patchPoint - shown.getCentre() : juce::Point<float>();
    navigating = true;
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    navigateTo (event.position);
}

void PatchRadar::mouseDrag (const juce::MouseEvent& event)
{
    if (isDragging())
    {
        const auto before = getPosition();
        ui::WorkspacePanel::mouseDrag (event);
        // Stays set once the position has really changed; place then keeps the user's position
        // instead of its own.
        movedByUser = movedByUser || getPosition() != before;
    }
    else if (navigating)
        navigateTo (event.position);
}

void PatchRadar::mouseUp (const juce::MouseEvent& event)
{
    // Cleared before the canvas is told of the release, since place keeps the radar visible while
    // this is set.
    navigating = false;
    ui::WorkspacePanel::mouseUp (event);
    setMouseCursor (isInDragArea (event.position) ? juce::MouseCursor::DraggingHandCursor
                                                  : juce::MouseCursor::NormalCursor);
    canvas.radarReleased();
}

void PatchRadar::navigateTo (juce::Point<float> position)
{
    const auto map = mapArea();
    // A drag beyond the map stops at its edge, which bounds how far one drag can carry the view.
    const juce::Point<float> clamped (juce::jlimit (map.getX(), map.getRight(), position.x),
                                      juce::jlimit (map.getY(), map.getBottom(), position.y));
    const auto centre = clamped.transformedBy (frozenTransform.inverted()) - grabOffset;
    const auto zoom = canvas.radarView().zoom;
    const auto room = canvas.radarRoom();
    // Puts the wanted patch point in the middle of the room. For a room of 800 by 600, zoom 2 and
    // centre (300, 200), the offset is (-200, -100).
    const auto offset = juce::Point<float> ((float)room.x / 2.0f, (float)room.y / 2.0f) - centre * zoom;
    canvas.moveViewTo (offset, zoom);
}

// Sets the radar's bounds and visibility from the canvas's room, a band along the top and the
// modules' positions.
void PatchRadar::place (int bandHeight, int bandWidth, double now)
{
    const auto room = canvas.radarRoom();
    const auto width = room.x;
    const auto height = room.y;
    const auto defaultWidth = std::min (width, radarWidth);
    auto top = 12;
    // The radar sits at the right edge. In a room 1000 wide it starts at 786, so a band 800 wide
    // would reach it and pushes it below the band.
    if (!movedByUser && width - defaultWidth < bandWidth)
        top = bandHeight + 12;
    const auto w = std::max (defaultWidth, 24);
    // With a height of 600 and top at 12 this gives 152 + 12 = 164; a very low canvas still gets
    // 24.
    const auto h = std::min (std::max (height - top, 12), radarMaximumHeight) + 12;
    movementBounds = {12, 12, std::max (width - 24, 0), std::max (height - 24, 0)};

    auto inner = laidOut ? getPosition() + juce::Point<int> (12, 12) : juce::Point<int> (12, 12);
    // The inner point lies 12 pixels in from the panel's corner, so these limits keep the outer x
    // between 0 and width - w. The inner maximum keeps the upper limit from falling below 12 on a
    // narrow canvas.
    inner.x = std::max (12, std::min (inner.x, std::max (width - w + 12, 12)));
    inner.y = std::max (12, std::min (inner.y, std::max (height - h + 12, 12)));
    if (movedByUser)
        setBounds (inner.x - 12, inner.y - 12, w, h);
    else
        setBounds (width - defaultWidth, top - 12, w, h);
    laidOut = true;

    bool outOfView = false;
    const auto v = canvas.radarView();
    for (const auto& module : canvas.radarPatch().modules)
    {
        const auto box = displayedBox (module, canvas.radarPlugins()) * v.zoom + v.offset;
        // Half a pixel of tolerance keeps rounding at an exact fit from counting as out of view.
        // One such module is enough, so the loop stops there.
        if (box.getX() < -0.5f || box.getY() < -0.5f || box.getRight() > (float)width + 0.5f ||
            box.getBottom() > (float)height + 0.5f)
        {
            outOfView = true;
            break;
        }
    }
    // Besides being switched on and having room, the radar needs a reason to show: a module out of
    // view, a reveal still running, or a drag that must not lose its panel.
    const auto visible =
        switchedOn && width >= 65 && height - top >= 53 && (outOfView || now < revealEnd || navigating || isDragging());
    setVisible (visible);
    if (visible)
    {
        // False raises the panel without taking keyboard focus.
        toFront (false);
        repaint();
    }
}
} // namespace tessivane
