#pragma once

// The plug-in window's fixed sizes and its timers (TessivanePluginWindow.h).
namespace tessivane::editor::pluginWindow
{
// The top bar's controls are placed for this width and centred in a wider window.
inline constexpr int topBarDesignWidth = 1320;
inline constexpr int topBarHeight = 46;
inline constexpr int browserWidth = 214;
inline constexpr int sideColumnWidth = 250;
inline constexpr int keyboardStripHeight = 106;

// The window's timers: the refresh, and while the window rests the watch that asks now and then
// whether the editor shows again, for hosts that show a window without the window system asking the
// editor to paint.
inline constexpr int refreshTimer = 0;
inline constexpr int returnWatchTimer = 1;
inline constexpr int returnWatchIntervalMs = 500;
} // namespace tessivane::editor::pluginWindow
