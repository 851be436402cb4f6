// Writes the seed corpora of the fuzz targets that have no committed corpus: small valid inputs of
// every form each reader takes, in the shape the target expects (a leading selector byte where the
// target has one). Run by scripts/fuzz:  fuzz_seeds <output folder> <hostile fixtures folder>

#include "browserlibrary/SavedGroupFile.h"
#include "hosting/PluginScanProtocol.h"
#include "hosting/PluginStateText.h"
#include "model/DefaultPatches.h"
#include "wavetables/WavetableExport.h"
#include "wavetables/WavetableState.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_cryptography/juce_cryptography.h>
#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// Puts the selector, when there is one, in front of the bytes as a single byte, which the target
// reads as data[0]. A selector of -1 means the target takes the bytes as they are. The folder is
// made on demand, parents included, and a file of the same name is replaced, so a second run
// overwrites its own seeds.
void writeSeed (const juce::File& folder, const juce::String& name, int selector, const juce::MemoryBlock& bytes)
{
    folder.createDirectory();
    juce::MemoryOutputStream out;
    // Zero is a real selector (the first choice of a target), so only negative numbers leave the
    // byte out.
    if (selector >= 0)
        out.writeByte ((char)selector);
    out.write (bytes.getData(), bytes.getSize());
    folder.getChildFile (name).replaceWithData (out.getData(), out.getDataSize());
}

// The size leaves out the terminator, so no stray zero byte ends up behind the text in a seed.
juce::MemoryBlock textBytes (const juce::String& text)
{
    return {text.toRawUTF8(), text.getNumBytesAsUTF8()};
}

// Frame k holds k + 1 whole sine cycles with a peak of 0.8, so no two frames are alike. With a
// frame size of 64, sample 16 lies a quarter into frame 0 and is 0.8 * sin(pi/2) = 0.8, while
// sample 80 is position 16 of frame 1, where the phase is doubled to pi and the value is about 0.
std::vector<float> sineFrames (int frames, int frameSize)
{
    std::vector<float> samples ((size_t)(frames * frameSize));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.8f * (float)std::sin (2.0 * juce::MathConstants<double>::pi * (double)(i % (size_t)frameSize) /
                                             frameSize * (1 + (double)(i / (size_t)frameSize)));
    return samples;
}

// Encodes a quiet test tone in memory. Here frames counts samples per channel, not wavetable
// frames. If the format refuses the channels or bit depth there is no writer and the block comes
// back empty.
juce::MemoryBlock encode (juce::AudioFormat& format, int channels, int frames, int bits, int quality)
{
    juce::MemoryBlock block;
    juce::AudioBuffer<float> audio (channels, frames);
    // The phase step is 0.1 times the channel number counted from one, so the second channel runs
    // at twice the first one's pitch and a stereo seed has two different channels.
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < frames; ++i)
            audio.setSample (channel, i, 0.5f * (float)std::sin (0.1 * i * (channel + 1)));
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (
        new juce::MemoryOutputStream (block, false), 44100.0, (unsigned)channels, bits, {}, quality));
    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer (audio, 0, frames);
    // The writer owns the stream. Destroying it here lets the format finish its headers and the
    // stream trim the block to the bytes written; both must have happened before the block is
    // returned.
    writer.reset();
    return block;
}

// A Surge WT file of sine frames: float samples, or 16-bit ones when the flags have bit 2.
juce::MemoryBlock surgeWavetable (int frameSize, int frames, int flags)
{
    // Twelve bytes of header with little-endian numbers, then the samples. Two frames of 64 floats
    // make 12 + 512 = 524 bytes, one frame of 32 16-bit samples makes 12 + 64 = 76.
    juce::MemoryOutputStream out;
    out.write ("vawt", 4);
    out.writeInt (frameSize);
    out.writeShort ((short)frames);
    out.writeShort ((short)flags);
    for (const auto sample : sineFrames (frames, frameSize))
    {
        // The peak of 0.8 becomes 0.8 * 32767, about 26213, so the cast to short can't overflow.
        if ((flags & 4) != 0)
            out.writeShort ((short)(sample * 32767.0f));
        else
            out.writeFloat (sample);
    }
    return out.getMemoryBlock();
}

