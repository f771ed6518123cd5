#pragma once
// A writer process killed at a chosen moment: the kill tests start it, let it run, SIGKILL it
// and then read what it left on disk.
//
// The child is a fresh run of this test program, started with exec right after the fork, so
// it never inherits another test's threads or locks: a test that starts children begins with
// test::childEntry(body), which, in the child, runs the body and never returns.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace tamrix::test {

struct ForkedChild {
  pid_t pid = -1;     // -1 when the pipe, the fork or the exec failed
  int reportFd = -1;  // read end of the pipe the child writes to
};

using ChildBody = std::function<void(int reportFd, const std::vector<std::string>& args)>;

// First line of a test that starts children: in a child of that test, runs body(writeFd, args)
// and ends the process; in the test itself it does nothing.
void childEntry(const ChildBody& body);

// Starts the current test again in a child process that runs its childEntry body with `args`.
// Returns once the child runs that body, so a delay counted from here is a delay in the body.
ForkedChild forkChild(const std::vector<std::string>& args = {});

// True when the child was still running: it died of this SIGKILL and has been reaped.
bool killChild(pid_t pid);

// Waits up to `seconds` for the child to end by itself; true and its wait status if it did,
// otherwise it is killed and reaped and the answer is false.
bool waitChild(pid_t pid, double seconds, int& status);

// The first line the child writes (without its newline), read within `seconds`; "" when none
// came. Closes the descriptor.
std::string readReportLine(int reportFd, double seconds);

// Waits up to `seconds` for the file on disk to contain `text` (the settings writer putting
// a move down); true when it does.
bool waitForFileText(const std::string& path, const std::string& text, double seconds);

}  // namespace tamrix::test
