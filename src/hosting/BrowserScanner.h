#pragma once

#include "hosting/BrowserState.h"
#include "hosting/PluginScanClient.h"

namespace tessivane
{
// Makes an out-of-process scanner the state's known-list scanner, reading the state's flags: a probe
// stops when Stop was pressed, or once when Skip Current was pressed (the skip is then consumed and
// `skipHappened` set); its time-out is `probeTimeoutMs`; its lines go to the diagnostic log; the
// additional folders go with each request. Returns the installed scanner, which the list owns.
OutOfProcessPluginScanner& installOutOfProcessScanner (BrowserState& state);
} // namespace tessivane
