#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "comm/vant2/dc_frame_layer.h"
#include "comm/zept/dc_zept_settings.h"

namespace zt {

class TAbstractVANT2Decompiler;
class TCommunicationLayerList;
class TMSRData;
class TProtocolLayerList;
class TZEPTAbstractProjectData;
class TZEPT_Abstract_Compiler;

// The communication layers of the modular ZEPT keyboards: one leaf per model, which chooses
// the protocol layer, the compiler and decompiler of its interface and the settings it sends.
// A ZEPT keyboard is put together from up to eight modules behind its interface module and
// reports their kinds in their order from the left. An upload first matches the project's
// modules to the device's and puts them into its order; the image numbers each module by
// its position, every reader module gets its track flags by a module command, and the
// settings go into a 20-byte block of their own (on the power-module model, into the power
// module's and the serial port's settings). The information lists every module.
class TZEPTAbstract_CommunicationLayer : public TFrameCommunicationLayer {
  public:
    // Reads the image, the settings and the reader modules' track flags into a modular data
    // set, to which the device's modules are appended first (any other data set: -1, and no
    // message). A device that holds no configuration leaves the data as created; a damaged
    // image, or one whose modules are not the device's, is an error and leaves no project.
    int Download(TDeviceInfo& device, TAbstractRootDataList& data,
                 const ProgressCallback& progress) override;
    // Appends the modules the device reports to a new project's modular data set, in the
    // device's order up to its first empty position, at most eight; kinds the program does
    // not know are passed over. 5 for any other data set. Nothing is sent.
    int CreateModules(TDeviceInfo& device, TAbstractRootDataList& data,
                      const ProgressCallback& progress) override;

    // Sends the data set's settings over the open protocol in programming mode, first
    // bringing the macro repeat into range in the data set itself.
    virtual int WriteSettings(TZEPTAbstractProjectData& data) = 0;
    // Asks the device for its settings and sets the data set's parts from them; a device
    // that never stored any leaves them as they are.
    virtual int ReadSettings(TZEPTAbstractProjectData& data) = 0;
    virtual TZEPT_Abstract_Compiler& GetCompiler() const = 0;
    virtual const TAbstractVANT2Decompiler& GetDecompiler() const = 0;
    // The type of the interface module, under which the image stores the fingerprint block:
    // 1 PS/2, 2 RS232, 3 USB, 4 PS/2 with the fingerprint module, 5 RS232 with the power
    // module.
    virtual std::uint8_t InterfaceModuleType() const = 0;

  protected:
    using TFrameCommunicationLayer::TFrameCommunicationLayer;

    // The upload: a working copy of the data with its modules put into the device's order
    // (7 when they are not the device's modules), compiled into the image with each module
    // numbered by its position (12 when it does not fit the device's memory; compile errors
    // and a No to the warnings stop it); after the image the settings, the fingerprint users
    // (PS/2 with the fingerprint module) and the reader modules' track flags, nothing sent to
    // a module after one that failed. The test's placement takes the RS232 line settings.
    int PrepareUpload(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
                      TAbstractRootDataList& data, TErrorManager& messages,
                      std::unique_ptr<TAbstractRootDataList>& working,
                      std::vector<std::uint8_t>& image) override;
    int WriteConfiguration(TAbstractRootDataList& working, const TDeviceInfo& device,
                           Session& session) override;
    void PrepareTest(TDeviceInfo& device, const TAbstractRootDataList& working) const override;
    // One line per module the device reports (up to the first empty position): its kind's
    // name, and its version and serial number as the module tells them (empty when it does
    // not answer, refuses or answers something else). Every module is asked; the result is
    // the failure of the last module's exchange, if it failed.
    int AddFamilyInfo(TDeviceInfo& device, TValueStringList& lines) override;

    // Sends the 20-byte settings block in its two packets.
    int WriteSettingsBlock(const TZeptSettingsBlock& block);
    // Reads the 20-byte settings block in its two packets (3003 when either is not ten
    // bytes); the block is given only when the device has ever stored one.
    int ReadSettingsBlock(std::optional<TZeptSettingsBlock>& block);

