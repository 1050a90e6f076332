#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "comm/dc_protocol.h"
#include "comm/dc_services.h"
#include "comm/vant2/dc_vant2_settings.h"

namespace zt {

class Clock;
class DeviceBusy;
class TAbstractProtocolLayer;
class TCommunicationLayerList;
class TAbstractVANT2Decompiler;
class TKYNData;
class TOptionsBatch;
class TProtocolLayerList;
class TVANT2ProjectData;
class TZEPT_Abstract_Compiler;
class UiServices;

// The communication layers of the second-generation VANT keyboards ("VANT-II") and PYX2
// readers: one leaf per interface, which chooses the protocol layer, the compiler and
// decompiler of its encoding and the interface bytes of the configuration block. The
// keyboard keeps a linked image in its memory and a 16-byte configuration block apart from
// it. Every operation holds the device for its whole run (a second one is refused with 4)
// and closes the protocol before it returns.
class TVant2Abstract_CommunicationLayer : public TProtocolCommunicationLayer {
  public:
    // Compiles a working copy of the data (the row's data class), checks the image against
    // the device's memory (12, nothing sent), shows the compile messages and stops on errors
    // or a No to the warnings, writes the image in 16-byte steps (each read back when the
    // option VerifyData is set: 9 on a difference) with progress and Cancel (1), then the
    // configuration block, the fingerprint users, and leaves programming mode. With the
    // option ShowTestWindow the row's test runs afterwards, with the device's new line
    // settings, once the device is free again.
    int Upload(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
               TAbstractRootDataList& data, TErrorManager& messages) override;
    // Reads the image and the configuration block into a TVANT2ProjectData (any other data
    // set: -1). A device that holds no configuration leaves the data as created; a damaged
    // image or block is an error and leaves no project.
    int Download(TDeviceInfo& device, TAbstractRootDataList& data,
                 const ProgressCallback& progress) override;
    // Device, model number, family, serial number, memory size, the memory the stored image
    // uses (when it is intact) and the firmware version.
    int GetInfo(TDeviceInfo& device, TProjectInfo& row, TValueStringList& lines) override;
    // Writes a firmware file's image in programming mode, every step read back, and starts
    // it. A failure after the old firmware header was cleared tells the user where it
    // stopped and that the update must be repeated.
    int UpdateFirmware(TDeviceInfo& device, const TFRMFileLoader& firmware,
                       const ProgressCallback& progress) override;

    // Fills the interface bytes of the configuration block from the data set's part of this
    // interface (none: the bytes stay 0), bringing its macro repeat into range first.
    virtual int WriteSettings(TVANT2ProjectData& data, TVant2SettingsBlock& block) = 0;
    // Sets the data set's part of this interface from a configuration block.
    virtual int ReadSettings(TVANT2ProjectData& data, const TVant2SettingsBlock& block) = 0;
    virtual TZEPT_Abstract_Compiler& GetCompiler() const = 0;
    virtual const TAbstractVANT2Decompiler& GetDecompiler() const = 0;

  protected:
    TVant2Abstract_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                      const CommunicationServices& services);

  private:
    // The linked image of the data, compiled with this interface's compiler.
    std::vector<std::uint8_t> CompileImage(TVANT2ProjectData& data, TErrorManager& messages);

    int UploadHeld(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
                   TAbstractRootDataList& data, TErrorManager& messages);
    int CompileForUpload(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
                         TAbstractRootDataList& data, TErrorManager& messages,
                         std::unique_ptr<TAbstractRootDataList>& working,
                         std::vector<std::uint8_t>& image);
    int WriteImage(std::span<const std::uint8_t> image, const ProgressCallback& progress);
    int WriteConfiguration(TVANT2ProjectData& data);
    void PrepareTest(TDeviceInfo& device, const TVANT2ProjectData& data) const;
    int DownloadHeld(TDeviceInfo& device, TVANT2ProjectData& data,
                     const ProgressCallback& progress);
    int ReadDevice(TDeviceInfo& device, std::vector<std::uint8_t>& image,
                   TVant2SettingsBlock& block, Session& session);
    int ReadImage(std::size_t size, std::vector<std::uint8_t>& image, Session& session);
    int ApplyDownload(std::span<const std::uint8_t> image, const TVant2SettingsBlock& block,
                      TVANT2ProjectData& data);

