/*
 * Paints a panel's sockets and the captions and rules around them, and works out where the socket
 * labels' text lies so that cables can be kept off it. paintSocketSections picks one section
 * layout per module, and paintSocketRow draws the jacks and labels of one direction. The same
 * label text, font height and text box serve both the drawing and the measuring, so a change to
 * one of them moves the gap in the cables along with the text. Painting works in module
 * coordinates; only excludeSocketLabels goes on to canvas coordinates and then to those of the
 * graphics context.
 */
#include "ui/canvasrender/SocketPainter.h"

#include "canvasgeometry/HitTesting.h"
#include "canvasgeometry/SocketGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindTraits.h"
#include "catalogue/ModuleSize.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/facekit/Readouts.h"
#include "ui/facekit/SignalColours.h"
#include "ui/faces/FaceRows.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/Palette.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
constexpr float labelFontHeight = 14.7f;
constexpr float captionFontHeight = 13.3f;
const juce::Colour& lightText = ui::colours::text;
const juce::Colour& mutedText = ui::colours::textSecondary;

juce::Font plainFont (juce::LookAndFeel* lookAndFeel, float height)
{
    return ui::makeFont (panelLookAndFeel (lookAndFeel), juce::Font::plain, height);
}

juce::Font plainFont (const CanvasPaintState& state, float height)
{
    return plainFont (state.lookAndFeel, height);
}

// A caption fitted into the smallest whole-pixel box of the caption height centred on its band.
void drawCaption (juce::Graphics& g, const CanvasPaintState& state, const juce::String& text, Rect band,
                  juce::Colour colour)
{
    // The box keeps the band's centre, not its top. A band at y 100 with height 12 gives 99.35 to
    // 112.65, widened to 99 to 113.
    const auto box = band.withSizeKeepingCentre (band.getWidth(), captionFontHeight).getSmallestIntegerContainer();
    if (!g.clipRegionIntersects (box))
        return; // laying the text out costs more than the test
    g.setColour (colour);
    g.setFont (ui::makeFont (panelLookAndFeel (state.lookAndFeel), juce::Font::bold, captionFontHeight));
    g.drawFittedText (text, box, juce::Justification::centred, 1, 0.75f);
}

// The height the socket band of a general kind hangs from.
float sectionHeight (const Module& module, BoxSize panel)
{
    const auto kind = module.kind;
    // Kinds whose size varies per instance use the panel size passed in; for the others it is
    // ignored and the kind's own table height counts.
    if (kindTraits (kind).instanceSized)
        return panel.height;
    return module.minimized ? (float)minimizedHeight (kind) : (float)moduleSize (kind).second;
}

// Chooses the longest wording that fits: the short label if it is no longer than the name or fits
// when squeezed, then a shortened form, then the plain name.
juce::String socketLabelText (const Module& module, const ModuleDefinition& definition, const SocketDefinition& socket,
                              int index, Rect box, juce::LookAndFeel* lookAndFeel, PatchLabelStyle labelStyle)
{
    const auto& panel = facePanelOf (module.kind);
    // Sockets 0 to 3 read 1 to 4, socket 4 reads SELECT, and from there the index itself is the
    // number, so socket 5 reads 5 and the count goes on without a gap.
    if (panel.form == FacePanel::Form::snapshotList)
        return index == 4 ? juce::String ("SELECT") : juce::String (index < 4 ? index + 1 : index);

    const auto shortLabel = getSocketShortLabel (definition, socket, labelStyle);
    const auto renamedToFrequency = panel.frequencyInput != nullptr && socket.name == panel.frequencyInput;
    const auto name = renamedToFrequency ? juce::String ("FREQ") : socket.name;
    if (shortLabel.length() <= name.length())
        return shortLabel;
    // 0.75 is the same limit to which drawFittedText may squeeze the label when it is drawn, so a
    // label 100 wide is accepted for a box of 75. The two numbers have to change together.
    if (0.75f * plainFont (lookAndFeel, labelFontHeight).getStringWidthFloat (shortLabel) <= box.getWidth())
        return shortLabel;
    // "LEVEL 3" becomes "LVL 3". The shortened forms are not measured again.
    if (shortLabel.startsWith ("LEVEL "))
        return "LVL " + shortLabel.substring (6);
    if (shortLabel == "CONTROL")
        return "CTRL";
    return name;
}

juce::String socketLabelText (const SocketRowContext& context, const SocketDefinition& socket, int index, Rect box)
{
    return socketLabelText (context.module, context.definition, socket, index, box, context.state.lookAndFeel,
                            context.state.labelStyle);
}

