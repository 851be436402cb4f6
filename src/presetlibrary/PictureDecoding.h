#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <cstdint>

// Pictures from outside (bank artwork, the bank photo), decoded by the system's PNG and JPEG libraries
// through their own error handling: an error in the bytes leaves the decoder for good (libpng's
// simplified reader, libjpeg with an error handler that jumps out), where the framework's loaders let
// the library carry on after an error and can crash on a damaged file. Only the format the bytes are
// in is decoded, whatever the file's name says.
namespace tessivane::presets
{
enum class PictureFormat
{
    unknown,
    png,
    jpeg,
    gif
};

// The format the bytes are in, told by their first bytes.
PictureFormat pictureFormatOf (const void* data, std::size_t size) noexcept;

// What a picture may declare before it is decoded (the decoders allocate the whole picture first), and
// how many scans a progressive JPEG may have: each scan is a pass over the whole picture, and a file of
// thousands of tiny scans keeps the decoder busy for minutes. Ordinary progressive files have about ten.
struct PictureLimits
{
    int side = 16384;
    std::int64_t pixels = 16LL * 1024 * 1024;
    int jpegScans = 100;
};

// The PNG or JPEG picture in the bytes; a null image for any other format, a picture larger than the
// limits, or bytes that do not decode cleanly (a damaged or cut-off file, which the libraries would
// otherwise patch up with grey). CMYK and YCCK JPEGs are converted to RGB, inverted as Adobe's
// applications write them when the file carries Adobe's marker.
juce::Image decodePicture (const void* data, std::size_t size, const PictureLimits& limits = {});
} // namespace tessivane::presets
