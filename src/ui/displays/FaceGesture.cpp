/*
 * Copies the pressed module's id and instance token, so neither is read from the module later.
 */
#include "ui/displays/FaceGesture.h"

#include "model/Module.h"

namespace tessivane
{
FaceGesture::FaceGesture (FaceGestureHost& gestureHost, const Module& pressed) noexcept
    : host (gestureHost)
    , moduleId (pressed.id)
    , token (pressed.instanceToken)
{
}
} // namespace tessivane