// The box a label's text is fitted into: the label box, at least one font height tall.
Rect labelTextBox (Rect label)
{
    // A box lower than the font grows evenly up and down: 10 high at y 20 becomes 14.7 high at
    // 17.65. A taller box is kept as it is.
    const auto height = std::max (labelFontHeight, label.getHeight());
    return {label.getX(), label.getY() + (label.getHeight() - height) / 2.0f, label.getWidth(), height};
}

bool isHoveredSocket (const HoveredSocket& hovered, const Module& module, int index, bool output)
{
    // Inputs and outputs both count from 0, so the direction is needed to tell input 2 from output
    // 2.
    return hovered.active && hovered.module == module.id && hovered.index == index && hovered.output == output;
}

void paintGeneralSections (const SocketRowContext& context, BoxSize panel)
{
    auto& g = context.g;
    const auto& module = context.module;
    const auto kind = module.kind;
    const auto height = sectionHeight (module, panel);
    const auto rgb = juce::Colour (context.instrumentFace ? 0xff303632u : 0xffe0dce3u);
    const auto lineColour = rgb.withAlpha ((juce::uint8) (context.instrumentFace ? 64 : 56));
    const auto captionColour = rgb.withAlpha ((juce::uint8)178);

    const auto& facePanel = facePanelOf (kind);
    // Test-equipment faces get the shorter rule with a 32 unit inset, unless their face asks for
    // the ordinary one, and then only while the module is open.
    const auto ordinaryRule =
        !isTestEquipmentKind (kind) || (facePanel.ordinarySocketRuleWhenOpen && !module.minimized);
    const auto inset = ordinaryRule ? 16.0f : 32.0f;
    // Dropping the fraction puts the rule on a whole unit even when the panel height is
    // fractional.
    const auto separator = std::trunc (height - facePanel.socketRuleRise);
    g.setColour (lineColour);
    g.drawLine (inset, separator, panel.width - inset, separator, 1.0f);

    // Only kinds sized per instance hand over their panel; the rest pass an empty size.
    const auto rows = socketRowAreas (kind, module.minimized, moduleInputCount (module), module.submixes,
                                      module.buttons, kindTraits (kind).instanceSized ? panel : BoxSize{});
    const auto present = [] (Rect area) { return area.getWidth() > 0.0f && area.getHeight() > 0.0f; };
    if (present (rows.inputs) && present (rows.outputs))
    {
        // The divider stands halfway between the bands: inputs ending at 200 and outputs starting
        // at 240 put it at 220. It still uses the rule's colour, so it has to come before the
        // captions, which set their own.
        const auto x = (rows.inputs.getRight() + rows.outputs.getX()) / 2.0f;
        g.drawLine (x, height - 74.0f, x, height - 16.0f, 1.0f);
    }
    if (present (rows.inputs))
        drawCaption (g, context.state, "INPUTS", rows.inputs.withHeight (12.0f), captionColour);
    if (present (rows.outputs))
        drawCaption (g, context.state, "OUTPUTS", rows.outputs.withHeight (12.0f), captionColour);
}

void paintPadSections (const SocketRowContext& context, BoxSize panel)
{
    const auto& module = context.module;
    const auto height = sectionHeight (module, panel);
    const auto outputs =
        socketRowAreas (module.kind, module.minimized, moduleInputCount (module), module.submixes, module.buttons, {})
            .outputs;
    // The rules and captions all take their x and width from the output band, so without one
    // nothing is drawn.
    if (!(outputs.getWidth() > 0.0f))
        return;
    auto& g = context.g;
    g.setColour (mutedText.withAlpha ((juce::uint8)64));
    // One rule above the note outputs and one above the trigger outputs, rounded to whole units.
    // Their captions start 4 units lower, at height - 146 and height - 74.
    for (const auto y : {std::round (height - 150.0f), std::round (height - 78.0f)})
        g.fillRect (outputs.getX(), y, outputs.getWidth(), 1.0f);
    const auto caption = mutedText.withAlpha ((juce::uint8)0xe6);
    drawCaption (g, context.state, "MIX OUT", outputs.withHeight (12.0f), caption);
    drawCaption (g, context.state, "NOTE OUTPUTS",
                 {outputs.getX(), height - 146.0f, outputs.getWidth(), captionFontHeight}, caption);
    drawCaption (g, context.state, "TRIGGER OUTPUTS",
                 {outputs.getX(), height - 74.0f, outputs.getWidth(), captionFontHeight}, caption);
}

