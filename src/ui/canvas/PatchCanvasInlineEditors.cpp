/*
 * Keeps two kinds of editor that sit inside module panels, text fields for notes and embedded
 * plug-in views, in step with the patch. Two update passes walk the modules: each drops editors
 * whose module no longer matches, creates the missing ones and places them at pixel bounds worked
 * out from zoom and offset. Both passes also store a visible region in the editor, which limits
 * its painting and hit testing; a plug-in editor holds a second region for its native view, with
 * the cables cut out. Typed text travels through a value source to the document, and text from the
 * patch is put back under a flag that stops it from being written again.
 */
#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/SameRegion.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/EditorRegions.h"
#include "canvasgeometry/HostPanels.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "hosting/LoadableHostedPlugin.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/velmor/MakeFont.h"

#include <cmath>
#include <utility>
#include <vector>

namespace tessivane
{
namespace
{
// Limit in characters for a notes field, applied by the input filter to text that is typed or
// pasted.
constexpr int maximumNotesLength = 8192;

// The value behind a notes field: it hands each new text to the canvas, and sends no change message
// of its own (the document's broadcast brings the text back).
class NotesValue final : public juce::Value::ValueSource
{
public:
    explicit NotesValue (std::function<void (juce::String)> onChange)
        : changed (std::move (onChange))
    {
    }
    juce::var getValue() const override { return held; }
    void setValue (const juce::var& value) override
    {
        // Equal text stops here, so setting the same text twice runs the callback once.
        if (value == held)
            return;
        // Stored before the callback runs, so code that reads the value from inside the callback
        // already gets the new text.
        held = value;
        if (changed)
            changed (value.toString());
    }

private:
    juce::var held;
    std::function<void (juce::String)> changed;
};

// Pixels from a patch rectangle: each corner rounded to the nearest integer, ties to even.
juce::Rectangle<int> roundedPixels (juce::Rectangle<float> area)
{
    // With the default rounding mode 10.5 becomes 10 and 11.5 becomes 12.
    const auto even = [] (float v) { return (int)std::nearbyint (v); };
    const auto x = even (area.getX()), y = even (area.getY());
    // The size is the difference of the rounded corners, not the rounded size, so neighbours that
    // share an edge still share it in pixels. A left edge of 10.4 with width 20.4 ends at 30.8:
    // the corners become 10 and 31, and the width 21 instead of 20.
    return {x, y, even (area.getRight()) - x, even (area.getBottom()) - y};
}

// The open picker's backdrop, as drawn now, is no place for a native editor view.
void removePickerBackdrop (juce::RectangleList<int>& region, const CablePicker& picker, juce::Point<int> editorOrigin)
{
    // The backdrop comes in canvas pixels with its full size, while the region is in the editor's
    // coordinates, so the centre is shifted by the editor's origin and the size is halved.
    const auto backdrop = picker.backdropNow();
    removeRoundedShape (region, backdrop.centre - editorOrigin.toFloat(), backdrop.size.x * 0.5f,
                        backdrop.size.y * 0.5f, backdrop.cornerRadius);
}

// Where the canvas's cables cross an editor of `bounds` (canvas pixels), in the editor's coordinates:
// one rectangle per pixel row and run of each cable as drawn, a pixel wider on each side. A live
// plug-in window is cut away there, so the cables the canvas draws beneath it show.
juce::RectangleList<int> cableRows (const std::vector<CableGeometry>& cables, float thickness, CanvasView v,
                                    juce::Rectangle<int> bounds)
{
    juce::RectangleList<int> rows;
    const juce::Rectangle<int> local (bounds.getWidth(), bounds.getHeight());
    // Takes a point of the patch straight to the editor's pixels. With zoom 2, view offset 10 and
    // the editor at x 50, patch x 100 becomes 200 + 10 - 50 = 160.
    const auto toEditor = juce::AffineTransform::scale (v.zoom).translated (v.offset - bounds.getPosition().toFloat());
    // The stroke scales with the zoom, but the added 2 pixels, one for each side, do not. A
    // thickness of 4 at zoom 1 gives 5.6 + 2 = 7.6 pixels, and with a signalType of 2 or more 9.24
    // + 2 = 11.24.
    const auto widthOf = [thickness, &v] (const CableGeometry& cable)
    { return 1.4f * thickness * (cable.signalType >= 2 ? 1.65f : 1.0f) * v.zoom + 2.0f; };

    std::vector<const CableGeometry*> crossing;
    juce::Rectangle<int> reach;
    // A cheap pass over bounding boxes first: cables that miss the editor are dropped, and the
    // union of the remaining boxes sets the size of the mask, so a single short crossing needs
    // only a small image.
    for (const auto& cable : cables)
    {
        const auto box = cable.path.getBoundsTransformed (toEditor)
                             .expanded (widthOf (cable))
                             .getSmallestIntegerContainer()
                             .getIntersection (local);
        if (box.isEmpty())
            continue;
        crossing.push_back (&cable);
        reach = reach.isEmpty() ? box : reach.getUnion (box);
    }
    // Without a crossing cable `reach` is empty, and no image could be made from it.
    if (crossing.empty())
        return rows;

    juce::Image mask (juce::Image::SingleChannel, reach.getWidth(), reach.getHeight(), true);
    {
        // The graphics context has a block of its own so that drawing is finished before the
        // pixels are read below.
        juce::Graphics g (mask);
        g.setColour (juce::Colours::white);
        // The mask starts at the corner of `reach`, not of the editor; the same offset is added
        // back when the rectangles are built.
        const auto placed = toEditor.translated (-(float)reach.getX(), -(float)reach.getY());
        for (const auto* cable : crossing)
            g.strokePath (cable->path, juce::PathStrokeType (widthOf (*cable)), placed);
    }
    const juce::Image::BitmapData pixels (mask, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width;)
        {
            // Skips the empty pixels, then measures the run of touched ones; even a faint edge
            // pixel counts as touched. If `reach` starts at (20, 5) and row 2 is touched from x 3
            // to 6, the result is a rectangle at (23, 7), 4 wide and 1 high.
            while (x < pixels.width && *pixels.getPixelPointer (x, y) == 0)
                ++x;
            const auto start = x;
            while (x < pixels.width && *pixels.getPixelPointer (x, y) != 0)
                ++x;
            // A row that ends in empty pixels leaves `x` equal to `start`, which must not add a
            // rectangle of zero width. Runs never overlap, so merging can be skipped.
            if (x > start)
                rows.addWithoutMerging ({reach.getX() + start, reach.getY() + y, x - start, 1});
        }
    return rows;
}

// An opaque component keeps its parents from painting what lies under it, even where an ancestor's
// clip region leaves it undrawn: the modules the canvas draws over a plug-in editor would be holes.
// The framework's window embedding adds its opaque parts once the editor is on screen, so this runs
// with every upkeep of the editor.
void letCanvasPaintBeneath (juce::Component& component)
{
    component.setOpaque (false);
    for (auto* child : component.getChildren())
        letCanvasPaintBeneath (*child);
}
} // namespace

//==============================================================================
// Clipped drawing

void RackEditorDrawing::paint (juce::Graphics& g)
{
    // The framework calls this in place of the component's normal painting once it is set as the
    // cached image. The saved state undoes the clip on return, and an empty visible region leaves
    // nothing to paint, so the component is skipped altogether.
    juce::Graphics::ScopedSaveState saved (g);
    if (g.reduceClipRegion (*visible))
        component.paintEntireComponent (g, false);
}

//==============================================================================
// Notes fields

void PatchCanvas::TextModuleEditor::EditorLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width,
                                                                                 int height, juce::TextEditor& editor)
{
    // Uses the same corner radius as the outline; updateTextModuleEditors scales it with the zoom.
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float)width, (float)height, cornerRadius);
}

