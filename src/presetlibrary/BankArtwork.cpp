/*
 * Finds the picture that stands for a bank by trying the image files of its folder one after
 * another. Names are ranked and sorted first, then each file is stamped, looked up in the cache by
 * path, and read and decoded only when its stamp is new or changed. Decoding checks the size
 * declared in the header before it hands the bytes to decodePicture, then shrinks the result. The
 * cache keeps its entries in a vector with a map from path to index, and the two must change
 * together.
 */
#include "presetlibrary/BankArtwork.h"

#include "base/FileNames.h"
#include "base/FolderEntries.h"
#include "base/RegularFileReading.h"
#include "presetlibrary/FileStamp.h"
#include "presetlibrary/NaturalOrder.h"
#include "presetlibrary/PictureDecoding.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tessivane::presets
{
namespace
{
// Decoding takes four bytes a pixel before the picture is scaled down: a header that declares more is
// refused instead of being given gigabytes.
constexpr int maximumDecodedSide = 16384;
// A side within its limit is not enough: 16384 x 1024 just fits this total, 16384 x 1025 does not.
constexpr std::int64_t maximumDecodedPixels = 16LL * 1024 * 1024;

// Lower ranks are tried first: bank.png gives 0, Bank.jpg 1, cover.png 2 and front.jpg 3. The full
// name is tested before the stem because bank.png has the stem "bank" too and would otherwise get
// 1.
int artworkRank (const juce::String& fileName)
{
    if (fileName.equalsIgnoreCase ("bank.png"))
        return 0;
    const auto stem = nameBeforeExtension (fileName);
    if (stem.equalsIgnoreCase ("bank"))
        return 1;
    return stem.equalsIgnoreCase ("cover") ? 2 : 3;
}

// A file of the folder with what its place in the order depends on, worked out once: a folder of
// thousands of candidates is sorted in n log n comparisons.
struct Candidate
{
    juce::File file;
    juce::String name;
    int rank;
};

// Within a rank art2.jpg comes before art10.jpg. compareNaturally ends with an exact comparison,
// so names that differ only in case still have a fixed order.
bool comesBefore (const Candidate& a, const Candidate& b)
{
    return a.rank != b.rank ? a.rank < b.rank : compareNaturally (a.name, b.name) < 0;
}

unsigned bigEndian16 (const unsigned char* bytes)
{
    return (unsigned)bytes[0] << 8 | bytes[1];
}

unsigned bigEndian32 (const unsigned char* bytes)
{
    return bigEndian16 (bytes) << 16 | bigEndian16 (bytes + 2);
}

// Walks the segments from just behind the two-byte start marker, which the caller has checked,
// until a frame header gives the size. Damaged or truncated input ends the walk with nothing.
std::optional<juce::Point<int>> jpegDimensions (const unsigned char* bytes, std::size_t size)
{
    std::size_t position = 2;
    // Two marker bytes and two length bytes must be readable.
    while (position + 4 <= size)
    {
        if (bytes[position] != 0xFF)
            return {};
        const auto marker = bytes[position + 1];
        if (marker == 0xFF)
        {
            ++position; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
        {
            position += 2; // markers without a length
            continue;
        }
        const auto length = bigEndian16 (bytes + position + 2);
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditions).
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame)
        {
            // Behind the marker come length (2 bytes), precision (1), height (2) and width (2), so
            // nine bytes are needed and the height is stored before the width.
            if (position + 9 > size)
                return {};
            return juce::Point<int> ((int)bigEndian16 (bytes + position + 7), (int)bigEndian16 (bytes + position + 5));
        }
        // The length counts its own two bytes, so a smaller value is malformed. A segment at
        // position 2 with length 16 ends at 20.
        if (length < 2)
            return {};
        position += 2 + length;
    }
    return {};
}

// The entries of the folder, hidden ones too, whose names end in an image extension, in the order they
// are tried. Every rebuild of the bank list reads every bank folder, so the names are filtered before
// anything is asked of a file.
std::vector<Candidate> listCandidates (const juce::File& folder)
{
    std::vector<Candidate> candidates;
    for (auto& entry : listFolderEntries (folder))
        if (!entry.isFolder && entry.file.hasFileExtension ("png;jpg;jpeg"))
            candidates.push_back ({std::move (entry.file), entry.name, artworkRank (entry.name)});
    std::sort (candidates.begin(), candidates.end(), comesBefore);
    return candidates;
}

// The product is taken in 64 bits. 5000 x 3000 passes with 15,000,000 pixels; 5000 x 4000 is
// refused although both sides are allowed.
bool isDecodableSize (juce::Point<int> size)
{
    return size.x > 0 && size.y > 0 && size.x <= maximumDecodedSide && size.y <= maximumDecodedSide &&
           (std::int64_t)size.x * size.y <= maximumDecodedPixels;
}

juce::Image decodeArtwork (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (readRegularFile (file, (std::size_t)maximumArtworkBytes, bytes) != RegularFileReading::read)
        return {};
    return decodeArtworkBytes (bytes.getData(), bytes.getSize());
}
} // namespace

