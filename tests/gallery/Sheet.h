#pragma once

#include "ui/canvasrender/CanvasPaintState.h"
#include "ui/velmor/Palette.h"
#include "ui/velmor/VelmorLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <functional>
#include <map>

namespace tessivane::gallery
{
// Points the user's data, config, cache and state folders inside `home`, so pages that make
// processors read and write nothing of the real user's.
inline void pointUserFoldersInto (const juce::File& home)
{
    for (const auto& [variable, sub] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                        std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_STATE_HOME", "state"}})
        ::setenv (variable, home.getChildFile (sub).getFullPathName().toRawUTF8(), 1);
}

// A sheet of pictures on the editor's background, written as one PNG.
struct Sheet
{
    Sheet (int w, int h, juce::Colour backdrop = ui::colours::background)
        : image (juce::Image::ARGB, w, h, true)
        , g (image)
    {
        g.fillAll (backdrop);
    }

    void caption (const juce::String& text, int x, int y, juce::Colour colour = ui::colours::textSecondary)
    {
        g.setColour (colour);
        g.setFont (juce::Font (velmor::VelmorLookAndFeel::regularTypeface()).withHeight (12.0f));
        g.drawText (text, x, y, 300, 14, juce::Justification::left);
    }

    void paint (int x, int y, const std::function<void (juce::Graphics&)>& painter)
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (x, y);
        painter (g);
    }

    void place (juce::Component& component, int x, int y)
    {
        paint (x, y, [&component] (juce::Graphics& graphics) { component.paintEntireComponent (graphics, false); });
    }

    // A captioned picture of a component, kept to its own bounds (a canvas fills whatever it may paint).
    void placeWithCaption (juce::Component& component, const juce::String& text, int x, int y)
    {
        caption (text, x, y);
        paint (x, y + 18,
               [&component] (juce::Graphics& graphics)
               {
                   graphics.reduceClipRegion (component.getLocalBounds());
                   component.paintEntireComponent (graphics, false);
               });
    }

    bool save (const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }

    juce::Image image;
    juce::Graphics g;
};

// Live records by module id, for the canvas pages.
struct GalleryLive final : LiveModuleSource
{
    LiveModuleFacts facts (const Module& module) const override
    {
        const auto found = records.find (module.id);
        return found != records.end() ? found->second : LiveModuleFacts{};
    }
    std::map<std::int32_t, LiveModuleFacts> records;
};

// The sheets of the framework's panels and chrome (PanelsGallery.cpp).
bool panelSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);

// The pages of the canvas's paint pass (CanvasGallery.cpp).
bool canvasSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);

// The panels' controls by family and in their states (ControlsGallery.cpp).
bool controlSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);

// The patch canvas component in its main states (CanvasComponentGallery.cpp).
bool canvasComponentSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);

// What the canvas timer animates: snapshot morphs, the Reset flash, the cables' halo (CanvasTimerGallery.cpp).
bool canvasTimerSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);

// The canvas following a running engine (LiveGallery.cpp); after editorSheets, which points the user
// folders into the gallery's.
bool liveSheets (const juce::File& folder);

// Cables on the canvas in their main states (CableGallery.cpp).
bool cableSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);
bool pointerSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);
bool gestureSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);
// The canvas's menus and its group title and label editors.
bool commandSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);
bool commandEntrySheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);
// Draws a menu as its window shows it; returns the height drawn.
int drawCommandMenu (juce::Graphics& g, juce::LookAndFeel& lookAndFeel, const juce::PopupMenu& menu, int width,
                     int highlighted = -1);

// The plug-in list panel's states (HostingGallery.cpp).
bool hostingSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);

// The wavetable browser in its main states, its previews and glyph (WavetableGallery.cpp).
bool wavetableSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);

// The module displays idle, live and bypassed (DisplaysGallery.cpp).
bool displaySheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);

// The test-equipment panels and the Visualizer's modes (InstrumentGallery.cpp).
bool instrumentSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);

// The standalone window's list of parameters (StandaloneGallery.cpp).
bool standaloneSheets (const juce::File& folder);

// The editor window and its toolbar (EditorGallery.cpp).
bool editorSheets (const juce::File& folder);

// The macro and snapshot panels, their knobs, target rows, value-list pickers and name prompt.
bool macroSheets (const juce::File& folder);

// The preset browser and the preset box.
bool presetSheets (const juce::File& folder);

// The preset save form, the preset rows with patch pictures, and the logo menu's pictures.
bool presetSaveSheets (const juce::File& folder);

// The module browser, its picker, tiles and glyphs (ModuleBrowserGallery.cpp).
bool moduleBrowserSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);

// The module help panel and the guidance cards over the canvas (HelpGallery.cpp).
bool helpSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel);

// The top bar, the patch-choice questions and the performance bar (TopBarGallery.cpp).
bool topBarSheets (const juce::File& folder);

// The settings side panel's pages and the MPE response panel (SettingsGallery.cpp).
bool settingsSheets (const juce::File& folder);
} // namespace tessivane::gallery
