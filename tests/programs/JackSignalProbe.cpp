// A small JACK client for the tests of the programs in real hosts: it plays a sine into other
// clients' inputs and measures what comes back from their outputs.
//
//   tessivane_jack_probe --client NAME [--amplitude A] [--frequency HZ] [--settle S] [--seconds S]
//                        [--window S] [--feed PORT]... [--measure PORT]...
//
// Each --feed port gets the sine (from one output of the probe per port); each --measure port is
// read by one input of the probe. After `settle` seconds the probe measures for `seconds` seconds,
// in windows of `window` seconds, and prints one line per measured port:
//   <port> <RMS of the whole time in dBFS> <lowest window> <highest window> <windows>
// RMS values of silence print as -inf. Exits 1 when the server or a connection fails.

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The defaults give ten windows of half a second after one second of settling. Feeds and measures
// start empty, and their order decides the port numbers and the order of the printed lines.
struct Options
{
    std::string client = "tessivane_probe";
    double amplitude = 0.2;
    double frequency = 440.0;
    double settle = 1.0;
    double seconds = 5.0;
    double window = 0.5;
    std::vector<std::string> feeds;
    std::vector<std::string> measures;
};

// Shared by the main thread and JACK's process thread. The main thread fills the plain fields
// before it activates the client and reads the energies after deactivating it; in between, the two
// communicate through the atomics alone.
struct Probe
{
    jack_client_t* client = nullptr;
    std::vector<jack_port_t*> outputs;
    std::vector<jack_port_t*> inputs;
    double phase = 0.0;
    double phaseStep = 0.0;
    float amplitude = 0.0f;

    // Written by the process callback only; read after it has stopped measuring.
    std::atomic<long long> framesSeen{0};
    // Nothing is measured until the main thread sets the range, after the connections.
    std::atomic<long long> firstFrame{LLONG_MAX};
    std::atomic<long long> lastFrame{LLONG_MAX};
    // Divides the frame offset in the callback, so it must be at least 1.
    long long windowFrames = 1;
    std::vector<std::vector<double>> windowEnergy; // [input][window]
};

// Runs on JACK's realtime thread, so it neither locks nor allocates: it writes the sine, adds
// squared samples to windows allocated beforehand, and lastly publishes the new frame count.
int process (jack_nframes_t frames, void* argument)
{
    auto& probe = *static_cast<Probe*> (argument);
    // Relaxed is enough here because this thread is the one that writes the counter.
    const long long start = probe.framesSeen.load (std::memory_order_relaxed);
    const long long first = probe.firstFrame.load (std::memory_order_acquire);
    const long long last = probe.lastFrame.load (std::memory_order_acquire);

    for (auto* port : probe.outputs)
    {
        auto* out = static_cast<float*> (jack_port_get_buffer (port, frames));
        // Each port starts from the same phase, so all feeds carry an identical sine. The shared
        // phase moves on once per block, after the loop, and not once per port.
        double phase = probe.phase;
        for (jack_nframes_t i = 0; i < frames; ++i)
        {
            out[i] = probe.amplitude * (float)std::sin (phase);
            phase += probe.phaseStep;
        }
    }
    // Continues the sine without a jump at the block edge and keeps the phase small, so precision
    // does not fade in a long run. At 440 Hz and 48000 Hz, 256 frames are 2.3467 cycles; from
    // phase 0 the next block starts at 0.3467 cycles, about 2.18 radians.
    probe.phase = std::fmod (probe.phase + probe.phaseStep * frames, 2.0 * M_PI);

    for (size_t input = 0; input < probe.inputs.size(); ++input)
    {
        const auto* in = static_cast<const float*> (jack_port_get_buffer (probe.inputs[input], frames));
        auto& windows = probe.windowEnergy[input];
        for (jack_nframes_t i = 0; i < frames; ++i)
        {
            const long long frame = start + i;
            // Tested per frame because the range may begin or end inside a block. The end is
            // exclusive, and the initial LLONG_MAX in firstFrame excludes every frame.
            if (frame < first || frame >= last)
                continue;
            // With 24000 frames per window and a range that starts at 48000, frame 71999 still
            // falls in window 0 and frame 72000 in window 1.
            const auto window = (size_t)((frame - first) / probe.windowFrames);
            if (window < windows.size())
                windows[window] += (double)in[i] * in[i];
        }
    }
    // Stored after the sums, with release, so a thread that sees the new count also sees the
    // energies added up to it.
    probe.framesSeen.store (start + frames, std::memory_order_release);
    return 0;
}

// Takes a sum of squares, so 10 times the logarithm of its mean equals 20 times that of the RMS. A
// sine of amplitude 0.2 has a mean square of 0.02 and reads -16.99 dB. Silence returns early
// instead of taking the logarithm of 0.
double decibels (double energy, long long frames)
{
    if (frames <= 0 || energy <= 0.0)
        return -INFINITY;
    return 10.0 * std::log10 (energy / (double)frames);
}

