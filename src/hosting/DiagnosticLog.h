#pragma once

#include <juce_core/juce_core.h>

// The diagnostic log that the scan worker and both plug-in hosts append to: "plugin_host.log" in the
// product's state folder, kept within 1 MiB by rotation into two older generations. Appends from
// every thread of every process are serialised; a record that cannot be written soon is dropped, and
// logging never reports an error to its caller.
namespace AppStorage
{
// Appends one record "[local ISO 8601 time] text" to the log. Waits at most 250 ms for the other
// processes; returns once the record is written or dropped.
void appendDiagnosticLog (const juce::String& text);

// Starts a section of the log, such as one plug-in scan: the record becomes the first line of a fresh
// log file (the current one rotates first when it holds anything), and rotation keeps that file until
// the next section starts, dropping the generation after it instead. A section that writes more than
// the log and its generations hold thus keeps its beginning and its latest records.
void startDiagnosticLogSection (const juce::String& text);

// The current log file. The first call in a process creates its folder and moves a log left in the
// plug-in host folder by an older version to this place when none exists here yet. Its folders and
// files are private to the user (0700 and 0600) from their creation.
juce::File getLogFile();

// Appends one finished line to a file that never grows past byteBound bytes: a line that would carry
// it past the bound first moves the file to generation 1 (and generation 1 to 2, and so on up to
// `generations`). Generations over the bound are deleted; a file over the bound left by another writer
// is first cut to its last byteBound bytes. Any failure drops the line.
void appendBoundedLog (const juce::File& file, const juce::String& line, long long byteBound, int generations);

// The file of the lock around each record, held with flock: it lives in the user's private lock folder
// (tessivane::privateLockFolder), where no other user can create or hold it.
juce::File diagnosticLogLockFile();

// Text from outside (paths, identifiers, names) made safe for a record: control characters and the
// backslash become escapes, and so does every byte of invalid UTF-8 ("\xHH"), so such text can
// neither split a record nor forge another one. Linear in the text's bytes.
juce::String escapeForLog (const juce::String& text);

// The same for raw bytes (a file name, a system library's message) that may not be UTF-8 at all.
juce::String escapeForLog (const void* bytes, std::size_t size);
} // namespace AppStorage
