#include "browserlibrary/ModuleHelp.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleDefinition.h"
#include "ui/browser/ModuleBrowser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

// Every kind's browser icon and help text, summed up by catalogue category in digests taken when the
// families took their icons and help over from the browser's tables. The pictures and texts are meant
// to stay as they are: a change to one shows here by its category, and the message prints the new
// figures to record once the change is meant.
namespace tessivane
{
namespace
{
// 64-bit FNV-1a, enough to tell a changed pixel or letter apart.
struct Digest
{
    std::uint64_t value = 0xcbf29ce484222325ull;

    void add (const void* data, size_t size) noexcept
    {
        const auto* bytes = static_cast<const unsigned char*> (data);
        for (size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 0x100000001b3ull;
    }
    void add (std::uint32_t number) noexcept { add (&number, sizeof number); }
    // Text with its end, so that "ab" + "c" and "a" + "bc" differ; null apart from empty.
    void add (const char* text) noexcept
    {
        if (text == nullptr)
            return add (0xffffffffu);
        add (text, std::char_traits<char>::length (text) + 1);
    }
    void add (const juce::String& text) noexcept { add (text.toRawUTF8()); }
};

// The kind's icon as the browser draws it at (2, 2) in a 40 x 40 picture.
void addGlyph (Digest& digest, Kind kind)
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        ModuleBrowser::drawGlyph (g, kind, 0xff4fb0e0, {2.0f, 2.0f});
    }
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            digest.add (image.getPixelAt (x, y).getARGB());
}

// The kind's help: its titles in every label style, its summary and its suggestions in both editions.
void addHelp (Digest& digest, Kind kind)
{
    for (const auto style : {PatchLabelStyle::notChosen, PatchLabelStyle::descriptive, PatchLabelStyle::hardware})
        digest.add (ui::moduleHelp::title (kind, style));
    digest.add (ui::moduleHelp::summary (kind));
    for (const auto edition : {Edition::standalone, Edition::effect})
    {
        const auto suggestions = ui::moduleHelp::suggestions (kind, edition);
        digest.add ((std::uint32_t)suggestions.size());
        for (const auto& suggestion : suggestions)
        {
            const auto& c = suggestion.connection;
            digest.add (suggestion.title);
            digest.add (suggestion.explanation);
            digest.add ((std::uint32_t)c.fromKind);
            digest.add (c.fromSocket);
            digest.add (c.fromSocket2);
            digest.add ((std::uint32_t)c.toKind);
            digest.add (c.toSocket);
            digest.add (c.toSocket2);
            digest.add (c.completeVoice ? 1u : 0u);
        }
    }
}

struct CategoryDigests
{
    std::uint64_t glyphs = 0;
    std::uint64_t help = 0;
    bool operator== (const CategoryDigests&) const = default;
};

std::map<std::string, CategoryDigests> digestsByCategory()
{
    std::map<std::string, Digest> glyphs, help;
    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        const auto& definition = findModuleDefinition (kind, 0, false);
        const auto category = definition.category.isEmpty() ? "(no category)" : definition.category.toStdString();
        addGlyph (glyphs[category], kind);
        addHelp (help[category], kind);
    }
    std::map<std::string, CategoryDigests> digests;
    for (const auto& [category, digest] : glyphs)
        digests[category] = {digest.value, help[category].value};
    return digests;
}

// The figures of the day the families took their icons and help over.
const std::map<std::string, CategoryDigests> recorded = {
    {"(no category)", {0xf455ab85565f02b1ull, 0xfac7229d61ba034eull}},
    {"Controllers", {0xd23ffa2a199288fdull, 0xf61fa85dff96b278ull}},
    {"Effects", {0x7659c26aaaa0e325ull, 0x118c979790e97d05ull}},
    {"Input", {0x1f7e89a5bd65ff3aull, 0x6d6f86f6f84a8670ull}},
    {"Mixers", {0x65be3cde2e74221ull, 0xa3124621f889a2b2ull}},
    {"Modulation", {0xacbe5079642c774eull, 0xeac725acd48f4e6bull}},
    {"Output", {0x7d1f62c5f32ed1a9ull, 0xd20c0a10317d9557ull}},
    {"Percussion", {0x4cbb613f14892b42ull, 0xd4fdf71eedaa5a2aull}},
    {"Sequencing", {0xb474715a4d65f720ull, 0xf2da9f79dde91124ull}},
    {"Signal Tools", {0xef88362ec85746cbull, 0x53d51d5a8e51197aull}},
    {"Source", {0xa69cb1a1e5f36782ull, 0x3e89a11078d463beull}},
    {"Test Equipment", {0x3bc6408fcd2d12fdull, 0x47919489bba9240bull}},
    {"Tone", {0xb32100bfca789145ull, 0x3c061c05a9f7893full}},
    {"Utilities", {0x9797f526fe2bbeafull, 0x3ab92bd356ec566cull}},
};
} // namespace

TEST (KindGlyphsAndHelp, EveryKindsIconAndHelpTextStayAsRecorded)
{
    const auto digests = digestsByCategory();
    std::ostringstream current;
    for (const auto& [category, digest] : digests)
        current << "    {\"" << category << "\", {0x" << std::hex << digest.glyphs << "ull, 0x" << digest.help
                << std::dec << "ull}},\n";
    for (const auto& [category, digest] : digests)
    {
        SCOPED_TRACE ("category \"" + category + "\"");
        const auto found = recorded.find (category);
        if (found == recorded.end())
        {
            ADD_FAILURE() << "a category without recorded figures";
            continue;
        }
        EXPECT_EQ (digest.glyphs, found->second.glyphs) << "a glyph of this category changed";
        EXPECT_EQ (digest.help, found->second.help) << "a help text of this category changed";
    }
    EXPECT_EQ (digests.size(), recorded.size());
    if (digests != recorded)
        ADD_FAILURE() << "the figures now:\n" << current.str();
}
} // namespace tessivane
