// Writes the factory preset bank of one edition into a presets folder; the build runs it for both
// editions, and the install scripts copy what it wrote into the user's presets folders:
//   tessivane_factory_bank standalone|effect <presets folder>

#include "factorybank/FactoryBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace
{
// The catalogue takes the edition from the process: the standalone application is the one with an
// application factory. It is never called.
juce::JUCEApplicationBase* noApplication()
{
    return nullptr;
}
} // namespace

int main (int argc, char* argv[])
{
    const juce::String editionName = argc == 3 ? argv[1] : "";
    if (editionName != "standalone" && editionName != "effect")
    {
        std::fprintf (stderr, "usage: %s standalone|effect <presets folder>\n", argv[0]);
        return 2;
    }
    const auto edition = editionName == "standalone" ? tessivane::Edition::standalone : tessivane::Edition::effect;
    if (edition == tessivane::Edition::standalone)
        juce::JUCEApplicationBase::createInstance = &noApplication;

    const juce::ScopedJuceInitialiser_GUI framework;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[2]));
    const auto written = tessivane::factory::writeFactoryBank (edition, folder);
    if (written.failed())
    {
        std::fprintf (stderr, "The factory bank of the %s edition was not written: %s\n", editionName.toRawUTF8(),
                      written.getErrorMessage().toRawUTF8());
        return 1;
    }
    return 0;
}
