#include "engine/PreviewState.h"

#include <algorithm>

namespace tessivane
{
// The editor's copy races with the audio thread's writes by design: the sequence counter tells the
// reader afterwards whether the copy may be used. The copy is word by word through volatile reads so
// the compiler cannot fold it into something that assumes the bytes hold still, and the race checker
// is told that this one reader is intended.
#if defined(__clang__) || defined(__GNUC__)
#define TESSIVANE_SEQUENCE_READER __attribute__ ((no_sanitize ("thread"))) __attribute__ ((noinline))
#else
#define TESSIVANE_SEQUENCE_READER
#endif

TESSIVANE_SEQUENCE_READER void copyWhileWritten (void* destination, const void* source, std::size_t bytes) noexcept
{
    auto* to = static_cast<unsigned char*> (destination);
    const auto* from = static_cast<const volatile unsigned char*> (source);
    const std::size_t words = bytes / sizeof (std::uint64_t);
    const auto* fromWords = reinterpret_cast<const volatile std::uint64_t*> (from);
    for (std::size_t i = 0; i < words; ++i)
    {
        const std::uint64_t word = fromWords[i];
        std::copy_n (reinterpret_cast<const unsigned char*> (&word), sizeof word, to + i * sizeof word);
    }
    for (std::size_t i = words * sizeof (std::uint64_t); i < bytes; ++i)
        to[i] = from[i];
}
} // namespace tessivane