// Feeds two targets: wavetable_state gets the XML form without a selector, wavetable_import gets
// whole audio and wavetable files behind a selector byte.
void wavetableSeeds (const juce::File& root, const juce::File& hostile)
{
    const auto table = tessivane::makeWavetable ("seed", sineFrames (2, tessivane::Wavetable::frameLength));
    juce::XmlElement element ("WAVETABLE");
    tessivane::writeWavetableState (*table, element);
    writeSeed (root.getChildFile ("wavetable_state"), "two-frames.xml", -1, textBytes (element.toString()));

    const auto importFolder = root.getChildFile ("wavetable_import");
    // writeWavetableWav writes to a file, not to memory, so the WAV takes a detour through a
    // temporary one. It lies beside the corpus folder, not in it, and is deleted once read, so
    // that only the copy with the selector byte becomes a seed. The state seed written before has
    // already created root.
    const auto tagged = importFolder.getSiblingFile ("tagged.wav");
    tessivane::writeWavetableWav (tagged, *table);
    juce::MemoryBlock taggedBytes;
    tagged.loadFileAsData (taggedBytes);
    tagged.deleteFile();
    writeSeed (importFolder, "tagged-auto.wav", 2, taggedBytes);

    juce::WavAudioFormat wav;
    writeSeed (importFolder, "untagged-mono16-auto.wav", 2, encode (wav, 1, 512, 16, 0));
    writeSeed (importFolder, "untagged-stereo24-from-audio.wav", 1, encode (wav, 2, 300, 24, 0));
    writeSeed (importFolder, "untagged-mono8-256.wav", 4, encode (wav, 1, 512, 8, 0));

    writeSeed (importFolder, "surge-float.wt", 2, surgeWavetable (64, 2, 0));
    juce::MemoryBlock wideFragment;
    // A fixture that can't be read is passed over, so the program also runs with an incomplete
    // fixtures folder and just writes fewer seeds.
    if (hostile.getChildFile ("wav-514-channels.wav").loadFileAsData (wideFragment))
        writeSeed (importFolder, "hostile-wav-514-channels.wav", 2, wideFragment);
    // 0x000c has bits 2 and 3 set; bit 2 (value 4) is the one that makes surgeWavetable write
    // 16-bit samples.
    writeSeed (importFolder, "surge-int16.wt", 2, surgeWavetable (32, 1, 0x000c));
}

void tuningSeeds (const juce::File& root)
{
    const auto folder = root.getChildFile ("scala_tuning");
    // In a Scala scale the count must match the pitch lines that follow: here 12, eleven in cents
    // and the octave as a ratio. A number with a dot is cents even with no digits behind it, as in
    // "200."; lines starting with "!" are comments.
    const juce::String scale ("! seed.scl\n!\n12-tone equal temperament\n 12\n!\n100.0\n200.\n300.0\n400.0\n500.0\n"
                              "600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n2/1\n");
    const juce::String justScale ("Just\n7\n9/8\n5/4\n4/3\n3/2\n5/3\n15/8\n2/1\n");
    const juce::String mapping ("! seed.kbm\n12\n0\n127\n60\n69\n440.0\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\nx\n");
    // A keyboard mapping opens with its size, first and last key, middle key, reference key,
    // reference frequency and octave degree. As many entries as the size follow: here 7, with "x"
    // for a key that is not mapped.
    const juce::String sparseMapping ("7\n21\n108\n62\n69\n432.0\n7\n0\n1\nx\n2\n3\n4\n5\n");
    writeSeed (folder, "scale.bin", 1, textBytes (scale));
    writeSeed (folder, "scale-and-mapping.bin", 3, textBytes (scale + juce::String::charToString (0) + mapping));
    juce::MemoryOutputStream withNul;
    withNul << justScale;
    // The zero byte between the scale and the mapping is written on its own, because streaming a
    // string writes its characters without a terminator.
    withNul.writeByte (0);
    withNul << sparseMapping;
    writeSeed (folder, "just-and-sparse-mapping.bin", 1, withNul.getMemoryBlock());
}

