#pragma once

namespace tolvane::bench {

// From CoCreateInstance of an agent (which starts the server) to its dialog window visible, against
// starting tolvane-bench-window until its window is visible, and against COM starting that program as a
// bare local server until its window is visible; `rounds` of each, alternating, each start with no
// server running. Prints one line per round and the medians.
void MeasureStartToWindow(int rounds);

// The server's working set, handle and GDI/USER object counts while `count` agents are created, initialised
// (dialog shown), disabled, enabled, terminated and released one after another in one server process.
void MeasureAgentsInSequence(int count);

} // namespace tolvane::bench
