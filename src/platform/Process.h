// Running a program and capturing its output. Arguments go to the program as they are,
// never through a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ProcessResult {
    int exitStatus = -1; // the exit code; -1 when a signal ended the program
    std::string output;  // everything it wrote to its standard output
};

// Runs the program (a path, or a name looked up in $PATH) with the arguments and waits for it
// to end. Its standard input is an empty pipe, its standard error is discarded. nullopt when
// it could not be started.
std::optional<ProcessResult> runProcess(const std::string& program,
                                        const std::vector<std::string>& arguments);

} // namespace platform
