#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <functional>

namespace zt::testing {

// For the child process of a death test: the files it writes may grow to `bytes` only, and
// the signal that crossing the limit raises is ignored, so that such a write fails as it does
// on a full disk instead of ending the process. Runs the save and exits with its result.
[[noreturn]] inline void ExitWithSaveUnderFileSizeLimit(rlim_t bytes,
                                                        const std::function<int()>& save) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    std::_Exit(save());
}

}  // namespace zt::testing
