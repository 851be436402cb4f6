#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tessivane::ui
{
// Where every part of the wavetable browser sits for a browser of a given size: a centred panel
// with a header (badge, title, search field, close button), the bank and wavetable lists beside or
// above the preview card, and a footer with the status text and the import and export controls.
// Narrow panels (under 620 pixels) are compact: the search field gets its own row when the panel is
// tall enough, and the lists stack above the preview card when the content is taller than 247.
struct WavetableBrowserLayout
{
    int margin = 0;
    bool compact = false;
    bool stacked = false;

    juce::Rectangle<int> panel, title, searchField, closeButton;
    juce::Rectangle<int> banksPanel, banksHeader, addBankButton, bankNameField, bankList;
    juce::Rectangle<int> wavetablesPanel, wavetablesHeader, deleteButton, revealButton, wavetableList;
    juce::Rectangle<int> previewCard, preview, positionRow, positionSlider;
    juce::Rectangle<int> footer, status, importModeLabel, importModeBox, importButton, exportButton;
};

WavetableBrowserLayout layoutWavetableBrowser (int width, int height);
} // namespace tessivane::ui