void paintHostSections (const SocketRowContext& context, BoxSize panel)
{
    auto& g = context.g;
    const auto& module = context.module;
    // The readout reaches from 109 to 79 units above the bottom and so ends one unit above the
    // rule drawn at 78.
    const Rect readout{16.0f, panel.height - 109.0f, panel.width - 32.0f, 30.0f};
    // The readout has its own test because a repaint may reach the sockets without touching it;
    // without preview data it is left out.
    if (context.state.preview != nullptr &&
        areaNeedsPainting (context.dirtyArea, g, readout.getSmallestIntegerContainer()))
    {
        // Without a patch the compensation counts as switched on.
        const auto compensation = context.state.patch == nullptr || context.state.patch->hostLatencyCompensation;
        paintLatencyReadout (g, module, *context.state.preview, compensation, context.state.plugins);
    }
    g.setColour (lightText.withAlpha ((juce::uint8)56));
    g.drawLine (16.0f, panel.height - 78.0f, panel.width - 16.0f, panel.height - 78.0f, 1.0f);

    const auto sidechain = hostPanelFacts (module, context.state.plugins).hasSidechain;
    // A sidechain changes how the width is shared among the captions, so the bands are worked out
    // for each paint. The rule above is drawn even when there is no output band.
    const auto bands = hostCaptionBands (panel, sidechain);
    if (!(bands.outputs.getWidth() > 0.0f))
        return;
    const auto descriptive = context.state.labelStyle == PatchLabelStyle::descriptive;
    drawCaption (g, context.state, "INPUTS", bands.inputs, mutedText);
    drawCaption (g, context.state, "OUTPUTS", bands.outputs, mutedText);
    drawCaption (g, context.state, descriptive ? "PARAMETER MODULATION" : "PARAMETERS CV", bands.parameters, mutedText);
}

void paintSnapshotSwitchSections (const SocketRowContext& context)
{
    auto& g = context.g;
    const auto& module = context.module;
    const auto height = snapshotSwitchSectionHeight (module);
    g.setColour (juce::Colour (0xffe0dce3).withAlpha ((juce::uint8)56));
    g.fillRect (16.0f, height - 78.0f, 400.0f, 1.0f);
    // The caption appears only when at least one bit of the slot mask is set. The 0.65 is half of
    // 13.3 - 12, so the caption box is centred just as it would be on a 12 unit band starting at
    // height - 74.
    if (module.snapshotSlotMask != 0)
        drawCaption (g, context.state, "TRIGGERS",
                     {16.0f, module.minimized ? 47.35f : height - 74.0f - 0.65f, 332.0f, captionFontHeight},
                     juce::Colour (0xffe0dce3).withAlpha ((juce::uint8)178));
}
} // namespace

// The jack is built from discs painted from the outside in. Each smaller one covers the middle of
// the last and leaves a ring of it showing, so the order cannot be changed.
void paintSocketJack (juce::Graphics& g, juce::Colour colour, JackLook look, juce::Point<float> centre)
{
    const auto [ring, lit] = look;
    // The top-left corner of the 22 unit body; the offsets below are measured from it.
    const auto e = centre - juce::Point<float> (11.0f, 11.0f);

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x61));
    // The shadow is one unit wider than the body all round, with its centre 1.2 units below the
    // jack's.
    g.fillEllipse (e.x - 1.0f, e.y + 0.2f, 24.0f, 24.0f);
    g.setColour (juce::Colour (0xff101216));
    g.fillEllipse (e.x - 0.5f, e.y - 0.5f, 23.0f, 23.0f);

    // Each channel is cut to 80 percent, so 200 becomes 160, and the alpha is kept, so the
    // half-transparent colour of a bypassed module stays half transparent here.
    const auto darker =
        juce::Colour ((juce::uint8) (int)(colour.getRed() * 0.8f), (juce::uint8) (int)(colour.getGreen() * 0.8f),
                      (juce::uint8) (int)(colour.getBlue() * 0.8f), colour.getAlpha());
    g.setGradientFill (
        juce::ColourGradient (lightenedChannels (colour, 0.8f), centre.x, e.y, darker, centre.x, e.y + 22.0f, false));
    g.fillEllipse (e.x, e.y, 22.0f, 22.0f);

    // withAlpha replaces the alpha rather than multiplying it, so this rim is equally strong on
    // bypassed and active modules.
    g.setColour (lightenedChannels (colour, 0.6666667f).withAlpha ((juce::uint8)0xcc));
    g.drawEllipse (e.x + 0.65f, e.y + 0.65f, 20.7f, 20.7f, 0.75f);
    g.setColour (juce::Colour (0xff20242b));
    g.fillEllipse (e.x + 2.4f, e.y + 2.4f, 17.2f, 17.2f);

    g.setColour (lit ? lightenedChannels (colour, 0.7407407f) : juce::Colour (0xffd9dcd5));
    g.drawEllipse (e.x + 3.3f, e.y + 3.3f, 15.4f, 15.4f, 1.1f);
    g.setColour (juce::Colour (0xff090c10));
    g.fillEllipse (e.x + 4.1f, e.y + 4.1f, 13.8f, 13.8f);
    if (lit)
    {
        g.setColour (colour.withAlpha ((juce::uint8)0x59));
        g.fillEllipse (centre.x - 1.5f, centre.y - 1.5f, 3.0f, 3.0f);
    }
    // Drawn last and outside the body, at a radius of 12.5 around the centre, so no disc covers
    // it.
    if (ring)
    {
        g.setColour (lightText.withAlpha ((juce::uint8)0xe6));
        g.drawEllipse (e.x - 1.5f, e.y - 1.5f, 25.0f, 25.0f, 1.0f);
    }
}