void sampleSeeds (const juce::File& root, const juce::File& hostile)
{
    // Selector bytes: the target's extension table is .wav .aif .flac .ogg .opus .mp3 .aiff .bwf.
    const auto folder = root.getChildFile ("sample_loading");
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    writeSeed (folder, "mono16.wav", 0, encode (wav, 1, 64, 16, 0));
    writeSeed (folder, "stereo24.wav", 0, encode (wav, 2, 64, 24, 0));
    writeSeed (folder, "mono32float.wav", 0, encode (wav, 1, 64, 32, 0));
    writeSeed (folder, "stereo16.aif", 1, encode (aiff, 2, 64, 16, 0));
    writeSeed (folder, "mono16.flac", 2, encode (flac, 1, 256, 16, 0));
    writeSeed (folder, "stereo24.flac", 2, encode (flac, 2, 256, 24, 0));
    writeSeed (folder, "stereo.ogg", 3, encode (ogg, 2, 2048, 16, 0));

    // The number beside each name is its extension's place in the target's table, counted from
    // zero: 0 for .wav, 1 for .aif, 2 for .flac, 5 for .mp3. A new fixture needs the number that
    // fits its extension, or its bytes are loaded under another type's name.
    const std::pair<const char*, int> fixtures[] = {{"aiff-zero-bits.aif", 1},        {"aiff-zero-bits-whole.aif", 1},
                                                    {"aiff-claims-8m-frames.aif", 1}, {"wav-514-channels.wav", 0},
                                                    {"wav-claims-8m-frames.wav", 0},  {"flac-claims-8m-frames.flac", 2},
                                                    {"mp3-intensity-stereo.mp3", 5},  {"mp3-free-format.mp3", 5}};
    for (const auto& [name, selector] : fixtures)
    {
        // A new block for each fixture: loadFileAsData appends to what the block already holds, so
        // a shared one would run the files together.
        juce::MemoryBlock bytes;
        if (hostile.getChildFile (name).loadFileAsData (bytes))
            writeSeed (folder, juce::String ("hostile-") + name, selector, bytes);
    }
}
} // namespace

// Only the low eight bits of each value are kept, so the lists can spell status bytes such as 0xe1
// as plain ints without narrowing errors.
juce::MemoryBlock bytesOf (const std::initializer_list<int> values)
{
    juce::MemoryOutputStream out;
    for (const auto value : values)
        out.writeByte ((char)value);
    return out.getMemoryBlock();
}

// Builds the XML by hand in the shape the framework's KnownPluginList uses: one child for each
// plug-in and a BLACKLISTED child for a file that is not to be loaded.
juce::String pluginListText()
{
    juce::XmlElement list ("KNOWNPLUGINS");
    for (const auto* name : {"Echo", "Synth"})
    {
        juce::PluginDescription type;
        type.name = name;
        type.pluginFormatName = "VST3";
        type.fileOrIdentifier = juce::String ("/home/user/.vst3/") + name + ".vst3";
        // The id comes from the name, so it stays the same from run to run and the seed file
        // doesn't change.
        type.uniqueId = type.name.hashCode();
        type.isInstrument = juce::String (name) == "Synth";
        // release() hands the element over to the list, which deletes its children.
        list.addChildElement (type.createXml().release());
    }
    list.createNewChildElement ("BLACKLISTED")->setAttribute ("id", "/home/user/.vst3/Broken.vst3");
    return list.toString();
}

