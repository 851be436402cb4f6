#pragma once

#include "model/Patch.h"

#include <optional>

namespace tessivane
{
// The controllers whose number of pads or buttons changes in place: the pads (kinds 68, 69 and 58
// for 4, 8 and 16 pads) and Gate Buttons (kind 71, 1 to 8 buttons). Each pad or button has one
// parameter and its own outputs, so a change renumbers outputs and drops the parameters of the
// pads or buttons that go.

// The module's pad or button count; nothing for other kinds.
[[nodiscard]] std::optional<int> controllerButtonCount (const Module& module) noexcept;

// Whether the module's kind can have `count` pads or buttons.
bool isValidControllerButtonCount (const Module& module, int count) noexcept;

// The output that `output` becomes when the module's count changes from `oldCount` to `newCount`;
// -1 when it disappears. Pads keep their three shared outputs, then one note output and one trigger
// output per pad; a Gate Button has output p for button p.
int remapControllerOutput (Kind kind, int oldCount, int newCount, int output) noexcept;

// Whether a cable of the patch starts at an output that the new count removes.
bool controllerCountDisconnects (const Patch& patch, const Module& module, int newCount);

// Changes the module's count: the kind (pads) or `buttons` (Gate Buttons), the parameters of added
// and removed pads, cables, performance-view bindings and macro targets; the group grows to fit.
void setControllerCount (Patch& patch, int moduleId, int newCount);
} // namespace tessivane