// Call it once for the inputs and once for the outputs. The index is the socket's place in the
// definition's list, and hidden sockets are skipped without renumbering the rest.
void paintSocketRow (const SocketRowContext& context, const std::vector<SocketDefinition>& sockets, bool output)
{
    auto& g = context.g;
    const auto& module = context.module;
    const auto* plugins = context.state.plugins;
    for (int index = 0; index < (int)sockets.size(); ++index)
    {
        if (!isSocketShown (module, index, output, plugins))
            continue;
        const auto centre = displayedSocketPosition (module, index, output, plugins);
        const auto label = socketLabelBounds (module, index, output, plugins);
        // 14 units each way take in all of the jack: the hover ring reaches 13 from the centre and
        // the shadow 13.2 downwards. A larger jack needs a larger box, or partial repaints would
        // leave old pixels behind.
        auto paintBox = Rect (centre.x - 14.0f, centre.y - 14.0f, 28.0f, 28.0f);
        // An empty label box is left out, as it says nothing about where to paint.
        if (label.getWidth() > 0.0f && label.getHeight() > 0.0f)
            paintBox = paintBox.getUnion (label.expanded (1.0f));
        const auto area = paintBox.getSmallestIntegerContainer();
        // Both tests come before the label text is chosen, since that may measure a string.
        if ((context.dirtyArea != nullptr && !context.dirtyArea->intersects (area)) || !g.clipRegionIntersects (area))
            continue;

        const auto& socket = sockets[(size_t)index];
        const auto colour = signalColour (socket.type);
        // Bypassing fades the jack to about half, while the label below keeps its own strength.
        paintSocketJack (g, colour.withAlpha ((juce::uint8) (module.bypassed ? 0x80 : 0xff)),
                         {.ring = isHoveredSocket (context.state.hoveredSocket, module, index, output)}, centre);

        const auto text = socketLabelText (context, socket, index, label);
        g.setColour (context.instrumentFace ? juce::Colour (0xff303632) : colour.withAlpha ((juce::uint8)0xf2));
        g.setFont (plainFont (context.state, labelFontHeight));
        const auto box = labelTextBox (label);
        // One line, squeezed to no less than 75 percent of its width and cut beyond that.
        g.drawFittedText (text, box.getSmallestIntegerContainer(), juce::Justification::centred, 1, 0.75f);
    }
}

void paintSocketSections (const SocketRowContext& context, BoxSize panel)
{
    const auto kind = context.module.kind;
    const auto form = facePanelOf (kind).form;
    // The order of these tests decides: a notes face has no sections at all, and a kind with pads
    // takes the pad layout whatever its form is.
    if (form == FacePanel::Form::notes)
        return;
    if (kindTraits (kind).pads)
        return paintPadSections (context, panel);
    if (form == FacePanel::Form::hostedPlugin)
        return paintHostSections (context, panel);
    if (form == FacePanel::Form::snapshotList)
        return paintSnapshotSwitchSections (context);
    if (form == FacePanel::Form::external)
    {
        // The rule is inset by 16 units on each side, so the panel has to be wider than 32. This
        // form gets no captions.
        if (panel.width - 16.0f > 16.0f)
        {
            context.g.setColour (mutedText.withAlpha ((juce::uint8)0x59));
            context.g.fillRect (16.0f, std::trunc (panel.height) - 82.0f, panel.width - 32.0f, 1.0f);
        }
        return;
    }
    paintGeneralSections (context, panel);
}

