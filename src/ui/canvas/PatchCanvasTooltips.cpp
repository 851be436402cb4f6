/*
 * Decides which hint the canvas shows under the pointer, where its box stands and how it is
 * painted. The tooltip window asks the canvas for a tip, and the canvas, besides returning the
 * text, stores the rectangle of the hovered button, handle or socket in the shared
 * parts->tooltipAnchor. The box is then placed from that rectangle, so the text must be asked for
 * before the bounds are computed. A tip is one string whose first newline splits a bold title from
 * an optional detail line, and measuring and drawing both rely on that split.
 */
#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/HitTesting.h"
#include "canvasgeometry/PanelGeometry.h"
#include "canvasgeometry/SocketGeometry.h"
#include "catalogue/KindTraits.h"
#include "catalogue/SocketLabels.h"
#include "faces/FaceControls.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

namespace tessivane
{
namespace
{
constexpr float socketHintRadius = 12.0f;

juce::Font tooltipTitleFont()
{
    return juce::Font (13.0f, juce::Font::bold);
}

juce::Font tooltipDetailFont()
{
    return juce::Font (11.5f, juce::Font::plain);
}

// Holds a start inside [start, start + extent - size], the start winning when the box is larger.
int heldInside (int value, int start, int extent, int size)
{
    if (value < start)
        return start;
    // With start 0, extent 100 and size 30, a value of 95 becomes 70. With size 130 the room is
    // negative, max turns it into 0 and the result is start.
    return std::min (value, start + std::max (extent - size, 0));
}

class SocketTooltipLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    explicit SocketTooltipLookAndFeel (const juce::Rectangle<int>& anchorArea)
        : anchor (anchorArea)
    {
    }

    juce::Rectangle<int> getTooltipBounds (const juce::String& tip, juce::Point<int>,
                                           juce::Rectangle<int> parent) override
    {
        return socketTooltipBounds (tip, anchor, parent);
    }

    void drawTooltip (juce::Graphics& g, const juce::String& tip, int width, int height) override
    {
        drawSocketTooltip (g, tip, width, height);
    }

private:
    // A reference, so each placement sees the anchor as tooltipAt last wrote it. The rectangle it
    // refers to has to outlive this object.
    const juce::Rectangle<int>& anchor;
};
} // namespace

//==============================================================================
// The box

juce::Rectangle<int> socketTooltipBounds (const juce::String& tip, juce::Rectangle<int> anchor,
                                          juce::Rectangle<int> parent)
{
    const auto title = tip.upToFirstOccurrenceOf ("\n", false, false);
    const auto detail = tip.fromFirstOccurrenceOf ("\n", false, false);
    // The 26 pixels are the 13 pixel text inset on both sides, which drawSocketTooltip takes off
    // again; the numbers have to change together.
    const auto width = std::max ((int)std::ceil (tooltipTitleFont().getStringWidthFloat (title)),
                                 (int)std::ceil (tooltipDetailFont().getStringWidthFloat (detail))) +
                       26;
    // Less 14 pixels of vertical padding, 44 leaves 30 for a 16 pixel title and 14 of detail,
    // while 30 leaves room for the title alone.
    const auto height = detail.isNotEmpty() ? 44 : 30;
    auto x = anchor.getX() + anchor.getWidth() / 2 - width / 2;
    // Prefers 7 pixels above the anchor. With the anchor's top at 40 and a 44 pixel box, y is -11,
    // so in a parent that starts at 0 the box moves below the anchor.
    auto y = anchor.getY() - height - 7;
    if (y < parent.getY())
        y = anchor.getBottom() + 7;
    x = heldInside (x, parent.getX(), parent.getWidth(), width);
    y = heldInside (y, parent.getY(), parent.getHeight(), height);
    // A box larger than the parent already starts at the parent's edge, and cutting its size here
    // keeps it from reaching past the far one.
    return {x, y, std::min (width, parent.getWidth()), std::min (height, parent.getHeight())};
}

