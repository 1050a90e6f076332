#include "comm/gen1/dc_vantpyxqel.h"

#include <string>
#include <utility>

#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "comm/dc_hold.h"
#include "comm/dc_info_lines.h"
#include "comm/dc_list.h"
#include "comm/deviceinfo.h"
#include "comm/gen1/pl_vant.h"
#include "comm/gen1/pl_vant_rs232.h"
#include "comm/pl_template.h"
#include "comm/placement.h"
#include "compilers/vantCompiler.h"
#include "compilers/vantDeCompiler.h"
#include "model/projectData.h"

namespace zt {
namespace {

// The descriptor's firmware byte holds the major version in its high nibble and the minor version
// in its low nibble: 0x23 gives major 2, minor 3.
constexpr int kFirmwareMajorShift = 4;
constexpr std::uint8_t kFirmwareMinorMask = 0x0F;
// The upload and the firmware update of a family without firmware updates.
constexpr int kNoFirmwareUpdate = -1;

}  // namespace

// Only a reference to the services is kept, so they must outlive the layer.
TAbstractVant_CommunicationLayer::TAbstractVant_CommunicationLayer(
    TAbstractProtocolLayer* protocol, const CommunicationServices& services)
    : TProtocolCommunicationLayer(protocol), services_(services) {}

std::vector<std::uint8_t> TAbstractVant_CommunicationLayer::CompileImage(TVANTProjectData& data,
                                                                         TErrorManager& messages) {
    // The compiler comes from the leaf's GetCompiler override, so each interface compiles with its
    // own compiler.
    return CompileVantImage(GetCompiler(), data, messages);
}

// Leaves the placement unchanged; of the two leaves, only the RS232 one overrides this.
void TAbstractVant_CommunicationLayer::PrepareTest(TDeviceInfo& /*device*/,
                                                   const TVANTProjectData& /*data*/) const {}

int TAbstractVant_CommunicationLayer::UpdateFirmware(TDeviceInfo& /*device*/,
                                                     const TFRMFileLoader& /*firmware*/,
                                                     const ProgressCallback& /*progress*/) {
    // Returns before touching the protocol layer or the progress callback.
    return kNoFirmwareUpdate;
}

int TAbstractVant_CommunicationLayer::ReadDescriptor(const TDeviceInfo& device,
                                                     vant::TVantDescriptor& descriptor) {
    // A memory smaller than the descriptor area has no address for it, so the read is refused as a
    // device error and nothing is sent.
    const std::optional<std::uint32_t> address = vant::DescriptorAddress(device.MemorySize);
    if (!address) {
        return rc::kDeviceError;
    }
    return ProtocolLayer->ReadMemory(*address, descriptor);
}

int TAbstractVant_CommunicationLayer::GetInfo(TDeviceInfo& device, TProjectInfo& row,
                                              TValueStringList& lines) {
    // The lambda captures by reference, so the held body fills the caller's device, row and lines.
    return HoldQuietly(services_, [&] { return GetInfoHeld(device, row, lines); });
}

int TAbstractVant_CommunicationLayer::GetInfoHeld(TDeviceInfo& device, TProjectInfo& row,
                                                  TValueStringList& lines) {
    // Identity lines are added first, even when the protocol then fails to open.
    AddDeviceIdentityLines(device, row, lines);
    // The descriptor is read outside programming mode: asking leaves the device as it was.
    int result = OpenProtocol(device);
    if (result == rc::kOk) {
        vant::TVantDescriptor descriptor{};
        result = ReadDescriptor(device, descriptor);
        if (result == rc::kOk) {
            // The stored length is the descriptor's two length bytes, high byte first.
            device.DataSize = static_cast<std::int32_t>(vant::StoredLengthOf(descriptor));
            device.FirmwareMajor = descriptor[vant::kFirmwareAt] >> kFirmwareMajorShift;
            device.FirmwareMinor = descriptor[vant::kFirmwareAt] & kFirmwareMinorMask;
            lines.Add(SharedText(Shared::InfoMemoryUsed), std::to_string(device.DataSize));
            lines.Add(SharedText(Shared::InfoFirmwareVersion),
                      FirmwareVersionText(device.FirmwareMajor, device.FirmwareMinor));
        }
    }
    // Runs on every path, including after a failed open or read; result keeps the first failure.
    CloseProtocol();
    return result;
}

// --- Leaves ---

TVantPyxQel_CommunicationLayer::TVantPyxQel_CommunicationLayer(
    TAbstractProtocolLayer* protocol, const CommunicationServices& services)
    : TAbstractVant_CommunicationLayer(protocol, services) {}

// Without a PS/2 part, the descriptor is left untouched, no delay is sent, and kOk is returned.
int TVantPyxQel_CommunicationLayer::WriteSettings(TVANTProjectData& data,
                                                  vant::TVantDescriptor& descriptor) {
    const TPS2_Interface_Data* part = data.PS2();
    if (part == nullptr) {
        return rc::kOk;
    }
    vant::WritePs2Descriptor(*part, descriptor);
    // The same delay code also goes into the descriptor's settings byte; here it is sent as a
    // single byte. For example, a delay of 40 gives (40 + 15) / 16 = 3.
    std::uint8_t delayCode = vant::DelayCodeOf(part->InterCharDelay);
    return ProtocolLayer->Control(TVANT_PS2_ProtocolLayer::kSetDelay, std::span(&delayCode, 1));
}

int TVantPyxQel_CommunicationLayer::ReadSettings(TVANTProjectData& data,
                                                 const vant::TVantDescriptor& descriptor) {
    if (TPS2_Interface_Data* part = data.PS2()) {
        vant::ReadPs2Descriptor(*part, descriptor);
    }
    return rc::kOk;
}

TAbstractVantCompiler& TVantPyxQel_CommunicationLayer::GetCompiler() const {
    return VANT_PS_Compiler();
}

const TAbstractVantDeCompiler& TVantPyxQel_CommunicationLayer::GetDecompiler() const {
    return VANT_PS_DeCompiler();
}

TVant_RS232_CommunicationLayer::TVant_RS232_CommunicationLayer(
    TAbstractProtocolLayer* protocol, const CommunicationServices& services)
    : TAbstractVant_CommunicationLayer(protocol, services) {}

int TVant_RS232_CommunicationLayer::WriteSettings(TVANTProjectData& data,
                                                  vant::TVantDescriptor& /*descriptor*/) {
    const TRS232_Interface_Data* part = data.RS232();
    // Without an RS232 part, the rate 0 matches no table entry and falls back to the 9600 divisor,
    // 51.
    std::uint8_t divisor = vant::BaudDivisorOf(part != nullptr ? part->BaudRate : 0);
    return ProtocolLayer->Control(TVANT_RS232_ProtocolLayer::kSetBaudDivisor,
                                  std::span(&divisor, 1));
}

int TVant_RS232_CommunicationLayer::ReadSettings(TVANTProjectData& /*data*/,
                                                 const vant::TVantDescriptor& /*descriptor*/) {
    return rc::kOk;
}

TAbstractVantCompiler& TVant_RS232_CommunicationLayer::GetCompiler() const {
    return VANT_RS232_Compiler();
}

const TAbstractVantDeCompiler& TVant_RS232_CommunicationLayer::GetDecompiler() const {
    return VANT_RS232_DeCompiler();
}

void TVant_RS232_CommunicationLayer::PrepareTest(TDeviceInfo& device,
                                                 const TVANTProjectData& data) const {
    // Only a serial placement carries a line speed; any other placement, or data without an RS232
    // part, keeps its settings.
    auto* serial = dynamic_cast<TRS232DevicePlacement*>(device.Placement.get());
    const TRS232_Interface_Data* part = data.RS232();
    if (serial != nullptr && part != nullptr) {
        // The rate goes through the divisor and back, so an unlisted rate such as 57600 becomes
        // 9600, the speed the divisor sent by WriteSettings sets.
        serial->BaudRate = vant::BaudRateOfDivisor(vant::BaudDivisorOf(part->BaudRate));
    }
}

// --- Start-up ---

std::unique_ptr<TVantCommunicationLayers> CreateVantCommunicationLayers(
    const TProtocolLayerList& protocols, const CommunicationServices& services) {
    auto layers = std::make_unique<TVantCommunicationLayers>();
    // Each leaf is given the protocol layer found under its protocol class's kName.
    layers->PS2 = std::make_unique<TVantPyxQel_CommunicationLayer>(
        protocols.FindByName(TVANT_PS2_ProtocolLayer::kName), services);
    layers->RS232 = std::make_unique<TVant_RS232_CommunicationLayer>(
        protocols.FindByName(TVANT_RS232_ProtocolLayer::kName), services);
    return layers;
}

void RegisterVantCommunicationLayers(TCommunicationLayerList& list,
                                     const TProtocolLayerList& protocols,
                                     const CommunicationServices& services) {
    std::unique_ptr<TVantCommunicationLayers> layers =
        CreateVantCommunicationLayers(protocols, services);
    // The strings are the literal class names that catalogue rows look the layers up by, so they
    // must stay as they are even if a class is renamed.
    list.Add("TVantPyxQel_CommunicationLayer", std::move(layers->PS2));
    list.Add("TVant_RS232_CommunicationLayer", std::move(layers->RS232));
}

}  // namespace zt