// Arguments come in pairs of name and value; a name without a value or an unknown name ends
// parsing with false. Repeated feeds and measures add up, while for the other options the last
// value wins.
bool parse (int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (name == "--client")
            options.client = value;
        else if (name == "--amplitude")
            options.amplitude = std::atof (value.c_str());
        else if (name == "--frequency")
            options.frequency = std::atof (value.c_str());
        else if (name == "--settle")
            options.settle = std::atof (value.c_str());
        else if (name == "--seconds")
            options.seconds = std::atof (value.c_str());
        else if (name == "--window")
            options.window = std::atof (value.c_str());
        else if (name == "--feed")
            options.feeds.push_back (value);
        else if (name == "--measure")
            options.measures.push_back (value);
        else
            return false;
    }
    // atof turns text that is not a number into 0, which is refused here for seconds and window
    // but accepted as a settle time.
    return options.seconds > 0.0 && options.window > 0.0 && options.settle >= 0.0;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    if (!parse (argc, argv, options))
    {
        std::fprintf (stderr,
                      "usage: %s --client NAME [--amplitude A] [--frequency HZ] [--settle S] "
                      "[--seconds S] [--window S] [--feed PORT]... [--measure PORT]...\n",
                      argv[0]);
        return 2;
    }

    Probe probe;
    jack_status_t status{};
    // JackNoStartServer makes this fail when no server runs, instead of starting one.
    probe.client = jack_client_open (options.client.c_str(), JackNoStartServer, &status);
    if (probe.client == nullptr)
    {
        std::fprintf (stderr, "probe: cannot reach the JACK server (status 0x%x)\n", (unsigned)status);
        return 1;
    }
    const double rate = jack_get_sample_rate (probe.client);
    probe.amplitude = (float)options.amplitude;
    probe.phaseStep = 2.0 * M_PI * options.frequency / rate;
    probe.windowFrames = std::max (1LL, (long long)std::llround (options.window * rate));
    // Rounded up to whole windows, so measuring can outlast the time asked for: 5 seconds in
    // windows of 0.75 become 7 windows, or 5.25 seconds.
    const auto windows = (size_t)std::ceil (options.seconds / options.window);
    const long long settleFrames = std::llround (options.settle * rate);
    const long long measuredFrames = (long long)windows * probe.windowFrames;

    for (size_t i = 0; i < options.feeds.size(); ++i)
        probe.outputs.push_back (jack_port_register (probe.client, ("out_" + std::to_string (i + 1)).c_str(),
                                                     JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0));
    for (size_t i = 0; i < options.measures.size(); ++i)
        probe.inputs.push_back (jack_port_register (probe.client, ("in_" + std::to_string (i + 1)).c_str(),
                                                    JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0));
    // Sized before activation, because the callback indexes these vectors as soon as it runs.
    probe.windowEnergy.assign (options.measures.size(), std::vector<double> (windows, 0.0));

    jack_set_process_callback (probe.client, process, &probe);
    if (jack_activate (probe.client) != 0)
    {
        std::fprintf (stderr, "probe: cannot activate\n");
        return 1;
    }

    // JACK connects the ports of an active client only, so this follows jack_activate. A failed
    // connection is counted and the measurement still goes on; the exit status reports it at the
    // end.
    int failures = 0;
    // The full name is asked from JACK because the server may have given the client another name
    // when the requested one was taken.
    for (size_t i = 0; i < options.feeds.size(); ++i)
        if (jack_connect (probe.client, jack_port_name (probe.outputs[i]), options.feeds[i].c_str()) != 0)
        {
            std::fprintf (stderr, "probe: cannot connect to %s\n", options.feeds[i].c_str());
            ++failures;
        }
    // jack_connect takes the source first, so here the other client's output precedes the probe's
    // input.
    for (size_t i = 0; i < options.measures.size(); ++i)
        if (jack_connect (probe.client, options.measures[i].c_str(), jack_port_name (probe.inputs[i])) != 0)
        {
            std::fprintf (stderr, "probe: cannot connect from %s\n", options.measures[i].c_str());
            ++failures;
        }
    // Measuring starts `settle` seconds after the connections.
    const long long first = probe.framesSeen.load() + settleFrames;
    // The end is stored before the start, and the callback loads them the other way round. A
    // callback that sees the new start therefore also sees the new end, and cannot measure with an
    // open range.
    probe.lastFrame.store (first + measuredFrames, std::memory_order_release);
    probe.firstFrame.store (first, std::memory_order_release);

    // The frame count stands still when the server stops, so the wait needs a limit in real time:
    // 16 seconds with the defaults.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double> (options.settle + options.seconds + 10.0);
    while (probe.framesSeen.load (std::memory_order_acquire) < first + measuredFrames + 1024)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            std::fprintf (stderr, "probe: the server stopped running\n");
            jack_client_close (probe.client);
            return 1;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
    // From here on the callback no longer runs, so the energies can be read without
    // synchronisation.
    jack_deactivate (probe.client);

    for (size_t input = 0; input < options.measures.size(); ++input)
    {
        double total = 0.0;
        // Starting at the opposite infinities lets the first window replace both; with pure
        // silence both end at -inf.
        double lowest = INFINITY;
        double highest = -INFINITY;
        for (const auto energy : probe.windowEnergy[input])
        {
            total += energy;
            const double level = decibels (energy, probe.windowFrames);
            lowest = std::min (lowest, level);
            highest = std::max (highest, level);
        }
        // The overall level comes from the summed energy, not from averaged decibels: one window
        // at -20 dB and one silent window give -23.01 dB.
        std::printf ("%s %.4f %.4f %.4f %zu\n", options.measures[input].c_str(),
                     decibels (total, probe.windowFrames * (long long)windows), lowest, highest, windows);
    }
    jack_client_close (probe.client);
    return failures == 0 ? 0 : 1;
}