void drawSocketTooltip (juce::Graphics& g, const juce::String& tip, int width, int height)
{
    // The bounds may have been cut to a small parent, so every size derived from width and height
    // is held at zero or more.
    const juce::Rectangle<float> box (3.0f, 2.0f, std::max (0.0f, (float)width - 6.0f),
                                      std::max (0.0f, (float)height - 4.0f));
    g.setColour (juce::Colour (0xff1d232b));
    g.fillRoundedRectangle (box, 6.0f);
    g.setColour (juce::Colour (0xff4b555f));
    g.drawRoundedRectangle (3.5f, 2.5f, std::max (0.0f, box.getWidth() - 1.0f), std::max (0.0f, box.getHeight() - 1.0f),
                            6.0f, 1.0f);

    const auto textWidth = std::max (width - 26, 0);
    const auto textHeight = std::max (height - 14, 0);
    const auto titleHeight = std::min (textHeight, 16);
    const auto detail = tip.fromFirstOccurrenceOf ("\n", false, false);
    g.setColour (juce::Colour (0xffece8df));
    g.setFont (tooltipTitleFont());
    g.drawText (tip.upToFirstOccurrenceOf ("\n", false, false), 13, 7, textWidth, titleHeight,
                juce::Justification::centredLeft, true);
    if (detail.isNotEmpty())
    {
        g.setColour (juce::Colour (0xffa2aab3));
        g.setFont (tooltipDetailFont());
        g.drawText (detail, 13, 7 + titleHeight, textWidth, textHeight - titleHeight, juce::Justification::centredLeft,
                    true);
    }
}

// The canvas's parts must exist before this runs, because the look and feel binds a reference to
// their anchor. The hint waits 700 milliseconds.
PatchCanvas::SocketTooltip::SocketTooltip (PatchCanvas& canvas)
    : juce::TooltipWindow (&canvas, 700)
    , look (std::make_unique<SocketTooltipLookAndFeel> (canvas.parts->tooltipAnchor))
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
    setLookAndFeel (look.get());
}

PatchCanvas::SocketTooltip::~SocketTooltip()
{
    // Detaches look before it is destroyed as a member, while the base component still exists.
    setLookAndFeel (nullptr);
}

juce::String PatchCanvas::SocketTooltip::getTipFor (juce::Component& component)
{
    auto* canvas = getParentComponent();
    if (&component != canvas)
        return {};
    const auto tip = juce::TooltipWindow::getTipFor (component);
    // The call above has just refreshed the anchor. An item with the same text as the last one
    // still needs the box moved, so a visible box follows the anchor without waiting for the text
    // to change.
    if (isVisible() && tip.isNotEmpty())
        setBounds (socketTooltipBounds (tip, static_cast<PatchCanvas*> (canvas)->parts->tooltipAnchor,
                                        canvas->getLocalBounds()));
    return tip;
}

//==============================================================================
// What the hint says

juce::String PatchCanvas::getTooltip()
{
    return tooltipAt (getMouseXYRelative());
}

juce::String PatchCanvas::tooltipAt (juce::Point<int> mouse)
{
    if (cableDragActive() || parts->drop.active() || parts->userSettings.pointerTool != handTool ||
        parts->temporarySelectionTool)
        return {};

    const auto position = mouse.toFloat();
    // Maps a rectangle in face coordinates to the canvas component's pixels, rounding outwards.
    // With zoom 1.5 and offset 20, a canvas x of 100 lands at 170.
    const auto anchorOf = [this] (const Module& module, juce::Rectangle<float> area)
    {
        const auto onCanvas = moduleRectToCanvas (module.kind, {module.x, module.y}, area);
        return (onCanvas * state.zoom + view().offset).getSmallestIntegerContainer();
    };
    const auto hint = [this] (juce::Rectangle<int> anchor, juce::String text)
    {
        parts->tooltipAnchor = anchor;
        return text;
    };

    // Panel buttons and the handle are tried before sockets, and the first match wins. A point
    // that hits none of them falls through to the socket search.
    if (const auto* module = findModule (state.patch, moduleIdAt (position)))
    {
        const auto q = facePoint (*module, position);
        if (const auto step = textSizeButtonAt (*module, q); step != 0)
            return hint (anchorOf (*module, textSizeButtonBounds (*module, step > 0)),
                         step > 0 ? "Increase text size" : "Decrease text size");
        if (const auto randomise = randomiseButtonBounds (module->kind); !module->minimized && randomise.contains (q))
            return hint (anchorOf (*module, randomise), controlFaceOf (module->kind).panel.diceHint);
        if (definitionOf (*module).menu.graphOnly)
        {
            const auto box = juce::Rectangle<float> (24.0f, 23.0f)
                                 .withPosition (viewToggleButtonPosition (*module, &parts->pluginFacts));
            if (box.contains (q))
                return hint (anchorOf (*module, box),
                             module->minimized || module->visualizerGraphOnly ? "Show Full View" : "Show Graph Only");
        }
        const auto kind = module->kind;
        if (!module->minimized && (kindTraits (kind).cornerResized || expansionCount (*module) > 0))
        {
            const auto handle = juce::Rectangle<float> (20.0f, 20.0f)
                                    .withPosition (resizeHandlePosition (*module, &parts->pluginFacts));
            if (handle.contains (q))
            {
                // The order of the cases matters: a kind that counts pads says so even when its
                // corner resizes, and the inputs text is left for whatever matches no case.
                const auto unit = definitionOf (*module).menu.countUnit;
                juce::String text = "Drag to add or remove inputs";
                if (unit == CountUnit::pads)
                    text = "Drag to add or remove pads";
                else if (kindTraits (kind).cornerResized)
                    text = "Drag to resize " + definitionOf (*module).name;
                else if (unit == CountUnit::buttons)
                    text = "Drag to add or remove buttons";
                return hint (anchorOf (*module, handle), text);
            }
        }
    }

    const auto socket = socketAt (state.patch, std::nullopt, view(), position, socketHintRadius, &parts->pluginFacts);
    if (!socket.has_value())
        return {};
    const auto* module = findModule (state.patch, socket->module);
    if (module == nullptr)
        return {};
    // Some faces' sockets, or their inputs, show no hint.
    if (const auto hints = controlFaceOf (module->kind).panel.socketHints;
        hints == PanelFace::SocketHints::none || (hints == PanelFace::SocketHints::outputsOnly && !socket->output))
        return {};
    const auto centre = socketPosition (*module, socket->port, socket->output);
    // Joining the square with the label keeps the box clear of both. A centre at y 50 with a label
    // from 65 to 75 gives an anchor from 39 to 75.
    const auto area = juce::Rectangle<float> (22.0f, 22.0f)
                          .withCentre (centre)
                          .getUnion (socketLabelBounds (*module, socket->port, socket->output));
    return hint (anchorOf (*module, area), describeSocketText (*socket));
}

