/*
 * Checks which parameters glide during a morph, changing one trait at a time from a plain
 * continuous record: choices, the integer flag or the id "note" each turn the answer to false.
 */
#include "catalogue/MorphGlide.h"

#include <gtest/gtest.h>

namespace tessivane::morph_glide_rule_test
{
namespace
{
Parameter parameterWith (const char* id, juce::StringArray choices, bool integer)
{
    Parameter parameter;
    parameter.id = id;
    // The range is fixed, so it cannot explain a differing answer.
    parameter.minimum = 0.0f;
    parameter.maximum = 10.0f;
    parameter.choices = std::move (choices);
    parameter.integer = integer;
    return parameter;
}

TEST (GlidesDuringMorph, OnlyContinuousValuesGlide)
{
    EXPECT_TRUE (glidesDuringMorph (parameterWith ("rate", {}, false)));
    EXPECT_FALSE (glidesDuringMorph (parameterWith ("wave", {"Sine", "Saw"}, false)));
    EXPECT_FALSE (glidesDuringMorph (parameterWith ("stages", {}, true)));
    EXPECT_FALSE (glidesDuringMorph (parameterWith ("note", {}, false))); // a pitch switches
}
} // namespace
} // namespace tessivane::morph_glide_rule_test
