#include "base/CompactNumber.h"

#include <array>
#include <charconv>
#include <string_view>

namespace tessivane
{
juce::String formatCompactNumber (double value)
{
    // std::to_chars rounds the exact binary value (2.675 is stored just below it and gives
    // 2.67) and ignores the process locale, so a host that changes the locale cannot turn
    // the point into a comma. The buffer holds the widest double in fixed notation.
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars (buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    jassert (error == std::errc());
    juce::ignoreUnused (error);

    std::string_view text (buffer.data(), (size_t)(end - buffer.data()));

    while (text.ends_with ('0'))
        text.remove_suffix (1);

    while (text.ends_with ('.'))
        text.remove_suffix (1);

    if (text == "-0")
        return "0";

    return juce::String (text.data(), text.size());
}
} // namespace tessivane