namespace
{
// The text of a shown socket's label within its box `label`, measured in `font`.
Rect labelTextArea (const Module& module, const ModuleDefinition& definition, int index, bool output, Rect label,
                    const juce::Font& font, juce::LookAndFeel* lookAndFeel, PatchLabelStyle labelStyle)
{
    // The index is used unchecked, so callers test it against the same list first.
    const auto& sockets = output ? definition.outputs : definition.inputs;
    const auto text =
        socketLabelText (module, definition, sockets[(size_t)index], index, label, lookAndFeel, labelStyle);
    const auto box = labelTextBox (label);
    // The text is squeezed to the box (or cut) when wider; a point of room either side.
    const auto width = std::min (font.getStringWidthFloat (text) + 2.0f, box.getWidth());
    return box.withSizeKeepingCentre (width, box.getHeight());
}

bool hasArea (Rect r) noexcept
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}
} // namespace

// Gives the text's place in module coordinates, or an empty rectangle when the index is out of
// range, the socket is hidden or its label has no area.
Rect socketLabelTextArea (const Module& module, int index, bool output, juce::LookAndFeel* lookAndFeel,
                          PatchLabelStyle labelStyle, const HostPluginFacts* plugins)
{
    const auto& definition = definitionOf (module);
    const auto count = (int)(output ? definition.outputs.size() : definition.inputs.size());
    // The range is tested first, so isSocketShown is asked only about sockets that exist.
    if (index < 0 || index >= count || !isSocketShown (module, index, output, plugins))
        return {};
    const auto label = socketLabelBounds (module, index, output, plugins);
    if (!hasArea (label))
        return {};
    return labelTextArea (module, definition, index, output, label, plainFont (lookAndFeel, labelFontHeight),
                          lookAndFeel, labelStyle);
}

// Cuts a hole into the clip for each visible label that `area`, in canvas coordinates, touches.
// The holes stay until the caller restores the graphics state. Modules have to be in drawing
// order, the topmost last.
void excludeSocketLabels (juce::Graphics& g, std::span<const Module> modules, Rect area, juce::LookAndFeel* lookAndFeel,
                          PatchLabelStyle labelStyle, const HostPluginFacts* plugins,
                          const juce::AffineTransform& toGraphics)
{
    const auto font = plainFont (lookAndFeel, labelFontHeight);
    for (std::size_t i = 0; i < modules.size(); ++i)
    {
        const auto& module = modules[i];
        // Modules away from the cable are dropped by their box alone, before any of their sockets
        // is looked at.
        if (!moduleBox (module).intersects (area))
            continue;
        const auto& definition = definitionOf (module);
        const auto origin = juce::Point<float> (module.x, module.y);
        const auto scale = faceScale (module.kind);
        // Scales around the module's corner: a label at x 10 in a module at 100 with a face scale
        // of 0.5 lies at 105.
        const auto onCanvas = [origin, scale] (Rect local) { return local * scale + origin; };
        for (const auto output : {false, true})
        {
            const auto count = (int)(output ? definition.outputs.size() : definition.inputs.size());
            for (int index = 0; index < count; ++index)
            {
                // The label's box is cheap to find; its text is measured only where the cable may pass.
                const auto label = socketLabelBounds (module, index, output, plugins);
                // Cheapest tests first; the label's whole box is tried before its text is
                // measured.
                if (!hasArea (label) || !onCanvas (label).intersects (area) ||
                    !isSocketShown (module, index, output, plugins))
                    continue;
                const auto text =
                    onCanvas (labelTextArea (module, definition, index, output, label, font, lookAndFeel, labelStyle));
                // The text is often narrower than its box, so a cable may cross the box and still
                // miss the text.
                if (!text.intersects (area))
                    continue;
                // A label under a later panel is not seen, and the cable over that panel stays whole.
                const auto centre = text.getCentre();
                // Only modules later in the list can lie on top, and the last one has none above
                // it. The centre alone decides: a label partly covered but with its centre in view
                // keeps its whole gap.
                const auto hidden =
                    std::any_of (modules.begin() + (std::ptrdiff_t)i + 1, modules.end(),
                                 [&] (const Module& upper) { return moduleContains (upper, centre, plugins); });
                if (!hidden)
                {
                    // The whole canvas units round the text, and of those the whole pixels they cover, as
                    // the renderer takes a gap drawn in canvas units: both layers leave the same gap.
                    const auto gap = text.getSmallestIntegerContainer().toFloat().transformedBy (toGraphics);
                    // Rounding inwards leaves out pixels the gap covers only in part: 10.4 to 20.7
                    // excludes 11 to 20.
                    g.excludeClipRegion (juce::Rectangle<int>::leftTopRightBottom (
                        (int)std::ceil (gap.getX()), (int)std::ceil (gap.getY()), (int)std::floor (gap.getRight()),
                        (int)std::floor (gap.getBottom())));
                }
            }
        }
    }
}
} // namespace tessivane
