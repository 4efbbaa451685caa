#pragma once
// Starting other programs: an argument vector handed straight to the kernel (no shell in
// between), the child cut loose from this process so that it is never waited for and never
// lingers as a zombie.

#include <string>
#include <vector>

namespace zorvik {

struct ProgramSearch {
    std::string path; // what to execute; set when error is 0
    int error = 0;    // errno-style: ENOENT when nothing matched, EACCES when only unrunnable files did
};

// True for a regular file (links followed) that this process may execute.
bool isRunnableFile(const std::string& path);

// Looks a bare program name up on PATH the way execvp does: the first directory holding an
// executable regular file of that name wins; an empty PATH entry stands for the current
// directory; without PATH the system's default search path is used.
ProgramSearch findOnPath(const std::string& name);

// Starts `executable` (a path, used as it is) with `arguments` as its argv, argv[0] included, in
// `workingDirectory` (empty: this process's current directory). The program gets this process's
// environment, default signal dispositions, an empty signal mask, its own session, and no file
// descriptor beyond 0, 1 and 2. Returns 0 once the program runs, else the errno of the failure
// (ENOENT, EACCES, ENOEXEC, ENOMEM, ...), including a working directory that cannot be entered.
int startDetached(const std::string& executable, const std::vector<std::string>& arguments,
                  const std::string& workingDirectory);

} // namespace zorvik
