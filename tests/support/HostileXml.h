#pragma once

#include <string>

namespace tessivane::test
{
// A well-formed document of `names` distinct attribute names in descending order, `perElement` of them
// to an element: <r><e qzzzzz="" qzzzzy="" .../>...</r>. Descending names cost the framework's
// name pool the most: each one goes to the front of its sorted array.
inline std::string descendingAttributeNames (int names, int perElement = 1024)
{
    std::string text = "<r>";
    text.reserve ((size_t)names * 10 + (size_t)names / (size_t)perElement * 6 + 16);
    for (int index = 0; index < names; ++index)
    {
        if (index % perElement == 0)
            text += index == 0 ? "<e" : "/><e";
        // Five letters counting down from "zzzzz" after a fixed "q": 11,881,376 names at most.
        std::string name = "qzzzzz";
        auto remaining = index;
        for (auto position = name.size() - 1; position > 0 && remaining > 0; --position)
        {
            name[position] = (char)('z' - remaining % 26);
            remaining /= 26;
        }
        text += " " + name + "=\"\"";
    }
    return text + (names > 0 ? "/></r>" : "</r>");
}
} // namespace tessivane::test