void PatchCanvas::TextModuleEditor::EditorLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                                              juce::TextEditor& editor)
{
    // Focus held by a child of the field counts as well.
    const auto focused = editor.hasKeyboardFocus (true);
    g.setColour (
        editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
    // The half pixel inset keeps the 1 pixel stroke inside the field: at width 100 its centre runs
    // from 0.5 to 99.5 and the ink from 0 to 100. The lower limit of zero covers a field with no
    // size yet.
    g.drawRoundedRectangle (0.5f, 0.5f, std::max (0.0f, (float)width - 1.0f), std::max (0.0f, (float)height - 1.0f),
                            cornerRadius, 1.0f);
}

// Ties the field to one module instance in one document generation. Both numbers go along with
// each write, and updateTextModuleEditors discards the field as soon as either differs from the
// current one.
PatchCanvas::TextModuleEditor::TextModuleEditor (PatchCanvas& owner, int moduleId, std::uint64_t documentGeneration,
                                                 std::uint64_t token)
    : juce::TextEditor ("Patch notes")
    , generation (documentGeneration)
    , instanceToken (token)
    , canvas (owner)
{
    // The callback ignores text while applyingDocumentText is set; otherwise text arriving from
    // the patch would be sent to the document as if the user had typed it.
    notesValue.referTo (juce::Value (new NotesValue (
        [this, moduleId] (juce::String text)
        {
            if (!applyingDocumentText)
                canvas.document.setModuleNotes (moduleId, text, generation, instanceToken);
        })));
    setComponentID ("textModuleEditor");
    // The look and feel is a member of this field, so the destructor has to detach it before it
    // goes.
    setLookAndFeel (&lookAndFeel);
    setMultiLine (true, true);
    setReturnKeyStartsNewLine (true);
    setScrollbarsShown (true);
    // The empty character set puts no limit on which characters are allowed, only on the length.
    // Passing true hands the filter to the field, which deletes it.
    setInputFilter (new juce::TextEditor::LengthAndCharacterRestriction (maximumNotesLength, {}), true);
    // The accent follows the module's definition; if the module cannot be found, the field's
    // standard focus colour stands in.
    const auto* module = findModule (owner.state.patch, moduleId);
    const auto accent =
        module != nullptr ? juce::Colour (definitionOf (*module).colour) : findColour (focusedOutlineColourId);
    setColour (backgroundColourId, juce::Colour (0xff171c21));
    setColour (textColourId, juce::Colour (0xffece8df));
    setColour (outlineColourId, juce::Colour (0xff535c58));
    setColour (focusedOutlineColourId, accent);
    // 0x59 is 89 of 255, about 35 percent opacity, so the selected text stays readable over the
    // accent.
    setColour (highlightColourId, accent.withAlpha ((juce::uint8)0x59));
    setColour (highlightedTextColourId, juce::Colour (0xffece8df));
    setTextToShowWhenEmpty ("Write patch notes...", juce::Colour (0xffa2aab3));
    // From here the field's text value and notesValue share one source, which is how an edit
    // reaches the callback above.
    getTextValue().referTo (notesValue);
    // The component owns this drawing object, which clips all of its painting to visibleRegion.
    setCachedComponentImage (new RackEditorDrawing (*this, visibleRegion));
    // Escape leaves the text and gives the focus back to the canvas, whose own keys are refused
    // while a text field has it.
    onEscapeKey = [this]
    {
        if (hasKeyboardFocus (true))
            canvas.grabKeyboardFocus();
    };
}

// Undoes the links to members before those members go, since the text editor base class is
// destroyed after them. The drawing object reads visibleRegion, so it is removed first, and the
// text value is pointed at an empty value so that it no longer holds the callback that captures
// this field.
PatchCanvas::TextModuleEditor::~TextModuleEditor()
{
    setCachedComponentImage (nullptr);
    setLookAndFeel (nullptr);
    visibleRegion.clear();
    getTextValue().referTo (juce::Value());
}

// Accepts the pointer only for plain use of the hand tool. With another tool, a running cable
// drag, the command key or the middle button it returns false, and the press goes to what lies
// beneath the field.
bool PatchCanvas::TextModuleEditor::hitTest (int x, int y)
{
    const auto mods = canvas.parts->currentModifiers();
    if (canvas.settings().pointerTool != handTool || canvas.parts->temporarySelectionTool || canvas.cableDragActive() ||
        mods.isCommandDown() || mods.isMiddleButtonDown())
        return false;
    return visibleRegion.containsPoint ({x, y});
}

// Drops outdated fields first and then creates and places the rest, so a module whose token
// changed loses its old field and gets a new one within the same pass.
void PatchCanvas::updateTextModuleEditors()
{
    // Read once, so the test for old fields and the creation of new ones use the same generation.
    const auto generation = document.generation.load();
    parts->textModuleEditors.keepOnly (
        [&] (int moduleId, const TextModuleEditor& field)
        {
            const auto* module = findModule (state.patch, moduleId);
            return module != nullptr && definitionOf (*module).panelEditor == PanelEditor::notes &&
                   field.generation == generation && field.instanceToken == module->instanceToken;
        });

    const auto v = view();
    for (size_t index = 0; index < state.patch.modules.size(); ++index)
    {
        const auto& module = state.patch.modules[index];
        if (definitionOf (module).panelEditor != PanelEditor::notes)
            continue;
        bool made = false;
        auto& field = parts->textModuleEditors.obtain (
            module.id,
            [&] { return std::make_unique<TextModuleEditor> (*this, module.id, generation, module.instanceToken); },
            made);
        // Added at the back of the child list and not yet visible; setVisible below decides that.
        if (made)
            addChildComponent (field, 0);
        // A minimized module keeps its hidden field, but size, font and text are brought up to
        // date only after it is opened again.
        field.setVisible (!module.minimized);
        if (module.minimized)
            continue;

        const auto content = moduleContentBounds (module, &parts->pluginFacts);
        // Module coordinates become patch coordinates, then pixels through zoom and offset, and
        // are rounded last so that no rounding error is scaled up.
        const auto bounds =
            roundedPixels (moduleRectToCanvas (module.kind, {module.x, module.y}, content) * v.zoom + v.offset);
        const auto region =
            visibleEditorRegion (state.patch, (int)index, bounds, v.offset.x, v.offset.y, v.zoom, &parts->pluginFacts);
        // The earlier value is put back at the end instead of false, so a pass running inside
        // another one leaves the outer flag standing.
        const auto wasApplying = field.applyingDocumentText;
        field.applyingDocumentText = true;

        // The font size follows the zoom, and it is applied only when it differs, because applying
        // it lays out the whole text again.
        const auto font = ui::makeFont (getLookAndFeel(), juce::Font::plain, (float)module.notesFontSize * v.zoom);
        if (!(field.getFont() == font))
            field.applyFontToAllText (font);
        if (field.lookAndFeel.cornerRadius != 4.0f * v.zoom)
        {
            field.lookAndFeel.cornerRadius = 4.0f * v.zoom;
            field.repaint();
        }
        // 8 pixels at zoom 1 and 4 at zoom 0.5, but never less than 2: zoom 0.1 gives 0.8, rounded
        // to 1 and raised to 2.
        auto indent = (int)std::nearbyint (8.0f * v.zoom);
        if (indent < 3)
            indent = 2;
        if (indent != field.lastIndent)
        {
            field.lastIndent = indent;
            if (field.getLeftIndent() != indent || field.getTopIndent() != indent)
                field.setIndents (indent, indent);
        }
        field.setBounds (bounds);
        // A repaint is needed only when the region really changed, as this pass can run without a
        // visible difference.
        if (!sameRegion (region, field.visibleRegion))
        {
            field.visibleRegion = region;
            field.repaint();
        }
        // Setting the text also writes it into the shared value, so this has to happen while the
        // flag is set. The false argument suppresses the field's own change message.
        field.setText (module.notes, false);
        field.applyingDocumentText = wasApplying;
    }
}

//==============================================================================
// Plug-in editors

PatchCanvas::HostEditor::HostEditor (PatchCanvas& owner, int id, std::shared_ptr<HostedPluginHandle> plugin)
    : canvas (owner)
    , moduleId (id)
    , hostedPlugin (std::move (plugin))
{
    setName ("hostModuleEditor");
    setCachedComponentImage (new RackEditorDrawing (*this, visibleRegion));
    startTimer (50);
}

// The timer stops first, so no tick meets a half dismantled editor. The drawing object goes before
// the region it reads, and the embedded view is destroyed while hostedPlugin still holds its share
// of the plug-in.
PatchCanvas::HostEditor::~HostEditor()
{
    stopTimer();
    setCachedComponentImage (nullptr);
    visibleRegion.clear();
    hostedEditor.reset();
}

bool PatchCanvas::HostEditor::hitTest (int x, int y)
{
    return visibleRegion.containsPoint ({x, y});
}

void PatchCanvas::HostEditor::paint (juce::Graphics& g)
{
    // The background is filled in either case; the status text appears only while there is no
    // embedded view. The margins of 16 pixels leave a width of zero, not a negative one, for an
    // editor narrower than 32.
    g.fillAll (juce::Colour (0xff14191f));
    if (hostedEditor != nullptr)
        return;
    g.setColour (juce::Colour (0xffece8df));
    g.setFont (16.0f);
    g.drawFittedText (statusText, 16, 16, std::max (0, getWidth() - 32), std::max (0, getHeight() - 32),
                      juce::Justification::centred, 3);
}

void PatchCanvas::HostEditor::paintOverChildren (juce::Graphics& g)
{
    // The canvas's cables, highlights and modules go over the editor again, lined up with the canvas.
    if (!visibleRegion.isEmpty())
        canvas.paintRackLayers (g, getPosition());
}

void PatchCanvas::HostEditor::resized()
{
    if (hostedEditor != nullptr)
        hostedEditor->setBounds (getLocalBounds());
}

// Translates nativeRegion, the part left to the native view, into the coordinates of the component
// that asks. It can be smaller than visibleRegion, because the cables are cut out of it.
juce::RectangleList<int> PatchCanvas::HostEditor::getClipRegion (juce::Component& target)
{
    juce::RectangleList<int> inTarget;
    for (const auto& area : nativeRegion)
        inTarget.add (target.getLocalArea (this, area));
    return inTarget;
}

// Null both without an embedded view and with one of another type, so callers have to test the
// result.
hostNative::Surface* PatchCanvas::HostEditor::surface() const
{
    auto* embedded = dynamic_cast<HostedPluginEditor*> (hostedEditor.get());
    return embedded != nullptr ? embedded->getSurface() : nullptr;
}

// Brings the embedded view in line with the plug-in's current instance. It drops the view of an
// earlier instance, asks once for a new one and then refreshes the status text.
void PatchCanvas::HostEditor::updateEditor()
{
    // The calls to the canvas and to the view factory may end up deleting this editor. The pointer
    // is then null, and the method returns without touching a member.
    juce::Component::SafePointer<HostEditor> self (this);
    // A sidechain that comes or goes shows or hides the Host panel's sidechain socket.
    if (const auto sidechain = hostedPlugin->channels().sidechainInputs > 0; sidechain != hadSidechain)
    {
        // Stored before the canvas is told, so a nested call does not see the same change again.
        hadSidechain = sidechain;
        canvas.changeListenerCallback (nullptr);
        if (self == nullptr)
            return;
        canvas.repaint();
    }
    const auto* module = findModule (canvas.shownPatch(), moduleId);
    if (module == nullptr)
        return;

    // One request per loaded instance: a reload brings a new instance and, with it, a new request.
    // While an editor of its own is open the plug-in offers no instance, which changes nothing.
    const void* current = hostedPlugin.get();
    // A plug-in handle of another type stands for its own instance. The address serves only for
    // comparison and is not followed here.
    auto* loadable = dynamic_cast<LoadableHostedPlugin*> (hostedPlugin.get());
    if (loadable != nullptr)
        current = loadable->instanceForEditor().get();
    // The old view is destroyed before a new one is requested, and the attempt flag is cleared so
    // that the new instance gets its own try.
    if (current != nullptr && current != editorInstance)
    {
        if (hostedEditor != nullptr)
        {
            hostedEditor.reset();
            repaint();
        }
        editorInstance = current;
        editorAttempted = false;
    }
    if (current != nullptr && hostedEditor == nullptr && !editorAttempted)
    {
        // Set before the call, so a plug-in that yields no editor is not asked again on each
        // update, and neither is one whose creation leads back into this method.
        editorAttempted = true;
        // The callback can run after this editor is gone, so it captures the module's id by value
        // and guarded pointers to the canvas and the plug-in. The weak pointer keeps the callback
        // from prolonging the plug-in's life.
        juce::Component::SafePointer<PatchCanvas> owner (&canvas);
        std::weak_ptr<HostedPluginHandle> plugin = hostedPlugin;
        const auto id = moduleId;
        auto made = canvas.hostedViews().createHostedEditor (
            *module,
            [owner, plugin, id]
            {
                if (owner == nullptr)
                    return;
                // The panel is sized from the editor the plug-in reports.
                if (const auto alive = plugin.lock())
                    if (auto* sized = dynamic_cast<LoadableHostedPlugin*> (alive.get()))
                    {
                        const auto size = sized->editorSize();
                        owner->setReportedEditorSize (id, size.x, size.y);
                    }
                // The canvas updates later from the message loop, not from within the plug-in's
                // callback.
                owner->triggerAsyncUpdate();
            });
        // The new view waits in a local until this check; if this editor was deleted meanwhile,
        // the view is destroyed on return.
        if (self == nullptr)
            return;
        hostedEditor = std::move (made);
        if (hostedEditor != nullptr)
        {
            addAndMakeVisible (*hostedEditor);
            // The view gets its bounds before the native side is synchronised, so that step
            // already finds the right size.
            hostedEditor->setBounds (getLocalBounds());
            if (auto* native = surface())
                native->syncNativeView();
            repaint();
        }
    }
    if (hostedEditor != nullptr)
        letCanvasPaintBeneath (*hostedEditor);
    const auto status = canvas.hostedViews().hostedStatusText (*module);
    if (status != statusText)
    {
        statusText = status;
        repaint();
    }
}

// Works like the notes pass, with stacking added. The order is set by going through the modules
// backwards and sending each editor to the back: for A, B, C the calls come as C, B, A, which
// leaves A lowest.
void PatchCanvas::updateHostEditors()
{
    // The handle itself is compared, so a module that was given another plug-in loses this editor
    // and gets a new one below.
    parts->hostEditors.keepOnly (
        [this] (int moduleId, const HostEditor& editor)
        {
            const auto* module = findModule (state.patch, moduleId);
            return module != nullptr && definitionOf (*module).panelEditor == PanelEditor::hostedPlugin &&
                   module->hostedPlugin != nullptr && module->hostedPlugin == editor.hostedPlugin;
        });

    const auto v = view();
    // Set when the first editor needs the cable geometry, so the layout runs at most once per pass
    // and not at all without a live view.
    bool cablesLaidOut = false;
    for (size_t index = 0; index < state.patch.modules.size(); ++index)
    {
        const auto& module = state.patch.modules[index];
        // Only a module whose panel hosts a plug-in, with its plug-in loaded, embeds an editor.
        if (definitionOf (module).panelEditor != PanelEditor::hostedPlugin || module.hostedPlugin == nullptr)
            continue;
        bool made = false;
        auto& editor = parts->hostEditors.obtain (
            module.id, [&] { return std::make_unique<HostEditor> (*this, module.id, module.hostedPlugin); }, made);
        if (made)
            addChildComponent (editor, 0);
        // Unlike a notes field, a plug-in editor is also hidden while its module is bypassed.
        const auto hidden = module.minimized || module.bypassed;
        editor.setVisible (!hidden);
        if (hidden)
            continue;
        const auto size = moduleDisplaySize (module, &parts->pluginFacts);
        // The area inside the panel in module units: 16 free on either side, 47 above and 150
        // below. A panel of 400 by 500 leaves 368 by 303, ending at 47 + 303 = 350.
        const juce::Rectangle<float> body (16.0f, 47.0f, std::max (0.0f, size.width - 32.0f),
                                           std::max (0.0f, size.height - 197.0f));
        const auto onCanvas = moduleRectToCanvas (module.kind, {module.x, module.y}, body);
        const auto bounds = roundedPixels (onCanvas * v.zoom + v.offset);
        auto region =
            visibleEditorRegion (state.patch, (int)index, bounds, v.offset.x, v.offset.y, v.zoom, &parts->pluginFacts);
        if (parts->cablePicker.hasEntries())
            removePickerBackdrop (region, parts->cablePicker, bounds.getPosition());
        // A native editor that moves is frozen to a picture until the panels rest (the timer's refresh).
        if (editor.getBounds() != bounds && !editor.getBounds().isEmpty())
            if (auto* native = editor.surface(); native != nullptr && native->refreshSnapshot())
                parts->hostViews.arm (now());
        // The comparison above needs the old bounds, so the new ones are set only now. An editor
        // with empty bounds has no place to move from and skips the freeze.
        editor.setBounds (bounds);
        // A live plug-in window is also cut away under the cables, which the canvas draws beneath it,
        // except while the pointer rests on it: the cables over it then fade (the hover overlay).
        auto native = region;
        if (!region.isEmpty() && editor.surface() != nullptr && parts->hostViews.overlayModule() != module.id)
        {
            if (!std::exchange (cablesLaidOut, true))
                layoutCables (false);
            if (const auto rows = cableRows (parts->cableLayerState.layout().cableGeometries,
                                             parts->userSettings.cableStyle.thickness, v, bounds);
                !rows.isEmpty())
                native.subtract (rows);
        }
        // Only the native view loses the cable strips; visibleRegion keeps them, so this component
        // still paints and takes the pointer there.
        editor.nativeRegion = std::move (native);
        if (!sameRegion (region, editor.visibleRegion))
        {
            editor.visibleRegion = region;
            editor.repaint();
        }
    }
    // Behind every other child, in the patch's drawing order.
    for (auto it = state.patch.modules.rbegin(); it != state.patch.modules.rend(); ++it)
        if (auto* found = parts->hostEditors.find (it->id))
            found->toBack();
    // Synchronised last, when bounds, regions and stacking order are settled for all editors.
    for (auto& [id, editor] : parts->hostEditors)
        if (auto* native = editor->surface())
            native->syncNativeView();
}
} // namespace tessivane
