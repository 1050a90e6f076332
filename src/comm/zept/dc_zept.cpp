#include "comm/zept/dc_zept.h"

#include <algorithm>
#include <array>

#include "base/errorcodes.h"
#include "comm/dc_list.h"
#include "comm/deviceinfo.h"
#include "comm/frames/pl_zept.h"
#include "comm/zept/dc_zept_commands.h"
#include "comm/zept/dc_zept_modules.h"
#include "comm/zept/dc_zept_settings.h"
#include "compilers/vant2DeCompiler.h"
#include "compilers/zeptCompiler.h"
#include "model/zeptProjectData.h"

namespace zt {
namespace {

// A module that answers something else than its information (or refuses) only leaves its
// own line empty; a command that got no answer at all is a failure of the exchange.
bool ExchangeFailed(int result) {
    // kDeviceError counts as a module's own refusal. Every other non-OK result is a failed
    // exchange.
    return result != rc::kOk && result != rc::kDeviceError;
}

}  // namespace

// Adds the modules listed in device.ModuleCodes to the data set; the progress callback is not
// used.
int TZEPTAbstract_CommunicationLayer::CreateModules(TDeviceInfo& device,
                                                    TAbstractRootDataList& data,
                                                    const ProgressCallback& /*progress*/) {
    auto* modular = dynamic_cast<TZEPTAbstractProjectData*>(&data);
    if (modular == nullptr) {
        // The modules have no place in another family's data: a target of the wrong kind.
        return rc::kWrongPlacement;
    }
    AppendDeviceModules(*modular, device.ModuleCodes);
    return rc::kOk;
}

// Adds one line for every reported module, empty when it fails, so the lines follow the modules'
// order. Example: with three modules, where the second times out and the third answers, the result
// is kOk and the second line is empty. If the last module returns kDeviceError, the result is also
// kOk.
int TZEPTAbstract_CommunicationLayer::AddFamilyInfo(TDeviceInfo& device, TValueStringList& lines) {
    int result = rc::kOk;
    for (const TZeptDeviceModule& module : ReportedModules(device.ModuleCodes)) {
        // Every module is asked, also after one that did not answer: a module that is out
        // of reach costs its own line only.
        TModuleInfo info{};
        // The request is the module's command position followed by the information subcommand.
        const std::array<std::uint8_t, 2> request{ModuleCommandPosition(module),
                                                  zept_command::kModuleInfo};
        result = ReadZeptAnswer(*ProtocolLayer, zept_command::kModule, request, info);
        lines.Add(ModuleName(module.Code), result == rc::kOk ? ModuleInfoText(info) : std::string());
    }
    // As the information has always been told: the outcome is the last module's.
    return ExchangeFailed(result) ? result : rc::kOk;
}

// Sends the block in kZeptSettingsPacket-sized chunks, each prefixed by its offset and length
// bytes. It stops at the first failed packet, so packets sent before it stay written. The loop
// relies on kZeptSettingsSize being a multiple of the packet size, since copy_n always copies a
// full packet.
int TZEPTAbstract_CommunicationLayer::WriteSettingsBlock(const TZeptSettingsBlock& block) {
    for (std::size_t offset = 0; offset < kZeptSettingsSize; offset += kZeptSettingsPacket) {
        std::array<std::uint8_t, 2 + kZeptSettingsPacket> packet{
            static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(kZeptSettingsPacket)};
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), kZeptSettingsPacket,
                    packet.begin() + 2);
        const int written =
            SendZeptCommand(*ProtocolLayer, zept_command::kWriteSettingsPacket, packet);
        if (written != rc::kOk) {
            return written;
        }
    }
    return rc::kOk;
}

// The block is reset first, so on any failure the caller sees no block. Each answer lands straight
// in its slice of read.
int TZEPTAbstract_CommunicationLayer::ReadSettingsBlock(std::optional<TZeptSettingsBlock>& block) {
    block.reset();
    TZeptSettingsBlock read{};
    for (std::size_t offset = 0; offset < kZeptSettingsSize; offset += kZeptSettingsPacket) {
        const std::array<std::uint8_t, 2> request{static_cast<std::uint8_t>(offset),
                                                  static_cast<std::uint8_t>(kZeptSettingsPacket)};
        const int result =
            ReadZeptAnswer(*ProtocolLayer, zept_command::kReadSettingsPacket, request,
                           std::span(read).subspan(offset, kZeptSettingsPacket));
        if (result != rc::kOk) {
            return result;
        }
    }
    // A blank block still returns kOk but leaves block empty, so callers can tell a never-stored
    // block from a failed read.
    if (!ZeptSettingsBlockBlank(read)) {
        block = read;
    }
    return rc::kOk;
}

// --- Leaves ---

TZEPT_PS2_CommunicationLayer::TZEPT_PS2_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                                           const CommunicationServices& services)
    : TZEPTAbstract_CommunicationLayer(protocol, services) {}

