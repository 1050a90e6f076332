#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zt {

class TAbstractLinkLayer;
class TCommManager;
class TDeviceInfoList;
class TProjectRegistry;

// The catalogue models of the customer displays (family 6).
namespace display_models {
inline constexpr std::int32_t kRs232 = 0x680;
inline constexpr std::int32_t kUsb = 0x681;
inline constexpr std::int32_t kUsbVirtualCom = 0x682;
}  // namespace display_models

// The link under the display protocol of that name ("[PR]ZEPT RS232VFD", "[PR]ZEPT USBVFD");
// none when the program has no such protocol.
TAbstractLinkLayer* DisplayLinkOf(const TCommManager& comm, std::string_view protocolName);

// Searches the link and appends to displays, in search order, a copy of every device found
// whose catalogue row is a customer display of one of the models, each with its own copy of
// the placement. The search's result as it came: 0 with no display found leaves the list
// empty.
int FindDisplays(TCommManager& comm, const TProjectRegistry& rows, TAbstractLinkLayer& link,
                 std::span<const std::int32_t> models, TDeviceInfoList& displays);

}  // namespace zt
