#pragma once

#include "ui/canvas/PatchCanvas.h"
#include "ui/hosting/HostedPluginEditor.h"
#include "ui/velmor/TipsUnderPointer.h"
#include "ui/velmor/WorkspacePanel.h"
#include "ui/wavetables/WavetableBrowserOwner.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The components the canvas places over itself for typed values, hints and the editors
// embedded in module panels. Only the canvas's own command files and tests include this header.
namespace tessivane
{
// The text field that opens over a control's readout.
class PatchCanvas::ParameterValueEditor final : public juce::TextEditor
{
public:
    ParameterValueEditor();
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

    float cornerRadius = 4.0f;
};

// The canvas's own tooltip window: a title line and a detail line, placed above (or below) the area
// the hint is about rather than at the mouse.
class PatchCanvas::SocketTooltip final : public juce::TooltipWindow
{
public:
    explicit SocketTooltip (PatchCanvas& canvas);
    ~SocketTooltip() override;
    juce::String getTipFor (juce::Component&) override;

    std::unique_ptr<juce::LookAndFeel_V4> look;
};

// The notes of a Text module, edited in place; every change goes to the document as an edit.
class PatchCanvas::TextModuleEditor final : public juce::TextEditor
{
public:
    TextModuleEditor (PatchCanvas& canvas, int moduleId, std::uint64_t generation, std::uint64_t instanceToken);
    ~TextModuleEditor() override;
    bool hitTest (int x, int y) override;

    class EditorLookAndFeel final : public juce::LookAndFeel_V4
    {
    public:
        void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
        void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
        float cornerRadius = 4.0f;
    };

    const std::uint64_t generation;
    const std::uint64_t instanceToken;
    EditorLookAndFeel lookAndFeel;
    PatchCanvas& canvas;
    bool applyingDocumentText = false;
    int lastIndent = 0;
    juce::Value notesValue;
    juce::RectangleList<int> visibleRegion;
};

// The hosted plug-in's editor in a Host module's body, or the plug-in's status while it has none.
// Its painting and pointer hits are confined to the part of it no later module covers.
class PatchCanvas::HostEditor final : public juce::Component, public hostNative::ClipProvider, private juce::Timer
{
public:
    HostEditor (PatchCanvas& canvas, int moduleId, std::shared_ptr<HostedPluginHandle> plugin);
    ~HostEditor() override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    // Where a native editor window may show, in `target`'s coordinates: the visible region less the
    // cables drawn over it.
    juce::RectangleList<int> getClipRegion (juce::Component& target) override;
    // Asks for the embedded editor once per loaded instance of the plug-in, follows its sidechain and
    // keeps the status text current.
    void updateEditor();
    // The native surface of the embedded editor, when it is a plug-in's own window.
    hostNative::Surface* surface() const;

    PatchCanvas& canvas;
    const int moduleId;
    std::shared_ptr<HostedPluginHandle> hostedPlugin;
    std::unique_ptr<juce::Component> hostedEditor;
    juce::String statusText;
    juce::RectangleList<int> visibleRegion;
    juce::RectangleList<int> nativeRegion; // where a live plug-in window may show: the region less the cables
    const void* editorInstance = nullptr;  // the loaded instance the editor was asked for; only compared
    bool editorAttempted = false;
    bool hadSidechain = false;

private:
    void timerCallback() override { updateEditor(); }
};

// The wavetable browser of the canvas's wavetable modules.
struct PatchCanvas::WavetableMedia
{
    WavetableMedia (PatchDocument& document, juce::File libraryFolder);
    ui::WavetableBrowserOwner owner;
};

// Confines every paint of an inline editor (its children included) to its visible region.
class RackEditorDrawing final : public juce::CachedComponentImage
{
public:
    RackEditorDrawing (juce::Component& owner, const juce::RectangleList<int>& region)
        : component (owner)
        , visible (&region)
    {
    }
    void paint (juce::Graphics&) override;
    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

private:
    juce::Component& component;
    const juce::RectangleList<int>* visible;
};

// The look of the canvas's tooltips: where the box goes for an anchor, and how it is drawn.
juce::Rectangle<int> socketTooltipBounds (const juce::String& tip, juce::Rectangle<int> anchor,
                                          juce::Rectangle<int> parentArea);
void drawSocketTooltip (juce::Graphics& g, const juce::String& tip, int width, int height);
} // namespace tessivane
