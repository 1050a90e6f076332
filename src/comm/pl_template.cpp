#include "comm/pl_template.h"

#include <utility>

namespace zt {

TAbstractProtocolLayer::TAbstractProtocolLayer(std::string name, TAbstractTransportLayer* transport,
                                               TAbstractLinkLayer* link)
    : Name(std::move(name)), TransportLayer(transport), LinkLayer(link) {}

TAbstractProtocolLayer::~TAbstractProtocolLayer() = default;

TAbstractProtocolLayer* TProtocolLayerList::FindByName(std::string_view name) const {
    for (std::size_t i = 0; i < Count(); ++i) {
        if (GetItem(i).Name == name) {
            return &GetItem(i);
        }
    }
    return nullptr;
}

}  // namespace zt
