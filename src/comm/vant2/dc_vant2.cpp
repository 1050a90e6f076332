#include "comm/vant2/dc_vant2.h"

#include "base/errorcodes.h"
#include "comm/vant2/dc_vant2_firmware.h"
#include "comm/vant2/dc_vant2_firmware_checks.h"
#include "comm/dc_list.h"
#include "comm/frames/pl_zept.h"
#include "compilers/vant2DeCompiler.h"
#include "compilers/zeptCompiler.h"
#include "compilers/zeptImageAssembly.h"
#include "model/projectData.h"

namespace zt {

std::vector<std::uint8_t> TVant2Abstract_CommunicationLayer::CompileImage(TVANT2ProjectData& data,
                                                                          TErrorManager& messages) {
    // Every leaf compiles through this one helper; only the compiler returned by GetCompiler
    // differs.
    return CompileVant2Image(GetCompiler(), data, messages);
}

// --- Leaves ---

TVant2_PS2_CommunicationLayer::TVant2_PS2_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                                             const CommunicationServices& services)
    : TVant2Abstract_CommunicationLayer(protocol, services) {}

int TVant2_PS2_CommunicationLayer::WriteSettings(TVANT2ProjectData& data,
                                                 TVant2SettingsBlock& block) {
    // With no PS/2 part the block's PS/2 bytes are left untouched and the write still reports
    // success.
    if (const TPS2_Interface_Data* part = data.PS2()) {
        WritePs2Settings(*part, block);
    }
    return rc::kOk;
}

int TVant2_PS2_CommunicationLayer::ReadSettings(TVANT2ProjectData& data,
                                                const TVant2SettingsBlock& block) {
    // With no PS/2 part the data set is left unchanged and the result is still 0.
    if (TPS2_Interface_Data* part = data.PS2()) {
        ReadPs2Settings(*part, block);
    }
    return rc::kOk;
}

TZEPT_Abstract_Compiler& TVant2_PS2_CommunicationLayer::GetCompiler() const {
    return ZEPT_PS2_Compiler();
}

const TAbstractVANT2Decompiler& TVant2_PS2_CommunicationLayer::GetDecompiler() const {
    return VANT2_PS_DeCompiler();
}

TVant2_USB_CommunicationLayer::TVant2_USB_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                                             const CommunicationServices& services)
    : TVant2Abstract_CommunicationLayer(protocol, services) {}

int TVant2_USB_CommunicationLayer::WriteSettings(TVANT2ProjectData& data,
                                                 TVant2SettingsBlock& block) {
    // With no USB part the block's USB bytes are left untouched, and the result is 0 either way.
    if (TUSB_Interface_Data* part = data.USB()) {
        WriteUsbSettings(*part, block);
    }
    return rc::kOk;
}

int TVant2_USB_CommunicationLayer::ReadSettings(TVANT2ProjectData& data,
                                                const TVant2SettingsBlock& block) {
    // With no USB part nothing is read, and the result is still 0.
    if (TUSB_Interface_Data* part = data.USB()) {
        ReadUsbSettings(*part, block);
    }
    return rc::kOk;
}

TZEPT_Abstract_Compiler& TVant2_USB_CommunicationLayer::GetCompiler() const {
    return ZEPT_USB_Compiler();
}

const TAbstractVANT2Decompiler& TVant2_USB_CommunicationLayer::GetDecompiler() const {
    return VANT2_USB_DeCompiler();
}

TVant2_RS232_CommunicationLayer::TVant2_RS232_CommunicationLayer(
    TAbstractProtocolLayer* protocol, const CommunicationServices& services)
    : TVant2Abstract_CommunicationLayer(protocol, services) {}

int TVant2_RS232_CommunicationLayer::WriteSettings(TVANT2ProjectData& data,
                                                   TVant2SettingsBlock& block) {
    // With no RS232 part the block's RS232 bytes are left untouched, and the result is 0.
    if (TRS232_Interface_Data* part = data.RS232()) {
        WriteRs232Settings(*part, block);
    }
    return rc::kOk;
}