  private:
    // Writes every reader module's track flags, in the device's order.
    int WriteReaderSettings(const TZEPTAbstractProjectData& data, const TDeviceInfo& device);
    // Reads the track flags of every reader module that the data set holds for the device's
    // modules; they are applied only once everything was read.
    int ReadReaderSettings(const TZEPTAbstractProjectData& data, const TDeviceInfo& device,
                           std::vector<std::pair<TMSRData*, std::array<std::uint8_t, 2>>>& flags);
    int DownloadHeld(TDeviceInfo& device, TZEPTAbstractProjectData& data,
                     const ProgressCallback& progress);
};

// PS/2: the PS/2 part's inter-character delay and layer count.
class TZEPT_PS2_CommunicationLayer final : public TZEPTAbstract_CommunicationLayer {
  public:
    TZEPT_PS2_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                 const CommunicationServices& services);
    int WriteSettings(TZEPTAbstractProjectData& data) override;
    int ReadSettings(TZEPTAbstractProjectData& data) override;
    TZEPT_Abstract_Compiler& GetCompiler() const override;
    const TAbstractVANT2Decompiler& GetDecompiler() const override;
    std::uint8_t InterfaceModuleType() const override { return 1; }
};

// PS/2 with the fingerprint module: the block carries the module's security level and mode,
// and in secure mode its users are written after the block.
class TZEPT_PS2_KYN_CommunicationLayer final : public TZEPTAbstract_CommunicationLayer {
  public:
    TZEPT_PS2_KYN_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                     const CommunicationServices& services);
    int WriteSettings(TZEPTAbstractProjectData& data) override;
    int ReadSettings(TZEPTAbstractProjectData& data) override;
    TZEPT_Abstract_Compiler& GetCompiler() const override;
    const TAbstractVANT2Decompiler& GetDecompiler() const override;
    std::uint8_t InterfaceModuleType() const override { return 4; }
};

// USB: the USB part's macro repeat and layer count.
class TZEPT_USB_CommunicationLayer final : public TZEPTAbstract_CommunicationLayer {
  public:
    TZEPT_USB_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                 const CommunicationServices& services);
    int WriteSettings(TZEPTAbstractProjectData& data) override;
    int ReadSettings(TZEPTAbstractProjectData& data) override;
    TZEPT_Abstract_Compiler& GetCompiler() const override;
    const TAbstractVANT2Decompiler& GetDecompiler() const override;
    std::uint8_t InterfaceModuleType() const override { return 3; }
};

// RS232: the RS232 part's macro repeat, layer count, baud rate and parity.
class TZEPT_RS232_CommunicationLayer final : public TZEPTAbstract_CommunicationLayer {
  public:
    TZEPT_RS232_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                   const CommunicationServices& services);
    int WriteSettings(TZEPTAbstractProjectData& data) override;
    int ReadSettings(TZEPTAbstractProjectData& data) override;
    TZEPT_Abstract_Compiler& GetCompiler() const override;
    const TAbstractVANT2Decompiler& GetDecompiler() const override;
    std::uint8_t InterfaceModuleType() const override { return 2; }
};

// RS232 with the VARIO8 power module: no settings block; the power module's settings and the
// serial port's baud rate and parity, each by its own command.
class TZEPT_RS232_PWR_CommunicationLayer final : public TZEPTAbstract_CommunicationLayer {
  public:
    TZEPT_RS232_PWR_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                       const CommunicationServices& services);
    int WriteSettings(TZEPTAbstractProjectData& data) override;
    int ReadSettings(TZEPTAbstractProjectData& data) override;
    TZEPT_Abstract_Compiler& GetCompiler() const override;
    const TAbstractVANT2Decompiler& GetDecompiler() const override;
    std::uint8_t InterfaceModuleType() const override { return 5; }
};

// The five layers of the program, created once at start-up over the frame protocol layers
// of their interfaces and kept until the end; the catalogue rows point to them.
struct TZeptCommunicationLayers {
    std::unique_ptr<TZEPT_PS2_CommunicationLayer> PS2;
    std::unique_ptr<TZEPT_PS2_KYN_CommunicationLayer> PS2_KYN;
    std::unique_ptr<TZEPT_USB_CommunicationLayer> USB;
    std::unique_ptr<TZEPT_RS232_CommunicationLayer> RS232;
    std::unique_ptr<TZEPT_RS232_PWR_CommunicationLayer> RS232_PWR;
};

// The text of a module the program does not know; start-up calls it once, before the layers
// are created.
void RegisterZeptCommunicationTexts();

// Creates the five layers, in this order, over the protocol layers "[PR]ZEPT PS/2" (both PS/2
// layers), "[PR]ZEPT USB" and "[PR]ZEPT RS232" (both RS232 layers) of the list. The services
// must outlive the layers.
std::unique_ptr<TZeptCommunicationLayers> CreateZeptCommunicationLayers(
    const TProtocolLayerList& protocols, const CommunicationServices& services);

// Creates the five layers as above and registers them in that order under their class names.
void RegisterZeptCommunicationLayers(TCommunicationLayerList& list,
                                     const TProtocolLayerList& protocols,
                                     const CommunicationServices& services);

}  // namespace zt
