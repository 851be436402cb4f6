#include "ui/canvas/WheelEdit.h"

namespace tessivane
{
WheelEdit::WheelEdit (WheelEditHost& gestureHost, int moduleId, int parameter) noexcept
    : host (gestureHost)
    , module (moduleId)
    , control (parameter)
{
}

void WheelEdit::step (float value)
{
    host.openUndoStep();
    host.setValue (module, control, value);
    deadline = host.now() + restMs;
}

bool WheelEdit::release (const GesturePointer&)
{
    host.closeUndoStep();
    return true;
}

void WheelEdit::cancel()
{
    host.closeUndoStep();
}
} // namespace tessivane
