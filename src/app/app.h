#pragma once
// The command-line program's run sequence.

#include <string>
#include <vector>

namespace refwright::app {

// `args` is laid out like a process's argument vector (program name first). Returns 0 when the
// run finished and both reports were written, 1 after printing an error line. Help, version and
// usage errors end the process (statuses 0 and 2) instead of returning.
int run(const std::vector<std::string>& args);

}  // namespace refwright::app
