/*
 * Defines the out-of-line members of the information line list and of the communication layer
 * base.
 */
#include "comm/dc_template.h"

#include "base/errorcodes.h"

namespace zt {

void TValueStringList::Add(std::string name, std::string value) {
    pairs_.emplace_back(std::move(name), std::move(value));
}

TAbstractCommunicationLayer::~TAbstractCommunicationLayer() = default;

int TAbstractCommunicationLayer::CreateModules(TDeviceInfo& /*device*/,
                                               TAbstractRootDataList& /*data*/,
                                               const ProgressCallback& /*progress*/) {
    // This is the default for families without such parts: nothing changes and the result is
    // rc::kOk.
    return rc::kOk;
}

}  // namespace zt
