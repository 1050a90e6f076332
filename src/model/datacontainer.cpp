/*
 * Holds the one shared drag-and-copy buffer, a function-local static created on first use.
 */
#include "model/datacontainer.h"

namespace zt {

TCustomDataContainerList& DataContainerBuffer() {
    static TCustomDataContainerList buffer;
    return buffer;
}

}  // namespace zt