// The plain PS/2 layer passes nullptr where the fingerprint part would go.
int TZEPT_PS2_CommunicationLayer::WriteSettings(TZEPTAbstractProjectData& data) {
    const TPS2_Interface_Data* part = data.PS2();
    if (part == nullptr) {
        return rc::kNotSupported;
    }
    return WriteSettingsBlock(Ps2SettingsBlock(*part, nullptr, data.ModuleCount()));
}

// On a partial failure nothing is applied, because block is only set after every packet arrives.
int TZEPT_PS2_CommunicationLayer::ReadSettings(TZEPTAbstractProjectData& data) {
    std::optional<TZeptSettingsBlock> block;
    const int read = ReadSettingsBlock(block);
    if (block && data.PS2() != nullptr) {
        ReadPs2SettingsBlock(*data.PS2(), nullptr, *block);
    }
    return read;
}

TZEPT_Abstract_Compiler& TZEPT_PS2_CommunicationLayer::GetCompiler() const {
    return ZEPT_PS2_Compiler();
}

const TAbstractVANT2Decompiler& TZEPT_PS2_CommunicationLayer::GetDecompiler() const {
    return VANT2_PS_DeCompiler();
}

TZEPT_PS2_KYN_CommunicationLayer::TZEPT_PS2_KYN_CommunicationLayer(
    TAbstractProtocolLayer* protocol, const CommunicationServices& services)
    : TZEPTAbstract_CommunicationLayer(protocol, services) {}

// The fingerprint users are written only after the block has gone through.
int TZEPT_PS2_KYN_CommunicationLayer::WriteSettings(TZEPTAbstractProjectData& data) {
    const TPS2_Interface_Data* part = data.PS2();
    if (part == nullptr) {
        return rc::kNotSupported;
    }
    const int written = WriteSettingsBlock(Ps2SettingsBlock(*part, data.KYN(), data.ModuleCount()));
    return written != rc::kOk ? written : WriteFingerprintUsers(data.KYN());
}

int TZEPT_PS2_KYN_CommunicationLayer::ReadSettings(TZEPTAbstractProjectData& data) {
    std::optional<TZeptSettingsBlock> block;
    const int read = ReadSettingsBlock(block);
    if (block && data.PS2() != nullptr) {
        ReadPs2SettingsBlock(*data.PS2(), data.KYN(), *block);
    }
    return read;
}

TZEPT_Abstract_Compiler& TZEPT_PS2_KYN_CommunicationLayer::GetCompiler() const {
    return ZEPT_PS2_Compiler();
}

const TAbstractVANT2Decompiler& TZEPT_PS2_KYN_CommunicationLayer::GetDecompiler() const {
    return VANT2_PS_DeCompiler();
}

TZEPT_USB_CommunicationLayer::TZEPT_USB_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                                           const CommunicationServices& services)
    : TZEPTAbstract_CommunicationLayer(protocol, services) {}

// Builds the block from the USB part and the module count; without a USB part the layer reports
// kNotSupported.
int TZEPT_USB_CommunicationLayer::WriteSettings(TZEPTAbstractProjectData& data) {
    TUSB_Interface_Data* part = data.USB();
    if (part == nullptr) {
        return rc::kNotSupported;
    }
    return WriteSettingsBlock(UsbSettingsBlock(*part, data.ModuleCount()));
}

int TZEPT_USB_CommunicationLayer::ReadSettings(TZEPTAbstractProjectData& data) {
    std::optional<TZeptSettingsBlock> block;
    const int read = ReadSettingsBlock(block);
    if (block && data.USB() != nullptr) {
        ReadUsbSettingsBlock(*data.USB(), *block);
    }
    return read;
}

TZEPT_Abstract_Compiler& TZEPT_USB_CommunicationLayer::GetCompiler() const {
    return ZEPT_USB_Compiler();
}

const TAbstractVANT2Decompiler& TZEPT_USB_CommunicationLayer::GetDecompiler() const {
    return VANT2_USB_DeCompiler();
}

TZEPT_RS232_CommunicationLayer::TZEPT_RS232_CommunicationLayer(
    TAbstractProtocolLayer* protocol, const CommunicationServices& services)
    : TZEPTAbstract_CommunicationLayer(protocol, services) {}

int TZEPT_RS232_CommunicationLayer::WriteSettings(TZEPTAbstractProjectData& data) {
    TRS232_Interface_Data* part = data.RS232();
    if (part == nullptr) {
        return rc::kNotSupported;
    }
    return WriteSettingsBlock(Rs232SettingsBlock(*part, data.ModuleCount()));
}

int TZEPT_RS232_CommunicationLayer::ReadSettings(TZEPTAbstractProjectData& data) {
    std::optional<TZeptSettingsBlock> block;
    const int read = ReadSettingsBlock(block);
    if (block && data.RS232() != nullptr) {
        ReadRs232SettingsBlock(*data.RS232(), *block);
    }
    return read;
}

