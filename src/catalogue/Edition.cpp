/*
 * Asks JUCE whether this process is the standalone application, otherwise answers effect.
 */
#include "catalogue/Edition.h"

#include <juce_events/juce_events.h>

namespace tessivane
{
Edition runningEdition()
{
    return juce::JUCEApplicationBase::isStandaloneApp() ? Edition::standalone : Edition::effect;
}
} // namespace tessivane
