#pragma once

#include <functional>

namespace tessivane::editor
{
// How the standalone program opens its "Audio/MIDI Settings" dialog. The program that owns the audio
// devices installs it when it starts and clears it when it ends; while it is empty (in a plug-in host)
// the settings menu has nothing to open.
std::function<void()>& standaloneAudioSettingsOpener();
} // namespace tessivane::editor