// The plug-in host folder's files, the settings files, worker replies and requests, MIDI input and
// stored plug-in states.
void hostingSeeds (const juce::File& root)
{
    const auto lists = root.getChildFile ("plugin_list_files");
    writeSeed (lists, "plugins.xml", 0, textBytes (pluginListText()));
    // Semicolons part the paths, so the one with a semicolon in its name is in quotes.
    writeSeed (lists, "paths.txt", 1, textBytes ("/opt/plug-ins;~/more;\"/with;semicolon\""));
    writeSeed (lists, "scan-pedal.txt", 2, textBytes ("/home/user/.vst3/Crashed.vst3"));

    const auto settings = root.getChildFile ("settings_files");
    juce::XmlElement product ("Tessivane_GLOBAL_SETTINGS");
    for (const auto* key : {"StandaloneBPM", "WindowSize", "HostedWindowWidth", "HostedWindowHeight", "TextSize",
                            "RenderQuality", "ToolboxSize", "MIDIchannel", "MpeEnabledByDefault", "HideKeyboard",
                            "MpeSensitivity0", "MpeSensitivity4", "MpeStrikeCC", "MpeLiftCC"})
        product.setAttribute (key, 1);
    writeSeed (settings, "product.ovs", 0, textBytes (product.toString()));
    juce::XmlElement shared ("ORVANTA_GLOBAL_SETTINGS");
    shared.setAttribute ("OV-LHMouse", 1);
    shared.setAttribute ("OV-AccelerateGUI", 0);
    writeSeed (settings, "maker.ovs", 1, textBytes (shared.toString()));

    // Selector 1 goes with LIST replies and 0 with the DISCOVERY one. The refusal is a LIST with
    // an error attribute and no children, so it takes 1 as well.
    const auto replies = root.getChildFile ("worker_reply");
    juce::PluginDescription type;
    type.name = "Echo";
    type.pluginFormatName = "VST3";
    type.fileOrIdentifier = "/plug-ins/A.vst3";
    juce::XmlElement list ("LIST");
    list.addChildElement (type.createXml().release());
    writeSeed (replies, "probe.xml", 1, textBytes (list.toString()));
    writeSeed (replies, "discovery.xml", 0,
               textBytes ("<DISCOVERY><CANDIDATE id=\"/plug-ins/A.vst3\"/><SKIPPED id=\"urn:b\"/></DISCOVERY>"));
    writeSeed (replies, "refused.xml", 1, textBytes ("<LIST error=\"The request is not valid UTF-8 text.\"/>"));

    const auto requests = root.getChildFile ("worker_request");
    // The requests are built by the scanner's own makeRequest, so the seeds follow its format if
    // that changes. A probe puts the plug-in format first; a discovery puts the discoveryRequest
    // marker first and the format second.
    writeSeed (requests, "probe.bin", -1, PluginScan::makeRequest ({"VST3", "/plug-ins/A.vst3", "/plug-ins;~/more"}));
    writeSeed (requests, "discovery.bin", -1, PluginScan::makeRequest ({PluginScan::discoveryRequest, "LV2", "/x;/y"}));

    // MPE on; notes, a pitch bend and pressure on member channels, the MPE configuration message
    // (RPN 6 on the manager channel) and a controller.
    writeSeed (root.getChildFile ("midi_input"), "mpe.bin", -1,
               bytesOf ({0x80, 63,  0, 0x91, 60,   100, 1, 0x92, 64,   90, 8, 0xe1, 0,    80, 9,  0xd2, 70,   0,  20,
                         0xb0, 101, 0, 20,   0xb0, 100, 6, 20,   0xb0, 6,  4, 30,   0xb1, 74, 99, 200,  0x81, 60, 0}));
    // Three leading bytes, then messages of a status and two data bytes, each but the last
    // followed by one more byte. 300 % 256 is 44, which fits that byte.
    writeSeed (root.getChildFile ("midi_input"), "plain.bin", -1,
               bytesOf ({0x00, 255, 0, 0x90, 48, 127, 50, 0xb0, 1, 64, 100, 0xe0, 127, 127, 300 % 256, 0x80, 48, 0}));

    juce::MemoryBlock state;
    // On a little-endian machine the first byte of i is its low one, so the state is 0 to 255
    // followed by 0 to 43: 300 bytes in which every byte value occurs.
    for (int i = 0; i < 300; ++i)
        state.append (&i, 1);
    writeSeed (root.getChildFile ("hosted_state"), "state.txt", -1, textBytes (tessivane::encodePluginState (state)));
}

// Preset archives as the export writes them: one bank with a category, and loose presets.
void presetArchiveSeeds (const juce::File& root, const juce::File& hostile)
{
    const auto folder = root.getChildFile ("preset_archive");
    const juce::String preset =
        "<?xml version=\"1.0\"?>\n<Tessivane><GRAPH/><PresetMetadata rating=\"3\"/></Tessivane>\n";
    const auto zip = [&] (const juce::String& name, const juce::StringArray& entries)
    {
        juce::ZipFile::Builder builder;
        // The builder takes over each stream and reads it in writeToStream. The fixed time keeps
        // the archive from changing with the moment it is built.
        for (const auto& entry : entries)
            builder.addEntry (new juce::MemoryInputStream (preset.toRawUTF8(), preset.getNumBytesAsUTF8(), true), 9,
                              entry, juce::Time (2024, 1, 1, 0, 0));
        juce::MemoryOutputStream out;
        builder.writeToStream (out, nullptr);
        writeSeed (folder, name, -1, out.getMemoryBlock());
    };
    zip ("bank.zip", {"Bass/Deep/Sub One.ovp", "Bass/Low.ovp"});
    // The last name climbs out of its folder with "..", a path an import must not follow.
    zip ("loose.zip", {"One.ovp", "Keys/Two.ovp", "../Three.ovp"});
    juce::MemoryBlock broken;
    if (hostile.getChildFile ("zip-empty-directory.zip").loadFileAsData (broken))
        writeSeed (folder, "hostile-zip-empty-directory.zip", -1, broken);
}

