#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmor
{
// The family and style names of each face of a font collection (.ttc) held in memory, in face
// order; empty when the data is not a well-formed collection.
struct CollectionFace
{
    juce::String family, style;
};
juce::Array<CollectionFace> readCollectionFaces (const juce::MemoryBlock& collection);

// A typeface for one face of a collection: a copy of the collection whose first face entry points
// at the wanted face, so the framework's loader (which opens the first face) reads that one.
juce::Typeface::Ptr typefaceFromCollection (const juce::MemoryBlock& collection, int faceIndex);

// Looks for the family (regular or bold face) in the font collections of the system font folders.
juce::Typeface::Ptr typefaceFromCollections (const juce::String& family, bool bold);
} // namespace velmor
