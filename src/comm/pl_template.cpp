/*
 * Shared parts of protocol layers: a one-attempt pass-through to the bound transport, the
 * catalogue's memory-size override for detected devices, and the lookup of a registered layer by
 * its name.
 */
#include "comm/pl_template.h"

#include <utility>

#include "base/errorcodes.h"
#include "comm/deviceinfo.h"
#include "comm/proj_registry.h"

namespace zt {

TAbstractProtocolLayer::TAbstractProtocolLayer(std::string name, TAbstractTransportLayer* transport,
                                               TAbstractLinkLayer* link)
    : Name(std::move(name)), TransportLayer(transport), LinkLayer(link) {}

TAbstractProtocolLayer::~TAbstractProtocolLayer() = default;

int TAbstractProtocolLayer::RawTransactOnce(std::uint8_t& command, TransportBuffer& buffer,
                                            std::size_t& length) {
    // Calls the transport directly instead of going through the layer's own RawTransact.
    return TransportLayer != nullptr ? TransportLayer->Transact(command, buffer, length)
                                     : rc::kNoTransport;
}

void TAbstractProtocolLayer::ApplyMemorySizeOverride(TDeviceInfo& device) const {
    if (catalogue_ == nullptr) {
        return;
    }
    // The catalogue lookup follows alias rows; a row without an override, or no row at all, leaves
    // the reported size as it is.
    const TProjectInfo* row = catalogue_->FindByProtocol(this, device.DeviceTypeId);
    if (row != nullptr && row->MemorySizeOverride != 0) {
        device.MemorySize = row->MemorySizeOverride;
    }
}

TAbstractProtocolLayer* TProtocolLayerList::FindByName(std::string_view name) const {
    for (std::size_t i = 0; i < Count(); ++i) {
        if (GetItem(i).Name == name) {
            return &GetItem(i);
        }
    }
    return nullptr;
}

}  // namespace zt
