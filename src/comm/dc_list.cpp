/*
 * Looks up registered layers by class name with a linear scan; the first match wins.
 */
#include "comm/dc_list.h"

namespace zt {

TAbstractCommunicationLayer* TCommunicationLayerList::Find(std::string_view className) const {
    for (const auto& [name, layer] : layers_) {
        if (name == className) {
            return layer.get();
        }
    }
    return nullptr;
}

}  // namespace zt
