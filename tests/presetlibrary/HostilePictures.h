#pragma once

// Pictures made byte by byte for the decoder's limits: a PNG of many blank pixels that packs small, a
// progressive JPEG with as many scans as asked, and a CMYK JPEG as Adobe's applications write it.

#include <juce_core/juce_core.h>

#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

namespace tessivane::test
{
// A 1-bit grey PNG of the given size, all black: a few kilobytes for millions of pixels.
inline juce::MemoryBlock blankPng (int width, int height)
{
    juce::MemoryOutputStream out;
    const auto chunk = [&out] (const char* type, const juce::MemoryBlock& body)
    {
        juce::MemoryBlock typed (type, 4);
        typed.append (body.getData(), body.getSize());
        out.writeIntBigEndian ((int)body.getSize());
        out.write (typed.getData(), typed.getSize());
        out.writeIntBigEndian ((int)::crc32 (0, static_cast<const Bytef*> (typed.getData()), (uInt)typed.getSize()));
    };
    out.write ("\x89PNG\r\n\x1a\n", 8);
    juce::MemoryOutputStream header;
    header.writeIntBigEndian (width);
    header.writeIntBigEndian (height);
    header.writeByte (1); // bit depth
    header.writeByte (0); // grey
    header.writeByte (0);
    header.writeByte (0);
    header.writeByte (0);
    chunk ("IHDR", header.getMemoryBlock());
    const auto rowBytes = (std::size_t) (width + 7) / 8 + 1; // the filter byte, then the pixels
    std::vector<Bytef> raw (rowBytes * (std::size_t)height, 0);
    auto packedSize = ::compressBound ((uLong)raw.size());
    juce::MemoryBlock packed (packedSize);
    ::compress2 (static_cast<Bytef*> (packed.getData()), &packedSize, raw.data(), (uLong)raw.size(), 9);
    packed.setSize (packedSize);
    chunk ("IDAT", packed);
    chunk ("IEND", {});
    return out.getMemoryBlock();
}

struct JpegRecipe
{
    int width = 16, height = 16;
    int scans = 0;                           // grey progressive JPEG with this many scans (0: a plain colour JPEG)
    bool cmyk = false;                       // four inks, stored inverted, with Adobe's marker
    unsigned char ink[4] = {0, 255, 255, 0}; // C, M, Y, K of every pixel (this: red)
};

// Encodes the recipe with libjpeg. A progressive script of n scans: the DC coefficient in two steps,
// then single coefficients of the AC band, each in two steps of successive approximation.
inline juce::MemoryBlock encodeJpeg (const JpegRecipe& recipe)
{
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error (&errors);
    jpeg_create_compress (&encoder);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest (&encoder, &bytes, &size);
    encoder.image_width = (JDIMENSION)recipe.width;
    encoder.image_height = (JDIMENSION)recipe.height;
    const int components = recipe.cmyk ? 4 : recipe.scans > 0 ? 1 : 3;
    encoder.input_components = components;
    encoder.in_color_space = recipe.cmyk ? JCS_CMYK : components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults (&encoder);
    jpeg_set_quality (&encoder, 95, TRUE);
    std::vector<jpeg_scan_info> script;
    if (recipe.scans > 0)
    {
        script.push_back ({1, {0}, 0, 0, 0, 1});
        script.push_back ({1, {0}, 0, 0, 1, 0});
        for (int band = 1; (int)script.size() + 2 <= recipe.scans && band <= 63; ++band)
        {
            script.push_back ({1, {0}, band, band, 0, 1});
            script.push_back ({1, {0}, band, band, 1, 0});
        }
        encoder.scan_info = script.data();
        encoder.num_scans = (int)script.size();
    }
    jpeg_start_compress (&encoder, TRUE);
    std::vector<unsigned char> row ((std::size_t)recipe.width * (std::size_t)components);
    for (int x = 0; x < recipe.width; ++x)
        for (int c = 0; c < components; ++c)
            row[(std::size_t) (x * components + c)] =
                recipe.cmyk ? (unsigned char)(255 - recipe.ink[c]) : (unsigned char)((x * 16 + c * 85) & 255);
    while (encoder.next_scanline < encoder.image_height)
    {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines (&encoder, &pointer, 1);
    }
    jpeg_finish_compress (&encoder);
    jpeg_destroy_compress (&encoder);
    juce::MemoryBlock block (bytes, size);
    std::free (bytes);
    return block;
}

// How many scans (start-of-scan markers) a JPEG has.
inline int jpegScanCount (const juce::MemoryBlock& jpeg)
{
    const auto* bytes = static_cast<const unsigned char*> (jpeg.getData());
    int scans = 0;
    for (std::size_t i = 0; i + 1 < jpeg.getSize(); ++i)
        scans += bytes[i] == 0xFF && bytes[i + 1] == 0xDA ? 1 : 0;
    return scans;
}
} // namespace tessivane::test
