#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tessivane::editor
{
// The product's mark, a woven square, filled in the given colour.
std::unique_ptr<juce::Drawable> makeProductMark (juce::Colour colour);

// The picture beside an entry of the logo's menu of the maker's pages: 0 the mark, then the chat server,
// the photo feed, the short-post feed, the social page and the video channel. Drawn in the menu's text
// colour; an index outside 0..5 gives none.
std::unique_ptr<juce::Drawable> makeLinkIcon (int index);

inline constexpr juce::uint32 linkIconColour = 0xff202020;
} // namespace tessivane::editor
