/*
 * Decodes PNG and JPEG bytes in memory into images of the framework. The first bytes choose
 * between libpng and libjpeg; either one checks the declared size against the limits before the
 * pixel buffer is allocated, and delivers rows of four bytes a pixel that imageFromBgra copies.
 * Failures come back as a null image, and so does a GIF, which is recognised but not decoded.
 */
#include "presetlibrary/PictureDecoding.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace tessivane::presets
{
namespace
{
// The sides are checked before they are multiplied, which keeps the product small. An empty
// picture is refused.
bool withinLimits (std::uint64_t width, std::uint64_t height, const PictureLimits& limits)
{
    return width > 0 && height > 0 && width <= (std::uint64_t)limits.side && height <= (std::uint64_t)limits.side &&
           width * height <= (std::uint64_t)limits.pixels;
}

// Rows of 8-bit B, G, R, A, not premultiplied, as an image of the framework's own.
juce::Image imageFromBgra (const unsigned char* pixels, int width, int height, bool hasAlpha)
{
    // The image is not cleared, because the loops below write every pixel.
    juce::Image image (hasAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData destination (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        const auto* source = pixels + (std::size_t)y * (std::size_t)width * 4;
        auto* line = destination.getLinePointer (y);
        for (int x = 0; x < width; ++x, source += 4, line += destination.pixelStride)
        {
            if (hasAlpha)
            {
                auto* pixel = reinterpret_cast<juce::PixelARGB*> (line);
                pixel->setARGB (source[3], source[2], source[1], source[0]);
                // PixelARGB holds colours already multiplied by their alpha, while the source rows
                // hold plain ones.
                pixel->premultiply();
            }
            else
                reinterpret_cast<juce::PixelRGB*> (line)->setARGB (255, source[2], source[1], source[0]);
        }
    }
    return image;
}

juce::Image decodePng (const void* data, std::size_t size, const PictureLimits& limits)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory (&png, data, size) == 0)
        return {};
    // Must be read before the format is overwritten below; it decides whether the image gets an
    // alpha channel.
    const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (!withinLimits (png.width, png.height, limits))
    {
        png_image_free (&png);
        return {};
    }
    // Asks libpng to convert whatever the file stores, such as a palette, grey or 16 bits a
    // channel, to 8-bit B, G, R, A.
    png.format = PNG_FORMAT_BGRA;
    // Rows lie without padding, matching the row stride of 0 passed below, which stands for the
    // smallest one.
    juce::HeapBlock<unsigned char> pixels ((std::size_t)png.width * png.height * 4);
    // The simplified reader catches every error of libpng itself and frees what it made.
    if (png_image_finish_read (&png, nullptr, pixels.get(), 0, nullptr) == 0 || PNG_IMAGE_FAILED (png))
    {
        png_image_free (&png);
        return {};
    }
    return imageFromBgra (pixels.get(), (int)png.width, (int)png.height, hasAlpha);
}

// libjpeg's error handler must not return: it jumps back to where decoding began. The progress
// monitor leaves the same way once the file has more scans than the limit.
struct JpegErrors
{
    // Must stay the first member: the decoder's err points to it and is cast back to the whole
    // struct.
    jpeg_error_mgr manager;
    std::jmp_buf exit;
    jpeg_progress_mgr progress;
    int mostScans;
};

[[noreturn]] void leaveJpegDecoder (j_common_ptr decoder)
{
    std::longjmp (reinterpret_cast<JpegErrors*> (decoder->err)->exit, 1);
}

// libjpeg calls this repeatedly while it works. A progressive file may hold many small scans that
// each cost a pass over the picture, so its size in pixels alone does not bound the time.
void countJpegScans (j_common_ptr decoder)
{
    const auto* errors = reinterpret_cast<JpegErrors*> (decoder->err);
    if (decoder->is_decompressor && reinterpret_cast<j_decompress_ptr> (decoder)->input_scan_number > errors->mostScans)
        leaveJpegDecoder (decoder);
}

// CMYK rows (four bytes a pixel) become B, G, R, A in place: each colour is the light its ink and the
// black let through. Adobe's applications store the inks inverted (as that light), and mark their files.
void convertCmykRow (unsigned char* row, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, row += 4)
    {
        // Gives light from 0 to 255, whichever way the file stores its inks.
        const auto light = [inverted] (unsigned char value) { return inverted ? (unsigned)value : 255u - value; };
        const auto black = light (row[3]);
        // Adding 127 rounds the division to the nearest value. Light 200 under black light 128
        // gives (25600 + 127) / 255 = 100.
        const auto channel = [&] (unsigned char value) { return (unsigned char)((light (value) * black + 127) / 255); };
        // All three are worked out before the row is written, since red and blue swap places.
        const auto red = channel (row[0]), green = channel (row[1]), blue = channel (row[2]);
        row[0] = blue;
        row[1] = green;
        row[2] = red;
        row[3] = 255;
    }
}