int TVant2_RS232_CommunicationLayer::ReadSettings(TVANT2ProjectData& data,
                                                  const TVant2SettingsBlock& block) {
    // With no RS232 part nothing is read, and the result is still 0.
    if (TRS232_Interface_Data* part = data.RS232()) {
        ReadRs232Settings(*part, block);
    }
    return rc::kOk;
}

TZEPT_Abstract_Compiler& TVant2_RS232_CommunicationLayer::GetCompiler() const {
    return ZEPT_RS232_Compiler();
}

const TAbstractVANT2Decompiler& TVant2_RS232_CommunicationLayer::GetDecompiler() const {
    return VANT2_RS232_DeCompiler();
}

TVant2_RS485_CommunicationLayer::TVant2_RS485_CommunicationLayer(
    TAbstractProtocolLayer* protocol, const CommunicationServices& services)
    : TVant2Abstract_CommunicationLayer(protocol, services) {}

int TVant2_RS485_CommunicationLayer::WriteSettings(TVANT2ProjectData& data,
                                                   TVant2SettingsBlock& block) {
    // With no RS485 part the block's RS485 bytes are left untouched, and the result is 0.
    if (TRS485_Interface_Data* part = data.RS485()) {
        WriteRs485Settings(*part, block);
    }
    return rc::kOk;
}

int TVant2_RS485_CommunicationLayer::ReadSettings(TVANT2ProjectData& data,
                                                  const TVant2SettingsBlock& block) {
    // With no RS485 part nothing is read, and the result is still 0.
    if (TRS485_Interface_Data* part = data.RS485()) {
        ReadRs485Settings(*part, block);
    }
    return rc::kOk;
}

TZEPT_Abstract_Compiler& TVant2_RS485_CommunicationLayer::GetCompiler() const {
    // RS485 shares the RS232 compiler because its characters are encoded as on RS232.
    return ZEPT_RS232_Compiler();
}

const TAbstractVANT2Decompiler& TVant2_RS485_CommunicationLayer::GetDecompiler() const {
    return VANT2_RS232_DeCompiler();
}

// --- Start-up ---

void RegisterVant2CommunicationTexts() {
    // Both text tables are registered here, before any layer exists.
    RegisterFirmwareTexts();
    RegisterFirmwareCheckTexts();
}

std::unique_ptr<TVant2CommunicationLayers> CreateVant2CommunicationLayers(
    const TProtocolLayerList& protocols, const CommunicationServices& services) {
    auto layers = std::make_unique<TVant2CommunicationLayers>();
    // Each protocol layer is looked up by its leaf's name, and whatever FindByName returns is
    // handed to the layer unchanged; UploadHeld answers not supported when that is null.
    layers->PS2 = std::make_unique<TVant2_PS2_CommunicationLayer>(
        protocols.FindByName(TZEPT_PS2_ProtocolLayer::kName), services);
    layers->USB = std::make_unique<TVant2_USB_CommunicationLayer>(
        protocols.FindByName(TZEPT_USB_ProtocolLayer::kName), services);
    layers->RS232 = std::make_unique<TVant2_RS232_CommunicationLayer>(
        protocols.FindByName(TZEPT_RS232_ProtocolLayer::kName), services);
    layers->RS485 = std::make_unique<TVant2_RS485_CommunicationLayer>(
        protocols.FindByName(TZEPT_RS485_ProtocolLayer::kName), services);
    return layers;
}

void RegisterVant2CommunicationLayers(TCommunicationLayerList& list,
                                      const TProtocolLayerList& protocols,
                                      const CommunicationServices& services) {
    // The struct only carries the layers: each one is moved into the list, which keeps it, and the
    // emptied struct is freed on return.
    std::unique_ptr<TVant2CommunicationLayers> layers =
        CreateVant2CommunicationLayers(protocols, services);
    // The layers are registered under their class names in PS/2, USB, RS232, RS485 order.
    list.Add("TVant2_PS2_CommunicationLayer", std::move(layers->PS2));
    list.Add("TVant2_USB_CommunicationLayer", std::move(layers->USB));
    list.Add("TVant2_RS232_CommunicationLayer", std::move(layers->RS232));
    list.Add("TVant2_RS485_CommunicationLayer", std::move(layers->RS485));
}

}  // namespace zt
