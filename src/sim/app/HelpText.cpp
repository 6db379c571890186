/*
 * Supplies the fixed usage text that tolvane-sim prints for --help: the run and replay commands
 * with their options, the keys of a world file, the script actions and the transcript's event
 * lines. The text is one constant that takes no input and holds no state. It must be edited by
 * hand whenever the argument parsing, exit statuses, world keys or the script and transcript
 * formats change.
 */
#include "sim/app/HelpText.h"

namespace tolvane::sim {

// Returns a view of a string literal. A literal has static storage, so the view stays valid for
// the whole program and callers may keep it. main writes it to standard output and returns 0 when
// --help or -h is the only argument.
std::string_view HelpText() {
    // A raw string literal: backslashes and quotes need no escaping, and the line breaks are part
    // of the text, so the text ends with a newline. The tab in transcript post lines is written as
    // <TAB> because the text holds no real tab. The exit statuses stated here match main.cpp: 1 is
    // RunFailed and 2 is CannotStart, which main returns for any exception. ParseArguments
    // enforces the rule that --counts needs headless or win32, and it refuses --windows com
    // outside the Windows build.
    return R"(Usage:
  tolvane-sim run [--world WORLD.json] [--script SCRIPT.txt] [--windows headless|win32|com]
                  [--language LCID]
                  [--fail-call K] [--terminate-at-wait K] [--release-at-wait K] [--counts]
  tolvane-sim replay CAPTURE
  tolvane-sim --help

Runs an operator script against the simulated host and prints the transcript of everything that
crosses between the host and the server. Without --world the built-in default world is used
(examples/worlds/default.json); without --script the built-in demo runs (examples/scripts/demo.txt).
--windows chooses the window system: headless (the default) or, in the Windows build, real windows:
win32 in this process, or com: the agent is created by ProgID in the COM server Tolvane.exe (which
must be registered) and shows its dialogs there, while this process is the host and sends each
operator line to the server; the transcript is the same. With com, a world's registry text is
written below the product's key of the Windows registry for the run and what was there is put back.
--language runs the world with the host's language set to LCID (1033 US English, 1031 German), so one
script runs in every language of the texts.
--fail-call K makes the K-th call of a member of the host's context, core data, feature library or
context server fail with host error 1002; --terminate-at-wait K and --release-at-wait K make the host
call Terminate, or release the agent, instead of completing the K-th line the agent waits for (they
replace the world's failCall, terminateAtWait and releaseAtWait). --counts writes the run's number of
host calls and waits to standard error (the ranges of K), for a run in this process.
replay runs a capture folder that Tolvane.exe wrote (CAPTURE/world.json with CAPTURE/script.txt, as
run --world --script does) and compares the transcript with CAPTURE/transcript.txt: standard error
says whether they are equal or names the first line where they differ (exit status 1). See
docs/capture.md.
Exit status: 0 when the script ran to its end, 1 when the run stopped (the reason goes to standard
error), 2 when the command line, the world or the script cannot be read.

World file (JSON object; every key optional, unknown keys and wrong types are refused by name):
  language, touchScreen, largeFormat, hostVersion, userKey   the host's session
  informationFile {"path", "content"}   INI text written below the working folder before the run
  registry        REGEDIT4 text loaded into the registry store for the run (kept in memory)
  features        [{"name", "type"}, ...] in creation order; currentFeature
  coreData        S4, S6A, s1, limitTolerancing, mmcTolerancing, s (DA row -> six values)
  featureLibrary  initialize, autoMode, teachMode, positions, direction, diameters, activePlane ...
  coreDataAvailable, contexts
  failCall, terminateAtWait, releaseAtWait   host failures injected into the run (0: none)
  lines           [{"match": regex, "status", "s", "raise", "outcome": "complete"|"terminate"|"never",
                   "calls": ["postDisable", "postEnable", "showSelf"], "once": true|false}, ...]
                  first match wins; a rule with "once" serves one line only
  measure         gallery key -> {"name", "type"} of the feature an "AG" line creates
  The full description is docs/world-format.md.

Script (plain text, one action per line, blank lines and lines starting with # ignored):
  start PROGID [COMMAND LINE]   create the agent, Initialize it with the host context and the line
  click CONTROL                 click a control of the active form
  dblclick CONTROL              double-click it
  type CONTROL TEXT             type the rest of the line key by key (key filters apply)
  pick CONTROL ITEM             list row, combo item, option or tab by its text, or by its position
                                #N (#1 the first) in every language; toolbar button by key
  check CONTROL on|off          click a check box until it shows that state
  key CONTROL KEYNAME           focus the control and press Enter, Escape, Up, Down, PageUp,
                                PageDown, Tab or F1 (the form's help)
  close                         the close box of the active form
  answer CODE                   press the message-box button that returns CODE (1 OK, 2 Cancel,
                                3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No)
  host showself|postdisable|postenable|terminate|release
                                the host's own call on its agent
  CONTROL is a name, with an index in parentheses for control arrays: optViewingPlane(0).
  Actions go to the active form: the topmost modal form while one is open, else the agent's dialog.
  Each line runs when the previous one has settled; a line that leaves the server waiting (a modal
  form, a line the host has not completed) is served by the next lines. A message box that the next
  line does not answer stops the run. When the script ends, the host calls Terminate (unless it
  already has) and releases the agent.

Transcript (standard output), one event per line:
  post <line><TAB><acknowledge><TAB><flag>   every CommandPost
  message <title> | <text>                  every message box
  record <e0> | <e1> | ...                  every InstructionAccumulator assignment
  complete                                  AgentComplete
  call <Member>, error <Member> <n> <text>, raise <n> <text>, release   host calls and failures
  fail <Member>                             the call that failCall made fail
)";
}

} // namespace tolvane::sim
