// The one place that names every kind's display painter and hit test. A kind without a row draws
// nothing in its display area and has nothing to hit there.

#include "displays/DisplayPainters.h"

namespace tessivane
{
namespace
{
DisplayPainterTable::Rows makeRows() noexcept
{
    DisplayPainterTable::Rows rows{};
    // Each kind's display adds its row here: rows[kinds::<kind>] = {&paint<Kind>Display, &<kind>TargetAt,
    // &make<Kind>DisplayState}, from the header of the kind's display files in src/displays.
    return rows;
}
} // namespace

const DisplayPainterTable& displayPainters() noexcept
{
    static const DisplayPainterTable table{makeRows()};
    return table;
}
} // namespace tessivane