// The pointer goes into the vector, so it is valid only until the next add or forgetFolder.
ArtworkCacheEntry* ArtworkCache::find (const juce::File& file)
{
    const auto found = indexByPath.find (file.getFullPathName());
    return found == indexByPath.end() ? nullptr : &entries[found->second];
}

// The path must not be in the cache yet. The index is recorded before the push, while the size is
// still the new entry's position and the entry has not been moved from.
ArtworkCacheEntry& ArtworkCache::add (ArtworkCacheEntry entry)
{
    indexByPath[entry.file.getFullPathName()] = entries.size();
    entries.push_back (std::move (entry));
    return entries.back();
}

void ArtworkCache::forgetFolder (const juce::File& folder)
{
    const auto& path = folder.getFullPathName();
    const auto inFolder = [&path] (const ArtworkCacheEntry& entry)
    { return entry.file.getParentDirectory().getFullPathName().equalsIgnoreCase (path); };
    entries.erase (std::remove_if (entries.begin(), entries.end(), inFolder), entries.end());
    entries.shrink_to_fit();
    // Erasing shifted the entries behind the removed ones, so every stored index is worked out
    // again.
    indexByPath.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
        indexByPath[entries[i].file.getFullPathName()] = i;
}

juce::Image decodeArtworkBytes (const void* data, std::size_t size)
{
    const auto declared = readImageDimensions (data, size);
    if (!declared || !isDecodableSize (*declared))
        return {};
    auto image = decodePicture (data, size, {maximumDecodedSide, maximumDecodedPixels});
    if (!image.isValid())
        return {};
    const auto larger = std::max (image.getWidth(), image.getHeight());
    if (larger <= maximumArtworkSide)
        return image;
    // 3000 x 2000 becomes 768 x 512. A very thin picture such as 16384 x 10 would round to a
    // height of 0, hence the minimum of 1.
    const auto scale = (double)maximumArtworkSide / larger;
    const auto scaled = [scale] (int side) { return std::max (1, juce::roundToInt (side * scale)); };
    return image.rescaled (scaled (image.getWidth()), scaled (image.getHeight()),
                           juce::Graphics::highResamplingQuality);
}

std::optional<juce::Point<int>> readImageDimensions (const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*> (data);
    if (bytes == nullptr)
        return {};
    // The signature takes 8 bytes and the chunk length 4, then IHDR follows at 12, the width at 16
    // and the height at 20.
    if (size >= 24 && std::memcmp (bytes, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp (bytes + 12, "IHDR", 4) == 0)
    {
        const auto width = bigEndian32 (bytes + 16);
        const auto height = bigEndian32 (bytes + 20);
        // Such a value would turn negative as an int. The largest int is reported instead, which
        // isDecodableSize refuses.
        if (width > (unsigned)std::numeric_limits<int>::max() || height > (unsigned)std::numeric_limits<int>::max())
            return juce::Point<int> (std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
        return juce::Point<int> ((int)width, (int)height);
    }
    if (size >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return jpegDimensions (bytes, size);
    // GIF stores both sides with the low byte first, unlike the other two formats.
    if (size >= 10 && std::memcmp (bytes, "GIF8", 4) == 0)
        return juce::Point<int> ((int)(bytes[6] | bytes[7] << 8), (int)(bytes[8] | bytes[9] << 8));
    return {};
}

bool compareArtworkFiles (const juce::File& a, const juce::File& b)
{
    const auto candidate = [] (const juce::File& file) {
        return Candidate{file, file.getFileName(), artworkRank (file.getFileName())};
    };
    return comesBefore (candidate (a), candidate (b));
}

juce::Image findBankArtwork (const juce::File& bankFolder, ArtworkCache& cache)
{
    if (bankFolder.getFullPathName().isEmpty() || !bankFolder.isDirectory())
        return {};

    for (const auto& candidate : listCandidates (bankFolder))
    {
        const auto& file = candidate.file;
        const auto stamp = readFileStamp (file);
        // Only regular files are read: a pipe or a device named like an image would block or never end.
        if (!stamp.isRegularFile || stamp.size == 0 || stamp.size > maximumArtworkBytes)
            continue;

        // Used only within this round, because an add in a later one may move the entries.
        auto* cached = cache.find (file);
        if (cached == nullptr)
            cached = &cache.add ({file, {}, {}, {}});
        else if (cached->modificationTime == stamp.modificationTime && cached->size == stamp.size)
        {
            // The stamp is unchanged: a valid picture is the answer, and an invalid one records an
            // earlier failure, so the next candidate is tried.
            if (cached->image.isValid())
                return cached->image;
            continue;
        }
        // The stamp is stored whether or not decoding succeeds, which is how failures are
        // remembered. It was taken before the read, so a later change to the file normally shows
        // as a different stamp.
        cached->modificationTime = stamp.modificationTime;
        cached->size = stamp.size;
        cached->image = decodeArtwork (file);
        if (cached->image.isValid())
            return cached->image;
    }
    return {};
}
} // namespace tessivane::presets
