#pragma once

// Idle cost of a plug-in instance without an editor. While no host drives the framework's message
// loop (Linux plug-in formats without an open editor: LV2 has no host loop for the plug-in itself, and
// VST3 hosts hand over theirs only to an editor's frame), the framework runs that loop on a background
// thread of its own that looks for messages every millisecond: a few per cent of a core per process,
// doing nothing. This lets the thread sleep until a message or an event of the framework's run loop
// arrives instead.
namespace tessivane
{
// Called on the message thread (the processor's housekeeping tick). When the message thread is such a
// background thread of the framework and no rest runs on it, posts one message that dispatches the
// thread's messages and events as they come, waiting in between without a timeout, until the thread
// is asked to stop or the message loop to end. A host thread that drives the loop itself (an open
// editor) is never held.
void restMessageThreadBetweenMessages();

// Whether a rest runs on the calling thread now.
bool isMessageThreadResting() noexcept;
} // namespace tessivane
