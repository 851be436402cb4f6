#pragma once

// The canvas's user settings as the window hands them over: the pointer tool, the render quality,
// the label style of sockets and parameters, the cable appearance and whether the canvas answers the
// editing shortcut keys itself. The canvas changes them only through its setters, which bring the
// caches and the cursor in line.

namespace tessivane
{
// The user's cable appearance.
struct CableStyle
{
    float thickness = 1.0f;
    float opacity = 1.0f;
    float slack = 1.0f;
    int pickerMode = 1; // 0 bypass, 1 radial, 2 strip

    bool operator== (const CableStyle&) const = default;
};

struct CanvasSettings
{
    int pointerTool = 0;     // PatchCanvas::handTool, selectionTool or zoomTool
    int renderQuality = 1;   // 0 flat, 1 normal, 2 fast tick
    int patchLabelStyle = 2; // 1 descriptive, 2 hardware
    CableStyle cableStyle;
    // Off while another component (the window's own shortcuts) takes Delete and the other editing keys.
    bool ownsShortcutKeys = true;
};
} // namespace tessivane