// Saved groups as the library writes them: plain, and with an embedded sample the group's sample player
// names (installed when the selector byte is odd).
void savedGroupSeeds (const juce::File& root)
{
    const auto folder = root.getChildFile ("saved_group_reader");
    tessivane::Patch patch;
    patch.modules = {tessivane::makeCatalogueModule (1, tessivane::kinds::oscillator, 0.0f, 0.0f),
                     tessivane::makeCatalogueModule (2, tessivane::kinds::samplePlayer, 300.0f, 0.0f)};
    // 22 is the length without the terminator. Apart from its first four letters this is no audio.
    const juce::MemoryBlock sample ("RIFF-not-really-a-wave", 22);
    // The name holds the MD5 of the bytes and is used twice, in the module's path and on the
    // SAMPLE element. Both must stay the same string for the player to refer to the embedded
    // sample, so change the bytes and the name together.
    const auto name = juce::MD5 (sample.getData(), sample.getSize()).toHexString() + "-seed.wav";
    patch.modules[1].samplePath = "sample-library:" + name;
    auto element = tessivane::makeSavedGroupElement (patch);
    // Written before the SAMPLE child is added: this seed's player names a sample that the file
    // doesn't contain.
    writeSeed (folder, "plain.xml", 0, textBytes (element->toString()));
    auto* embedded = element->createNewChildElement ("SAMPLE");
    embedded->setAttribute ("name", name);
    embedded->addTextElement (juce::Base64::toBase64 (sample.getData(), sample.getSize()));
    writeSeed (folder, "sample.xml", 1, textBytes (element->toString()));
}

// Bank pictures: small PNG, JPEG and GIF files under the names the bank_artwork target's first byte
// picks (0 "bank.png", 1 "bank.jpg", 2 "cover.gif"), whole and cut short, and a GIF under a PNG name.
void artworkSeeds (const juce::File& root)
{
    const auto folder = root.getChildFile ("bank_artwork");
    // Pixels set one by one: drawing would start the framework's graphics singletons in a program that
    // never shuts them down.
    juce::Image picture (juce::Image::RGB, 24, 16, true);
    // The largest values are 23 * 10 = 230 and 15 * 15 = 225, so the casts to a byte lose nothing.
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            picture.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 10), (juce::uint8) (y * 15), (juce::uint8)128));
    const auto encoded = [&picture] (juce::ImageFileFormat& format)
    {
        juce::MemoryOutputStream out;
        format.writeImageToStream (picture, out);
        return out.getMemoryBlock();
    };
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    const auto pngBytes = encoded (png), jpegBytes = encoded (jpeg);
    // A 2 x 2 GIF of two colours.
    const auto gifBytes = bytesOf ({'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0,    0,    0, 255, 255,
                                    255, ',', 0,   0,   0,   0,   2, 0, 2, 0, 0,    2, 2, 0x44, 0x01, 0, ';'});
    writeSeed (folder, "bank.png", 0, pngBytes);
    writeSeed (folder, "bank.jpg", 1, jpegBytes);
    writeSeed (folder, "cover.gif", 2, gifBytes);
    // The seed's own file name plays no part in the target; selector 0 is what makes it store
    // these GIF bytes as "bank.png".
    writeSeed (folder, "gif-as-png", 0, gifBytes);
    // The first half keeps the signature and header, so a reader recognises the type before it
    // runs out of data.
    writeSeed (folder, "png-cut-short", 0, juce::MemoryBlock (pngBytes.getData(), pngBytes.getSize() / 2));
    writeSeed (folder, "jpeg-cut-short", 1, juce::MemoryBlock (jpegBytes.getData(), jpegBytes.getSize() / 2));
}

