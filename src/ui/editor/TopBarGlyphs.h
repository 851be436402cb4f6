#pragma once

#include "ui/velmor/VelmorButton.h"

namespace tessivane::editor
{
// The top bar's button faces, drawn from vectors at every paint: two at 21 x 12 (preset steps), three
// at 31 x 25 (save, delete, randomise), two at 25 x 25 (undo, redo), three at 20 x 20 (settings,
// bypass, news).
enum class TopBarGlyph
{
    previousPreset,
    nextPreset,
    save,
    remove,
    randomise,
    undo,
    redo,
    settings,
    bypass,
    news
};

velmor::ButtonGlyph makeTopBarGlyph (TopBarGlyph);
} // namespace tessivane::editor