void ignoreJpegOutput (j_common_ptr) {}

// Kept apart from anything with a destructor: a jump out of libjpeg skips every frame between.
bool decodeJpegInto (const void* data, std::size_t size, const PictureLimits& limits, unsigned char*& pixels,
                     JDIMENSION& width, JDIMENSION& height)
{
    // Zeroed, so that destroying it is valid even when creating it fails.
    jpeg_decompress_struct decoder{};
    JpegErrors errors{};
    // The handlers are in place before the decoder is created, because creation can already report
    // an error.
    decoder.err = jpeg_std_error (&errors.manager);
    errors.manager.error_exit = leaveJpegDecoder;
    errors.manager.output_message = ignoreJpegOutput;
    errors.progress.progress_monitor = countJpegScans;
    errors.mostScans = limits.jpegScans;
    pixels = nullptr;
    // Errors inside libjpeg land here a second time with a nonzero value. pixels refers to a
    // variable of the caller, so a buffer allocated after this point is still known and can be
    // freed; before that it is null, which free accepts.
    if (setjmp (errors.exit) != 0)
    {
        jpeg_destroy_decompress (&decoder);
        std::free (pixels);
        pixels = nullptr;
        return false;
    }
    jpeg_create_decompress (&decoder);
    // Set after creation, which clears the struct apart from a few members such as err.
    decoder.progress = &errors.progress;
    jpeg_mem_src (&decoder, static_cast<const unsigned char*> (data), (unsigned long)size);
    jpeg_read_header (&decoder, TRUE);
    if (!withinLimits (decoder.image_width, decoder.image_height, limits))
    {
        jpeg_destroy_decompress (&decoder);
        return false;
    }
    // libjpeg turns YCCK into CMYK but neither into BGRA, so those rows are converted here one by
    // one.
    const bool cmyk = decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK;
    const bool inverted = decoder.saw_Adobe_marker;
    decoder.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress (&decoder);
    // The output size is settled only once decompression has started.
    width = decoder.output_width;
    height = decoder.output_height;
    const auto stride = (std::size_t)width * 4;
    pixels = static_cast<unsigned char*> (std::malloc (stride * height));
    if (pixels == nullptr)
    {
        jpeg_destroy_decompress (&decoder);
        return false;
    }
    while (decoder.output_scanline < decoder.output_height)
    {
        // output_scanline is the number of rows already delivered, so it is also the index of the
        // next one; libjpeg advances it with each row read.
        JSAMPROW row = pixels + stride * decoder.output_scanline;
        if (jpeg_read_scanlines (&decoder, &row, 1) == 1 && cmyk)
            convertCmykRow (row, width, inverted);
    }
    // Reads on to the end of the file and may add warnings, so they are counted only afterwards.
    jpeg_finish_decompress (&decoder);
    // A damaged or cut-off file only warns, and the missing part comes out grey.
    const bool clean = errors.manager.num_warnings == 0;
    jpeg_destroy_decompress (&decoder);
    if (!clean)
    {
        std::free (pixels);
        pixels = nullptr;
    }
    return clean;
}

// On success the buffer belongs to this function, which frees it once the pixels are copied. On
// failure decodeJpegInto leaves nothing to free.
juce::Image decodeJpeg (const void* data, std::size_t size, const PictureLimits& limits)
{
    unsigned char* pixels = nullptr;
    JDIMENSION width = 0, height = 0;
    if (!decodeJpegInto (data, size, limits, pixels, width, height))
        return {};
    auto image = imageFromBgra (pixels, (int)width, (int)height, false);
    std::free (pixels);
    return image;
}
} // namespace

// Each length is checked before the bytes are compared, so short or empty input is unknown.
PictureFormat pictureFormatOf (const void* data, std::size_t size) noexcept
{
    const auto* bytes = static_cast<const unsigned char*> (data);
    if (bytes == nullptr)
        return PictureFormat::unknown;
    if (size >= 8 && std::memcmp (bytes, "\x89PNG\r\n\x1a\n", 8) == 0)
        return PictureFormat::png;
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return PictureFormat::jpeg;
    if (size >= 6 && (std::memcmp (bytes, "GIF87a", 6) == 0 || std::memcmp (bytes, "GIF89a", 6) == 0))
        return PictureFormat::gif;
    return PictureFormat::unknown;
}

juce::Image decodePicture (const void* data, std::size_t size, const PictureLimits& limits)
{
    switch (pictureFormatOf (data, size))
    {
        case PictureFormat::png:
            return decodePng (data, size, limits);
        case PictureFormat::jpeg:
            return decodeJpeg (data, size, limits);
        case PictureFormat::gif:
        case PictureFormat::unknown:
            break;
    }
    return {};
}
} // namespace tessivane::presets
