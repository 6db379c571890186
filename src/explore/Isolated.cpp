/*
 * Runs a session in a forked child process and reads its results back over a pipe as one record
 * per line. "L " carries a played line, "F " a check and message split by a tab, "S " why the
 * operator stopped, and "E" the normal end. The parent waits on the pipe with the quiet timeout,
 * and each wait starts over when data arrives. Silence kills the child and is reported as a hang.
 * A missing "E" or an abnormal exit is reported as a crash, with the tail of the child's error
 * file.
 */
#include "explore/Isolated.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "platform/FileAccess.h"

namespace tolvane::explore {

namespace {

constexpr size_t ErrorTail = 4000; // characters of the child's standard error kept in a finding

// Newlines inside a text would split one record into several, so they become blanks.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// Repeats write until all of the text is sent; a failed or zero write drops the rest silently.
void WriteAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written <= 0)
            return;
        done += static_cast<size_t>(written);
    }
}

[[noreturn]] void
RunChild(int out, const std::filesystem::path& errors,
         const std::function<SessionOutcome(const std::function<void(const std::string&)>& heard)>& play) {
    // The error file is truncated for each session, so it holds only this child's standard error.
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0)
        dup2(err, STDERR_FILENO);
    // "E" starts the result and a finding or stop record is put before it, so "E" is always the
    // last record the parent reads.
    std::string result = "E\n";
    try {
        const SessionOutcome outcome =
            play([out](const std::string& line) { WriteAll(out, "L " + OneLine(line) + "\n"); });
        // A finding takes precedence over a stop; a session reports at most one of them.
        if (outcome.finding)
            result = "F " + OneLine(outcome.finding->check) + "\t" + OneLine(outcome.finding->message) +
                     "\n" + result;
        else if (!outcome.stopped.empty())
            result = "S " + OneLine(outcome.stopped) + "\n" + result;
    } catch (const std::exception& e) {
        // An exception escaping the session becomes a finding under the check name "exception".
        result = "F exception\t" + OneLine(e.what()) + "\n" + result;
    }
    WriteAll(out, result);
    close(out);
    // exit, not _exit: the leak check of a sanitised build runs at exit.
    std::exit(0);
}

std::string Tail(const std::filesystem::path& file) {
    // Keeps the last ErrorTail characters, where a sanitiser's report or a crash's last words
    // usually sit.
    const std::string all = platform::ReadFileText(file).text;
    return all.size() > ErrorTail ? all.substr(all.size() - ErrorTail) : all;
}

} // namespace

SessionOutcome
PlayIsolated(const std::function<SessionOutcome(const std::function<void(const std::string&)>& heard)>& play,
             std::chrono::seconds quiet, const std::filesystem::path& errors) {
    // The error file's folder must exist before the child opens the file.
    std::filesystem::create_directories(errors.parent_path());
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("cannot make a pipe");
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start a session's process");
    if (child == 0) {
        close(fds[0]);
        RunChild(fds[1], errors, play);
    }
    // The parent closes its write end so that read sees end of file once the child closes its own.
    close(fds[1]);
    SessionOutcome outcome;
    std::string buffer;
    bool ended = false;
    bool hung = false;
    for (;;) {
        pollfd wait{fds[0], POLLIN, 0};
        // The quiet span is in milliseconds and bounds each wait, not the whole session.
        const int ready = poll(&wait, 1, static_cast<int>(quiet.count() * 1000));
        if (ready == 0) {
            hung = true;
            kill(child, SIGKILL);
            break;
        }
        char chunk[4096];
        const ssize_t got = read(fds[0], chunk, sizeof chunk);
        // End of file or a read error ends the reading, and the exit status decides the rest.
        if (got <= 0)
            break;
        buffer.append(chunk, static_cast<size_t>(got));
        // A record without its newline yet stays in the buffer until the next chunk completes it.
        for (size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1)) {
            const std::string line = buffer.substr(0, end);
            if (line.starts_with("L "))
                outcome.lines.push_back(line.substr(2));
            else if (line.starts_with("F ")) {
                const size_t tab = line.find('\t');
                // Without a tab the message is empty and the check is the rest of the record.
                outcome.finding =
                    Finding{line.substr(2, tab - 2), tab == std::string::npos ? "" : line.substr(tab + 1)};
            } else if (line.starts_with("S "))
                outcome.stopped = line.substr(2);
            else if (line == "E")
                ended = true;
        }
    }
    close(fds[0]);
    int status = 0;
    // Reaps the child, including one killed for hanging.
    waitpid(child, &status, 0);
    const std::string last = outcome.lines.empty() ? "the start" : "\"" + outcome.lines.back() + "\"";
    // A hang takes precedence over a crash, since the killed child neither sent "E" nor exited
    // normally.
    if (hung)
        outcome.finding =
            Finding{"hang", "nothing settled for " + std::to_string(quiet.count()) + " s after " + last};
    else if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        outcome.finding =
            Finding{"crash", (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                  : "exit status " + std::to_string(WEXITSTATUS(status))) +
                                 " after " + last + "\n" + Tail(errors)};
    return outcome;
}

} // namespace tolvane::explore
