// The untrusted-XML door must refuse a document of more elements or attributes than any patch holds before the
// framework's parser sees it: a file of empty sibling elements at the 512 MiB size cap once parsed for
// 48 s into 7.4 GB. The argument is the document's size in MiB.

#include "patchfile/SafeXml.h"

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
} // namespace

BENCHMARK_MAIN();