// Names as older zip tools and other systems write them: Latin-1 and CP437 bytes without the UTF-8
// flag, UTF-8 with it, controls, "~", a hidden work folder, and a preset that is also a folder.
void archiveNameSeeds (const juce::File& root)
{
    const auto folder = root.getChildFile ("archive_names");
    // The lines are a std::string because many of these names are not valid UTF-8 and have to
    // reach the file byte for byte.
    const auto names = [&] (const char* file, int flags, const std::string& lines)
    { writeSeed (folder, file, flags, juce::MemoryBlock (lines.data(), lines.size())); };
    names ("latin1.bin", 0, "Caf\xe9/Warm.ovp\nCaf\xe9/Cold.ovp");
    // Flag 2 asks for folder entries, so the target puts one before each preset and the zip has
    // four entries. The literals are split after \xe1 because the "e" that follows is a hex digit
    // and would be read as part of the escape.
    names ("cp437.bin", 2,
           "Gro\xe1"
           "e/Pad.ovp\nGro\xe1"
           "e/Lead.ovp");
    names ("utf8.bin", 1, "Caf\xc3\xa9/Warm.ovp\nCaf\xc3\xa9/Ke\xc3\xbfs.ovp");
    names ("controls.bin", 1, "Bank/Line\x0a\x1b[31m.ovp\nBank/Del\x7f.ovp");
    names ("tilde.bin", 1, "~Bank/A.ovp\nBank/~Pad.ovp\n~/B.ovp");
    // Flags 5 are bits 0 and 2: UTF-8 names, and other contents for entries at odd positions.
    // A.ovp at position 0 holds a preset, B.ovp at position 1 does not.
    names ("hidden.bin", 5, ".velmor-import/A.ovp\n.velmor-import/B.ovp");
    // Here a.ovp is a preset in the first line and a folder in the second, two things that can't
    // both exist on disk.
    names ("file-and-folder.bin", 1, "Bank/a.ovp\nBank/a.ovp/inner.ovp\nBank/b.ovp");
}

// Favourites files: as the library writes them, with repeats, odd cases and other roots.
void favouriteSeeds (const juce::File& root)
{
    const auto folder = root.getChildFile ("favourites");
    writeSeed (folder, "written.fav", -1,
               textBytes ("<?xml version=\"1.0\"?>\r\n<OrvantaPresetFavorites>\r\n  <Preset path=\"Bass/A.ovp\"/>\r\n"
                          "  <Preset path=\"/abs/Keys/B.ovp\"/>\r\n</OrvantaPresetFavorites>\r\n"));
    // The favourites target demands that keys are not empty and come once, so the empty and the
    // repeated path go straight at those checks. The escaped "&" and the two-byte letter have to
    // survive being written and read again.
    const std::string mixed = "<Other><preset path=\"Bass/A.ovp\"/><Preset path=\"\"/><Preset path=\"Bass/A.ovp\"/>"
                              "<Preset path=\"Caf\xc3\xa9/W&amp;rm.ovp\"/><Item path=\"x\"/></Other>";
    writeSeed (folder, "mixed.fav", -1, juce::MemoryBlock (mixed.data(), mixed.size()));
}

// Preset libraries with odd names: Latin-1 and UTF-8 names that read alike, a name cut at its dot, a
// hidden work folder, a link loop and a named pipe (flags in the first byte).
void presetScanSeeds (const juce::File& root)
{
    const auto folder = root.getChildFile ("preset_scan");
    const auto tree = [&] (const char* file, int flags, const std::string& lines)
    { writeSeed (folder, file, flags, juce::MemoryBlock (lines.data(), lines.size())); };
    tree ("latin1.bin", 0, "Bank/Caf\xe9/Warm.ovp\nBank/Caf\xc3\xa9/Warm.ovp\nBank/Caf\xe9.ovp\nBank/Low.ovp");
    // "Keys/" ends in a slash and has no preset below it, and notes.txt is a file that is no
    // preset.
    tree ("plain.bin", 0, "Bass/Deep/Sub One.ovp\nBass/Low.ovp\nKeys/\nLoose.ovp\nBass/Deep/notes.txt");
    tree ("hidden.bin", 1, ".velmor-work/A.ovp\nBank/.hidden.ovp\nBank/a.b.ovp");
    tree ("pipe.bin", 2, "Bank/Pad.ovp");
}

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf (stderr, "usage: fuzz_seeds <output folder> <hostile fixtures folder>\n");
        return 2;
    }
    // getChildFile resolves a relative argument against the working directory and takes an
    // absolute one as it is.
    const juce::File root (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File hostile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    // The order of these calls is free: each writes to corpus folders that no other one uses.
    // Seeds from an earlier run whose names are no longer written stay in the folder.
    wavetableSeeds (root, hostile);
    tuningSeeds (root);
    sampleSeeds (root, hostile);
    hostingSeeds (root);
    presetArchiveSeeds (root, hostile);
    savedGroupSeeds (root);
    artworkSeeds (root);
    archiveNameSeeds (root);
    favouriteSeeds (root);
    presetScanSeeds (root);
    return 0;
}
