/*
 * Finds modules and saved groups by typed text, ignoring case. A query is trimmed and split at
 * white space, and containsAllTokens then accepts a text that holds each piece, in any order and
 * also inside a word. searchModules ranks its hits by how closely a name fits before it falls back
 * on categories and taglines.
 */
#include "browserlibrary/ModuleSearch.h"

#include "browserlibrary/ModuleBrowserCatalogue.h"

#include <array>

namespace tessivane
{
juce::StringArray searchTokens (const juce::String& query)
{
    const auto text = query.trim();
    if (text.isEmpty())
        return {};
    juce::StringArray tokens;
    tokens.addTokens (text, " \n\r\t", {});
    return tokens;
}

bool containsAllTokens (const juce::StringArray& tokens, const juce::String& text)
{
    // An empty list passes, so a blank query keeps every saved group, while searchModules returns
    // nothing for one.
    for (const auto& token : tokens)
        if (!text.containsIgnoreCase (token))
            return false;
    return true;
}

bool savedGroupNameMatches (const juce::String& query, const juce::String& name)
{
    return containsAllTokens (searchTokens (query), name);
}

std::vector<const ModuleDefinition*>
searchModules (const juce::String& query, const std::vector<const ModuleDefinition*>& modules, PatchLabelStyle style)
{
    const auto q = query.trim();
    if (q.isEmpty())
        return {};
    const auto tokens = searchTokens (q);

    // One list per rank, best first. A module joins the first rank it fits, so it is never listed
    // twice for matching twice. For "filter", the name "Filter" ranks first, "Filter Bank" second
    // and "Comb Filter" third.
    std::array<std::vector<const ModuleDefinition*>, 4> tiers;
    for (const auto* module : modules)
    {
        const std::array<juce::String, 3> names{moduleTileTitle (*module, style), module->name, moduleAlias (*module)};
        const auto anyName = [&names] (auto&& test)
        {
            for (const auto& name : names)
                if (test (name))
                    return true;
            return false;
        };

        if (anyName ([&q] (const juce::String& name) { return name.equalsIgnoreCase (q); }))
            tiers[0].push_back (module);
        else if (anyName ([&q] (const juce::String& name) { return name.startsWithIgnoreCase (q); }))
            tiers[1].push_back (module);
        else if (anyName ([&tokens] (const juce::String& name) { return containsAllTokens (tokens, name); }))
            tiers[2].push_back (module);
        else
        {
            // Built only for the modules the names did not find.
            const auto said = names[0] + " " + names[1] + " " + names[2] + " " + module->category + " " +
                              browserCategoryForKind (module->kind) + " " +
                              moduleTagline (module->kind, PatchLabelStyle::hardware) + " " +
                              moduleTagline (module->kind, PatchLabelStyle::descriptive);
            // Here the pieces may be spread out, one in a name and another in the category,
            // whereas the rank above needs them all in one name.
            if (containsAllTokens (tokens, said))
                tiers[3].push_back (module);
        }
    }

    std::vector<const ModuleDefinition*> found;
    // Within a rank the modules keep the order of the list passed in.
    for (const auto& tier : tiers)
        found.insert (found.end(), tier.begin(), tier.end());
    return found;
}
} // namespace tessivane
