#include "ui/canvas/CanvasRadarHost.h"
#include "ui/canvas/PatchCanvasParts.h"

// The canvas's side of the patch radar (ui/canvas/PatchRadar.h): what the radar reads of it, the view
// moves it asks for, its placement below the toolbox band and the user's switch.
namespace tessivane
{
const Patch& PatchCanvas::RadarHost::radarPatch() const
{
    return canvas.state.patch;
}

const HostPluginFacts* PatchCanvas::RadarHost::radarPlugins() const
{
    return &canvas.parts->pluginFacts;
}

const std::set<int>& PatchCanvas::RadarHost::radarSelection() const
{
    return canvas.selection();
}

CanvasView PatchCanvas::RadarHost::radarView() const
{
    return canvas.view();
}

juce::Point<int> PatchCanvas::RadarHost::radarRoom() const
{
    return {canvas.getWidth(), canvas.getHeight()};
}

void PatchCanvas::RadarHost::moveViewTo (juce::Point<float> offset, float zoom)
{
    canvas.document.setViewTransform (true, offset, zoom);
    canvas.syncCanvasState();
    canvas.updateEmbeddedEditors();
    canvas.repaint();
}

void PatchCanvas::RadarHost::radarReleased()
{
    canvas.updateRadar();
}

void PatchCanvas::installRadar()
{
    parts->radarHost = std::make_unique<RadarHost> (*this);
    parts->radar = std::make_unique<PatchRadar> (*parts->radarHost);
    addChildComponent (*parts->radar);
}

void PatchCanvas::updateRadar()
{
    if (parts->radar != nullptr)
        parts->radar->place (parts->topInset, parts->topInsetWidth, now());
}

void PatchCanvas::setRadarEnabled (bool on)
{
    parts->radar->setEnabled (on, now());
    updateRadar();
}
} // namespace tessivane
