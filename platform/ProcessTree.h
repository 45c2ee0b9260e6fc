#pragma once

#include <sys/types.h>

namespace nb {

// Kills a program that ran past its bound together with every process it started, however it
// started them, as a job object does on Windows: its process group, and each process found
// below it in /proc, also one in a session or group of its own (wine starts such helpers).
// The tree is first frozen with SIGSTOP, round after round until no new process appears in it,
// so that none can start another meanwhile; then all are killed with SIGKILL at once, and this
// waits (at most a second) until they have ended. Each process is signalled through a pidfd
// taken while its parent is known to be in the tree, so a process id reused meanwhile never
// leads to a process outside it. Where there are no pidfds, only the process group is killed.
// root must be a child of this process that has not been reaped. Never throws.
void KillProcessTree(pid_t root);

} // namespace nb
