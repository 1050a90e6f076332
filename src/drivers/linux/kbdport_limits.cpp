/*
 * Raises the helper's own limits at start: each resource is first set as both soft and hard limit
 * to the wanted value, and when that is refused the soft limit is raised as far as the current
 * hard limit allows.
 */
#include "drivers/linux/kbdport_limits.h"

#include <sys/resource.h>

namespace zt::kbdport {
namespace {

void SetLimit(int resource, rlim_t wanted) {
    const rlimit limit{wanted, wanted};
    if (::setrlimit(resource, &limit) == 0) {
        return;
    }
    rlimit current{};
    if (::getrlimit(resource, &current) != 0) {
        return;
    }
    // With a hard limit of 1024, 64 descriptors give soft 64; with a hard limit of 32 they give
    // soft 32; RLIM_INFINITY always gives the hard limit.
    const rlim_t soft = wanted == RLIM_INFINITY || current.rlim_max < wanted ? current.rlim_max
                                                                              : wanted;
    current.rlim_cur = soft;
    ::setrlimit(resource, &current);
}

}  // namespace

void SetOwnResourceLimits() {
    SetLimit(RLIMIT_CPU, RLIM_INFINITY);
    SetLimit(RLIMIT_AS, RLIM_INFINITY);
    // The record of a binding is a file the helper writes.
    SetLimit(RLIMIT_FSIZE, RLIM_INFINITY);
    SetLimit(RLIMIT_NOFILE, kOpenFilesLimit);
}

}  // namespace zt::kbdport
