// The untrusted-XML door must refuse a document of more elements or attributes than any patch holds before the
// framework's parser sees it: a file of empty sibling elements at the 512 MiB size cap once parsed for
// 48 s into 7.4 GB. The argument is the document's size in MiB.

#include "patchfile/PatchXml.h"
#include "patchfile/PatchXmlElementBound.h"
#include "patchfile/SafeXml.h"
#include "support/HostileXml.h"
#include "support/LargestPatch.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using namespace tessivane;

std::string emptySiblings (std::size_t bytes)
{
    std::string text = "<Tessivane schema=\"1\"><GRAPH/>";
    const std::string end = "</Tessivane>";
    text.reserve (bytes);
    while (text.size() + 4 + end.size() <= bytes)
        text += "<b/>";
    return text + end;
}

void refuseEmptySiblings (benchmark::State& state)
{
    const auto text = emptySiblings ((std::size_t)state.range (0) * 1024 * 1024);
    for (auto _ : state)
    {
        auto parsed = parseUntrustedXml (text.data(), text.size());
        if (parsed.refusal != XmlRefusal::tooManyElements)
            state.SkipWithError ("the document was not refused for its elements");
        benchmark::DoNotOptimize (parsed);
    }
    state.SetBytesProcessed ((std::int64_t)state.iterations() * (std::int64_t)text.size());
}

BENCHMARK (refuseEmptySiblings)->Arg (1)->Arg (64)->Arg (511)->Unit (benchmark::kMillisecond);

// Elements of 1,024 empty attributes each: few elements, but each attribute is a node of the parser's.
std::string shortAttributes (std::size_t bytes)
{
    std::string element = "<b";
    for (int i = 0; i < maximumXmlAttributesPerElement; ++i)
        element += " a=\"\"";
    element += "/>";
    std::string text = "<Tessivane schema=\"1\">";
    const std::string end = "</Tessivane>";
    text.reserve (bytes);
    while (text.size() + element.size() + end.size() <= bytes)
        text += element;
    return text + end;
}

void refuseShortAttributes (benchmark::State& state)
{
    const auto text = shortAttributes ((std::size_t)state.range (0) * 1024 * 1024);
    for (auto _ : state)
    {
        auto parsed = parseUntrustedXml (text.data(), text.size());
        if (parsed.refusal != XmlRefusal::tooManyAttributesInAll)
            state.SkipWithError ("the document was not refused for its attributes");
        benchmark::DoNotOptimize (parsed);
    }
    state.SetBytesProcessed ((std::int64_t)state.iterations() * (std::int64_t)text.size());
}

BENCHMARK (refuseShortAttributes)->Arg (64)->Arg (511)->Unit (benchmark::kMillisecond);

// Distinct attribute names in descending order, 1,024 to an element: each new name once went to the front
// of the framework's sorted name pool, and 400,000 of them parsed for 406 s. Goal: refused in under 0.5 s.
// The argument is the number of names.
void refuseDescendingNames (benchmark::State& state)
{
    const auto text = tessivane::test::descendingAttributeNames ((int)state.range (0));
    for (auto _ : state)
    {
        auto parsed = parseUntrustedXml (text.data(), text.size());
        if (parsed.refusal != XmlRefusal::tooManyAttributeNames)
            state.SkipWithError ("the document was not refused for its attribute names");
        benchmark::DoNotOptimize (parsed);
    }
}

BENCHMARK (refuseDescendingNames)->Arg (400000)->Unit (benchmark::kMillisecond);

// The largest patch every read limit allows, as a host or file gives it: through the door, then read
// into a document state. Goal: under 5 s. Argument 0: the patch as written (64 snapshots of parameter
// values); 1: its graph stored again as 64 whole-graph snapshots, as older files keep them.
void readLargestAcceptedPatch (benchmark::State& state)
{
    const auto largest = tessivane::test::largestState();
    auto root = writePatchXml (largest, {});
    if (state.range (0) == 1)
    {
        root = writePatchXml (
            [&]
            {
                auto withoutSnapshots = largest;
                withoutSnapshots.snapshots = {};
                return withoutSnapshots;
            }(),
            {});
        const auto graph = *root->getChildByName ("GRAPH");
        for (int slot = 0; slot < snapshotSlotsPerDocument; ++slot)
        {
            auto* snapshot = new juce::XmlElement (graph);
            snapshot->setTagName ("SNAPSHOT");
            snapshot->setAttribute ("slot", slot);
            snapshot->deleteAllChildElementsWithTagName ("MACRO");
            root->addChildElement (snapshot);
        }
    }
    const auto text = root->toString().toStdString();
    for (auto _ : state)
    {
        auto parsed = parseUntrustedXml (text.data(), text.size());
        DocumentState read;
        if (parsed.element == nullptr || readPatchXml (*parsed.element, read, false, {}).isNotEmpty())
            state.SkipWithError ("the largest patch was not read");
        benchmark::DoNotOptimize (read);
    }
    state.counters["MiB"] = (double)text.size() / (1024.0 * 1024.0);
}

BENCHMARK (readLargestAcceptedPatch)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

// The worst document the door lets through, patch or not: every cap at once. As many distinct names as
// allowed, in descending order; as many attributes as allowed, 1,024 to an element; the rest of the
// 512 MiB in their values. Only the framework's parse is timed.
std::string largestAcceptedDocument()
{
    constexpr auto perElement = (std::int64_t)maximumXmlAttributesPerElement;
    const auto names = tessivane::test::descendingAttributeNames (maximumXmlDistinctAttributeNames);
    const std::int64_t elements = (maximumPatchXmlAttributes - maximumXmlDistinctAttributeNames) / perElement;
    const auto attributes = elements * perElement;
    const auto nameBytes = (std::int64_t)names.size();
    // Each attribute " qzzzzz=\"...\"" holds 10 bytes besides its value.
    const auto valueBytes = std::max<std::int64_t> (
        0, ((std::int64_t)maximumPatchXmlBytes - nameBytes - elements * 6 - 64) / attributes - 10);
    const std::string value ((size_t)valueBytes, 'v');

    std::string text = names.substr (0, names.size() - 4); // without "</r>"
    text.reserve (maximumPatchXmlBytes);
    for (std::int64_t element = 0; element < elements; ++element)
    {
        text += "<e";
        for (std::int64_t attribute = 0; attribute < perElement; ++attribute)
            text += " qzzzzz=\"" + value + "\"";
        text += "/>";
    }
    return text + "</r>";
}

void parseLargestAcceptedDocument (benchmark::State& state)
{
    const auto text = largestAcceptedDocument();
    for (auto _ : state)
    {
        auto parsed = parseUntrustedXml (text.data(), text.size());
        if (parsed.element == nullptr)
            state.SkipWithError ("the largest accepted document was refused");
        benchmark::DoNotOptimize (parsed);
    }
    state.counters["MiB"] = (double)text.size() / (1024.0 * 1024.0);
}

BENCHMARK (parseLargestAcceptedDocument)->Unit (benchmark::kMillisecond)->Iterations (1);
} // namespace

BENCHMARK_MAIN();
