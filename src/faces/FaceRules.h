#pragma once

#include <cstdint>

// The forms of a kind's own answer about one of its controls, which the face records' rules share.
namespace tessivane
{
// A kind's own answer to a question about one of its controls; `general`: the general rule answers.
enum class FaceRule : std::uint8_t
{
    general,
    yes,
    no
};

// A kind's answer about one of its controls: yes or no, or yes / no / the general rule.
using ControlQuestion = bool (*) (int control) noexcept;
using ControlRule = FaceRule (*) (int control) noexcept;
} // namespace tessivane
