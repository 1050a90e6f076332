/*
 * Default behaviour of a link layer: the constructor only stores the fixed attributes, and every
 * operation a link does not override reports it as not supported, so a new link needs to override
 * only what its interface can do.
 */
#include "comm/ll_template.h"

#include <utility>

#include "base/errorcodes.h"

namespace zt {

TAbstractLinkLayer::TAbstractLinkLayer(std::string name, std::string iconName, bool stopOnFirst,
                                       bool showProgress)
    : IconName(std::move(iconName)),
      Name(std::move(name)),
      StopOnFirst(stopOnFirst),
      ShowProgress(showProgress) {}

TAbstractLinkLayer::~TAbstractLinkLayer() = default;

// A link that does not override this counts as unusable.
bool TAbstractLinkLayer::IsReady() {
    return false;
}

int TAbstractLinkLayer::Initialize() {
    return rc::kLinkNotSupported;
}

int TAbstractLinkLayer::Open(const TAbstractDevicePlacement& /*placement*/) {
    return rc::kLinkNotSupported;
}

int TAbstractLinkLayer::Close() {
    return rc::kLinkNotSupported;
}

int TAbstractLinkLayer::Write(std::span<const std::uint8_t> /*bytes*/) {
    return rc::kLinkNotSupported;
}

// delivered is cleared even here, so a caller that adds it to a count or loops on it sees no
// bytes.
int TAbstractLinkLayer::Read(std::span<std::uint8_t> /*buffer*/, std::size_t& delivered) {
    delivered = 0;
    return rc::kLinkNotSupported;
}

int TAbstractLinkLayer::WaitForInput(int /*maxMs*/) {
    return rc::kLinkNotSupported;
}

int TAbstractLinkLayer::Purge() {
    return rc::kLinkNotSupported;
}

void TAbstractLinkLayer::Drain() {}

int TAbstractLinkLayer::EnumeratePortPlacements(TDevicePlacementList& /*placements*/,
                                                int /*port*/) {
    return rc::kLinkNotSupported;
}

}  // namespace zt
