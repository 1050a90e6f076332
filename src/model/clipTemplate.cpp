/*
 * Holds the process's one clipboard holder, created on first use.
 */
#include "model/clipTemplate.h"

namespace zt {

ClipboardHolder& ClipboardData() {
    static ClipboardHolder holder;
    return holder;
}

}  // namespace zt
