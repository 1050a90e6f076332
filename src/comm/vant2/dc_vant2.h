#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "comm/vant2/dc_frame_layer.h"
#include "comm/vant2/dc_vant2_settings.h"

namespace zt {

class TAbstractVANT2Decompiler;
class TCommunicationLayerList;
class TProtocolLayerList;
class TVANT2ProjectData;
class TZEPT_Abstract_Compiler;

// The communication layers of the second-generation VANT keyboards ("VANT-II") and PYX2
// readers: one leaf per interface, which chooses the protocol layer, the compiler and
// decompiler of its encoding and the interface bytes of the configuration block. The
// keyboard keeps a linked image in its memory and a 16-byte configuration block apart from
// it.
class TVant2Abstract_CommunicationLayer : public TFrameCommunicationLayer {
  public:
    // Reads the image and the configuration block into a TVANT2ProjectData (any other data
    // set: -1). A device that holds no configuration leaves the data as created; a damaged
    // image or block is an error and leaves no project.
    int Download(TDeviceInfo& device, TAbstractRootDataList& data,
                 const ProgressCallback& progress) override;

    // Fills the interface bytes of the configuration block from the data set's part of this
    // interface (none: the bytes stay 0), bringing its macro repeat into range first.
    virtual int WriteSettings(TVANT2ProjectData& data, TVant2SettingsBlock& block) = 0;
    // Sets the data set's part of this interface from a configuration block.
    virtual int ReadSettings(TVANT2ProjectData& data, const TVant2SettingsBlock& block) = 0;
    virtual TZEPT_Abstract_Compiler& GetCompiler() const = 0;
    virtual const TAbstractVANT2Decompiler& GetDecompiler() const = 0;

  protected:
    using TFrameCommunicationLayer::TFrameCommunicationLayer;

    // The upload: a working copy of the data compiled into the image (12 when it does not fit
    // the device's memory; compile errors and a No to the warnings stop it), after the image
    // the configuration block, then, with the progress window closed, the fingerprint users.
    // The test's placement takes the RS232 line settings or the RS485 bus address.
    int PrepareUpload(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
                      TAbstractRootDataList& data, TErrorManager& messages,
                      std::unique_ptr<TAbstractRootDataList>& working,
                      std::vector<std::uint8_t>& image) override;
    int WriteConfiguration(TAbstractRootDataList& working, const TDeviceInfo& device,
                           Session& session) override;
    void PrepareTest(TDeviceInfo& device, const TAbstractRootDataList& working) const override;

  private:
    // The linked image of the data, compiled with this interface's compiler.
    std::vector<std::uint8_t> CompileImage(TVANT2ProjectData& data, TErrorManager& messages);
    int DownloadHeld(TDeviceInfo& device, TVANT2ProjectData& data,
                     const ProgressCallback& progress);
    int ApplyDownload(std::span<const std::uint8_t> image, const TVant2SettingsBlock& block,
                      TVANT2ProjectData& data);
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