    const CommunicationServices& services_;
};

// PS/2: the PS/2 part's inter-character delay and layer count.
class TVant2_PS2_CommunicationLayer final : public TVant2Abstract_CommunicationLayer {
  public:
    TVant2_PS2_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                  const CommunicationServices& services);
    int WriteSettings(TVANT2ProjectData& data, TVant2SettingsBlock& block) override;
    int ReadSettings(TVANT2ProjectData& data, const TVant2SettingsBlock& block) override;
    TZEPT_Abstract_Compiler& GetCompiler() const override;
    const TAbstractVANT2Decompiler& GetDecompiler() const override;
};

// USB: the USB part's macro repeat, layer count and reader mode.
class TVant2_USB_CommunicationLayer final : public TVant2Abstract_CommunicationLayer {
  public:
    TVant2_USB_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                  const CommunicationServices& services);
    int WriteSettings(TVANT2ProjectData& data, TVant2SettingsBlock& block) override;
    int ReadSettings(TVANT2ProjectData& data, const TVant2SettingsBlock& block) override;
    TZEPT_Abstract_Compiler& GetCompiler() const override;
    const TAbstractVANT2Decompiler& GetDecompiler() const override;
};

// RS232: the RS232 part's macro repeat, layer count, baud rate and parity.
class TVant2_RS232_CommunicationLayer final : public TVant2Abstract_CommunicationLayer {
  public:
    TVant2_RS232_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                    const CommunicationServices& services);
    int WriteSettings(TVANT2ProjectData& data, TVant2SettingsBlock& block) override;
    int ReadSettings(TVANT2ProjectData& data, const TVant2SettingsBlock& block) override;
    TZEPT_Abstract_Compiler& GetCompiler() const override;
    const TAbstractVANT2Decompiler& GetDecompiler() const override;
};

// RS485: the RS485 part's macro repeat, layer count, bus address and LED blink; the
// characters are encoded as on RS232.
class TVant2_RS485_CommunicationLayer final : public TVant2Abstract_CommunicationLayer {
  public:
    TVant2_RS485_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                    const CommunicationServices& services);
    int WriteSettings(TVANT2ProjectData& data, TVant2SettingsBlock& block) override;
    int ReadSettings(TVANT2ProjectData& data, const TVant2SettingsBlock& block) override;
    TZEPT_Abstract_Compiler& GetCompiler() const override;
    const TAbstractVANT2Decompiler& GetDecompiler() const override;
};

// The four layers of the program, created once at start-up over the frame protocol layers
// of their interfaces and kept until the end; the catalogue rows point to them.
struct TVant2CommunicationLayers {
    std::unique_ptr<TVant2_PS2_CommunicationLayer> PS2;
    std::unique_ptr<TVant2_USB_CommunicationLayer> USB;
    std::unique_ptr<TVant2_RS232_CommunicationLayer> RS232;
    std::unique_ptr<TVant2_RS485_CommunicationLayer> RS485;
};

// The texts of the firmware update and of its checks; start-up calls it once, before the
// layers are created.
void RegisterVant2CommunicationTexts();

// Creates the four layers, in this order, over the protocol layers "[PR]ZEPT PS/2",
// "[PR]ZEPT USB", "[PR]ZEPT RS232" and "[PR]ZEPT RS485" of the list. The services must
// outlive the layers.
std::unique_ptr<TVant2CommunicationLayers> CreateVant2CommunicationLayers(
    const TProtocolLayerList& protocols, const CommunicationServices& services);

// Creates the four layers as above and registers them in that order under their class names.
void RegisterVant2CommunicationLayers(TCommunicationLayerList& list,
                                      const TProtocolLayerList& protocols,
                                      const CommunicationServices& services);

}  // namespace zt
