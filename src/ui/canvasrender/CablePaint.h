#pragma once

namespace tessivane
{
// How the cable layer is painted: from its cached images or drawn afresh, and only the cables a cable
// picker shows (for the picker's own view).
struct CablePaint
{
    bool useImageCache = false;
    bool pickerOnly = false;
};
} // namespace tessivane