juce::String PatchCanvas::describeSocketText (Endpoint socket) const
{
    const auto* module = findModule (state.patch, socket.module);
    if (module == nullptr)
        return {};
    const auto* definition = socketDefinition (*module, socket);
    if (definition == nullptr)
        return {};
    const auto& moduleDefinition = definitionOf (*module);
    const auto style = static_cast<PatchLabelStyle> (parts->userSettings.patchLabelStyle);
    // Any style other than descriptive is paired with descriptive. Differing labels A and B give
    // "A (B)", equal ones just "A".
    const auto otherStyle =
        style == PatchLabelStyle::descriptive ? PatchLabelStyle::hardware : PatchLabelStyle::descriptive;
    const auto label = getSocketShortLabel (moduleDefinition, *definition, style);
    const auto other = getSocketShortLabel (moduleDefinition, *definition, otherStyle);
    auto line = label;
    if (other != label)
        line << " (" << other << ")";

    if (const auto snapshotOf = controlFaceOf (module->kind).panel.snapshotOfInput;
        snapshotOf != nullptr && !socket.output)
    {
        const auto slot = snapshotOf (socket.port);
        // An empty slot adds nothing to the title. Slots count from zero, so an unnamed slot 2
        // reads "Snapshot 3".
        if (slot >= 0 && slot < (int)state.snapshots.size() && state.snapshots[(size_t)slot] != nullptr)
        {
            const auto& name = state.snapshotNames[(size_t)slot];
            line << " - " << (name.isNotEmpty() ? name : "Snapshot " + juce::String (slot + 1));
        }
    }

    // Control remains for types that no test below matches. The note test comes first, so it wins
    // over the signal type.
    juce::String kindWord = "Control";
    if (definition->noteSource)
        kindWord = "Note";
    else if (definition->type == SignalType::audio)
        kindWord = "Audio";
    else if (definition->type == SignalType::event)
        kindWord = "Gate / trigger";
    return line + "\n" + kindWord + (socket.output ? " output" : " input");
}

// The face scale applies to the socket's place on the panel, not to the module's position. With
// offset 10, module x 100, socket x 20, face scale 0.5 and zoom 2, x is 10 + (100 + 10) * 2 = 230.
// An unknown module gives the bare view offset.
juce::Point<float> PatchCanvas::socketScreenPosition (Endpoint socket) const
{
    const auto* module = findModule (state.patch, socket.module);
    if (module == nullptr)
        return view().offset;
    return view().offset + (juce::Point<float> (module->x, module->y) +
                            socketPosition (*module, socket.port, socket.output) * faceScale (module->kind)) *
                               state.zoom;
}
} // namespace tessivane
