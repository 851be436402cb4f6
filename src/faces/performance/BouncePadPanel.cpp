/*
 * Passes one side length as both width and height, keeping the pad square.
 */
#include "faces/performance/BouncePadPanel.h"

#include "model/PatchDocument.h"

namespace tessivane
{
void resizeBouncePad (PatchDocument& document, int moduleId, float size)
{
    document.resizePanel (moduleId, bouncePadResize, {size, size});
}
} // namespace tessivane
