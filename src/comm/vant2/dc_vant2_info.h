#pragma once

#include <functional>

namespace zt {

class TDeviceInfo;
class TProjectInfo;
class TProtocolCommunicationLayer;
class TValueStringList;
struct CommunicationServices;

// The lines a family adds to the information (the modules of a modular keyboard), asked after
// the common lines while the protocol is still open; its result becomes the listing's.
using FamilyInfoLines = std::function<int(TValueStringList& lines)>;

// The information lines of a second-generation device (keyboards and customer displays),
// asked through the layer's protocol while holding the device (4 while another operation holds
// it): the identity lines, the size of the stored image ("Memory used:", also kept as the
// device's DataSize) when the 16 bytes at address 0 are an intact image header, the firmware
// version, then the family's lines when the header could be read. The header is read outside
// programming mode, so asking leaves the device as it was; the protocol is closed again. The
// result is that of opening and reading, then of the family's lines (the common lines are
// there whatever it is).
int ListSecondGenerationInfo(TProtocolCommunicationLayer& layer,
                             const CommunicationServices& services, TDeviceInfo& device,
                             const TProjectInfo& row, TValueStringList& lines,
                             const FamilyInfoLines& familyLines = {});

}  // namespace zt
