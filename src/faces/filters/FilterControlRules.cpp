// The filters' control faces: the 3550's range switch.

#include "faces/ControlValues.h"
#include "faces/filters/FilterControls.h"

namespace tessivane
{
namespace
{
bool filter3550Shown (const Module&, const std::vector<Cable>&, int c) noexcept
{
    return c != 3;
}

FaceRule filter3550Switch (int c) noexcept
{
    return faceRule (c == 3);
}
} // namespace

void addFilterControlRules (ControlFaceTable& table) noexcept
{
    table[kinds::filter3550].shown = &filter3550Shown;
    table[kinds::filter3550].switchRule = &filter3550Switch;
}
} // namespace tessivane
