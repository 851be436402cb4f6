#pragma once

namespace velmor
{
// The version the program announces (About window) and compares news against.
inline constexpr const char* productVersion = "0.9.1";
// A short identifier of the build, shown after the version.
inline constexpr const char* buildIdentifier = "ovt-2611";
} // namespace velmor
