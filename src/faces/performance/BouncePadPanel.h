#pragma once

#include "catalogue/Kinds.h"
#include "model/PanelResizeRule.h"

namespace tessivane
{
class PatchDocument;

// The Bounce Pad's square panel: its side is the instance's own (`padSize`), 196 to 772, and a
// minimised pad keeps it. The corner square resizes it by this rule (its face row names it).
inline constexpr PanelResizeRule bouncePadResize{.kind = kinds::bouncePad,
                                                 .whileMinimised = false,
                                                 .width = &Module::padSize,
                                                 .height = nullptr,
                                                 .widths = {196.0f, 772.0f}};

// The document edit of the pad's side: clamped to its range; nothing for a side that is not finite, a
// minimised pad or a module of another kind.
void resizeBouncePad (PatchDocument& document, int moduleId, float size);
} // namespace tessivane