TZEPT_Abstract_Compiler& TZEPT_RS232_CommunicationLayer::GetCompiler() const {
    return ZEPT_RS232_Compiler();
}

const TAbstractVANT2Decompiler& TZEPT_RS232_CommunicationLayer::GetDecompiler() const {
    return VANT2_RS232_DeCompiler();
}

TZEPT_RS232_PWR_CommunicationLayer::TZEPT_RS232_PWR_CommunicationLayer(
    TAbstractProtocolLayer* protocol, const CommunicationServices& services)
    : TZEPTAbstract_CommunicationLayer(protocol, services) {}

// Needs both parts. The power settings go first, and the serial settings are not sent when that
// command fails.
int TZEPT_RS232_PWR_CommunicationLayer::WriteSettings(TZEPTAbstractProjectData& data) {
    const TPWRData* power = data.PWR();
    const TRS232_Interface_Data* serial = data.RS232();
    if (power == nullptr || serial == nullptr) {
        return rc::kNotSupported;
    }
    const int written = SendZeptCommand(*ProtocolLayer, zept_command::kWritePowerSettings,
                                        PowerModuleSettings(*power));
    if (written != rc::kOk) {
        return written;
    }
    return SendZeptCommand(*ProtocolLayer, zept_command::kWriteSerialSettings,
                           SerialSettings(*serial));
}

// Both answers are read before either is applied, so a failed second read leaves the data set
// unchanged. A part the data set lacks is skipped.
int TZEPT_RS232_PWR_CommunicationLayer::ReadSettings(TZEPTAbstractProjectData& data) {
    TPowerSettings power{};
    int read = ReadZeptAnswer(*ProtocolLayer, zept_command::kReadPowerSettings, {}, power);
    TSerialSettings serial{};
    if (read == rc::kOk) {
        read = ReadZeptAnswer(*ProtocolLayer, zept_command::kReadSerialSettings, {}, serial);
    }
    if (read != rc::kOk) {
        return read;
    }
    if (data.PWR() != nullptr) {
        ReadPowerModuleSettings(*data.PWR(), power);
    }
    if (data.RS232() != nullptr) {
        ReadSerialSettings(*data.RS232(), serial);
    }
    return rc::kOk;
}

TZEPT_Abstract_Compiler& TZEPT_RS232_PWR_CommunicationLayer::GetCompiler() const {
    return ZEPT_RS232_Compiler();
}

const TAbstractVANT2Decompiler& TZEPT_RS232_PWR_CommunicationLayer::GetDecompiler() const {
    return VANT2_RS232_DeCompiler();
}

// --- Start-up ---

void RegisterZeptCommunicationTexts() {
    RegisterZeptModuleTexts();
}

// PS2 and PS2_KYN share one protocol layer, as do RS232 and RS232_PWR. The pointers found by name
// are passed on without a check here.
std::unique_ptr<TZeptCommunicationLayers> CreateZeptCommunicationLayers(
    const TProtocolLayerList& protocols, const CommunicationServices& services) {
    TAbstractProtocolLayer* ps2 = protocols.FindByName(TZEPT_PS2_ProtocolLayer::kName);
    TAbstractProtocolLayer* usb = protocols.FindByName(TZEPT_USB_ProtocolLayer::kName);
    TAbstractProtocolLayer* rs232 = protocols.FindByName(TZEPT_RS232_ProtocolLayer::kName);
    auto layers = std::make_unique<TZeptCommunicationLayers>();
    layers->PS2 = std::make_unique<TZEPT_PS2_CommunicationLayer>(ps2, services);
    layers->PS2_KYN = std::make_unique<TZEPT_PS2_KYN_CommunicationLayer>(ps2, services);
    layers->USB = std::make_unique<TZEPT_USB_CommunicationLayer>(usb, services);
    layers->RS232 = std::make_unique<TZEPT_RS232_CommunicationLayer>(rs232, services);
    layers->RS232_PWR = std::make_unique<TZEPT_RS232_PWR_CommunicationLayer>(rs232, services);
    return layers;
}

// Each layer is moved out of the struct into the list under its class name. The emptied struct is
// destroyed on return.
void RegisterZeptCommunicationLayers(TCommunicationLayerList& list,
                                     const TProtocolLayerList& protocols,
                                     const CommunicationServices& services) {
    std::unique_ptr<TZeptCommunicationLayers> layers =
        CreateZeptCommunicationLayers(protocols, services);
    list.Add("TZEPT_PS2_CommunicationLayer", std::move(layers->PS2));
    list.Add("TZEPT_PS2_KYN_CommunicationLayer", std::move(layers->PS2_KYN));
    list.Add("TZEPT_USB_CommunicationLayer", std::move(layers->USB));
    list.Add("TZEPT_RS232_CommunicationLayer", std::move(layers->RS232));
    list.Add("TZEPT_RS232_PWR_CommunicationLayer", std::move(layers->RS232_PWR));
}

}  // namespace zt
