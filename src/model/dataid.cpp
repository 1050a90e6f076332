/*
 * Hands out identities from one atomic counter starting at 1, so 0 always stays the none value.
 */
#include "model/dataid.h"

#include <atomic>

namespace zt {

DataId DataId::New() {
    static std::atomic<std::uint64_t> next{1};
    return DataId(next.fetch_add(1, std::memory_order_relaxed));
}

}  // namespace zt
