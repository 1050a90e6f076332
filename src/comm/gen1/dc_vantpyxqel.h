#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "comm/dc_protocol.h"
#include "comm/dc_services.h"
#include "comm/gen1/dc_vantpyxqel_settings.h"

namespace zt {

class TAbstractVantCompiler;
class TAbstractVantDeCompiler;
class TCommunicationLayerList;
class TProtocolLayerList;
class TVANTProjectData;

// The communication layers of the first-generation devices: the VANT keyboards, the QEL
// keyboards and the PYX reader over PS/2, and the VANT keyboards over RS232. The device keeps
// one flat image from address 0 on (the compiled image with the device code in its first two
// bytes and a Crc8 check byte after it) and a descriptor in the last 32 bytes of its memory
// with the image's length and the interface settings. There is no firmware update. Every
// operation holds the device for its whole run (a second one is refused with 4) and closes
// the protocol before it returns.
class TAbstractVant_CommunicationLayer : public TProtocolCommunicationLayer {
  public:
    // Compiles a working copy of the data (the row's data class), checks that the image with
    // its check byte fits below the descriptor (12, nothing sent), shows the compile messages
    // and stops on errors or a No to the warnings, then in programming mode writes the image
    // in 16-byte steps (each read back when the option VerifyData is set: 9 on a difference)
    // with progress and Cancel (1), the settings and the descriptor, and leaves programming
    // mode. With the option ShowTestWindow the row's test runs afterwards, with the device's
    // new line settings, once the device is free again.
    int Upload(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
               TAbstractRootDataList& data, TErrorManager& messages) override;
    // Reads the descriptor and the image it names into a TVANTProjectData (any other data
    // set: -1): the settings always, the image when the descriptor names one of a length
    // below the memory size. An image whose check byte does not fit is damaged (2003) and
    // leaves no project.
    int Download(TDeviceInfo& device, TAbstractRootDataList& data,
                 const ProgressCallback& progress) override;
    // Device, model number, family, serial number and memory size, then, read from the
    // descriptor outside programming mode, the memory used and the firmware version.
    int GetInfo(TDeviceInfo& device, TProjectInfo& row, TValueStringList& lines) override;
    // The first generation takes no firmware updates: -1, nothing sent and nothing shown.
    int UpdateFirmware(TDeviceInfo& device, const TFRMFileLoader& firmware,
                       const ProgressCallback& progress) override;

    // Puts the data set's interface settings into the descriptor and sends the device what it
    // must be told apart from it.
    virtual int WriteSettings(TVANTProjectData& data, vant::TVantDescriptor& descriptor) = 0;
    // Sets the data set's interface settings from a descriptor.
    virtual int ReadSettings(TVANTProjectData& data, const vant::TVantDescriptor& descriptor) = 0;
    virtual TAbstractVantCompiler& GetCompiler() const = 0;
    virtual const TAbstractVantDeCompiler& GetDecompiler() const = 0;

  protected:
    TAbstractVant_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                     const CommunicationServices& services);

    // Gives the device's placement the line settings the device speaks after an upload of
    // the data, for the test that follows; nothing changes by default.
    virtual void PrepareTest(TDeviceInfo& device, const TVANTProjectData& data) const;

  private:
    // The compiled image of the data, with this interface's compiler.
    std::vector<std::uint8_t> CompileImage(TVANTProjectData& data, TErrorManager& messages);

    int UploadHeld(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
                   TAbstractRootDataList& data, TErrorManager& messages);
    int CompileForUpload(const TDeviceInfo& device, TProjectInfo& row,
                         const ProgressCallback& progress, TAbstractRootDataList& data,
                         TErrorManager& messages, std::unique_ptr<TAbstractRootDataList>& working,
                         std::vector<std::uint8_t>& stored);
    int WriteDescriptor(TVANTProjectData& data, std::size_t storedLength,
                        const TDeviceInfo& device);
    int DownloadHeld(TDeviceInfo& device, TVANTProjectData& data, const ProgressCallback& progress);
    int ReadStoredImage(TDeviceInfo& device, TVANTProjectData& data,
                        std::vector<std::uint8_t>& image, Session& session);
    int ApplyDownload(std::span<const std::uint8_t> image, TVANTProjectData& data) const;
    int GetInfoHeld(TDeviceInfo& device, TProjectInfo& row, TValueStringList& lines);
    int ReadDescriptor(const TDeviceInfo& device, vant::TVantDescriptor& descriptor);

    const CommunicationServices& services_;
};

// PS/2 (VANT and QEL keyboards, the PYX reader): the inter-character delay, the Caps/Num
// correction and the PS/2 part's flag in the descriptor, the delay also sent by its own
// command.
class TVantPyxQel_CommunicationLayer final : public TAbstractVant_CommunicationLayer {
  public:
    TVantPyxQel_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                   const CommunicationServices& services);
    int WriteSettings(TVANTProjectData& data, vant::TVantDescriptor& descriptor) override;
    int ReadSettings(TVANTProjectData& data, const vant::TVantDescriptor& descriptor) override;
    TAbstractVantCompiler& GetCompiler() const override;
    const TAbstractVantDeCompiler& GetDecompiler() const override;
};

// RS232 (VANT keyboards): the line speed, sent as a divisor byte; the descriptor carries no
// settings.
class TVant_RS232_CommunicationLayer final : public TAbstractVant_CommunicationLayer {
  public:
    TVant_RS232_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                   const CommunicationServices& services);
    int WriteSettings(TVANTProjectData& data, vant::TVantDescriptor& descriptor) override;
    int ReadSettings(TVANTProjectData& data, const vant::TVantDescriptor& descriptor) override;
    TAbstractVantCompiler& GetCompiler() const override;
    const TAbstractVantDeCompiler& GetDecompiler() const override;

  protected:
    // The speed the divisor just sent sets; the parity stays the one the device was found at,
    // since no command changes it.
    void PrepareTest(TDeviceInfo& device, const TVANTProjectData& data) const override;
};

// The two layers of the program, created once at start-up over the protocol layers
// "[PR]VANT PS/2" and "[PR]VANT RS232" of the list and kept until the end.
struct TVantCommunicationLayers {
    std::unique_ptr<TVantPyxQel_CommunicationLayer> PS2;
    std::unique_ptr<TVant_RS232_CommunicationLayer> RS232;
};

// Creates the two layers, PS/2 first. The services must outlive the layers.
std::unique_ptr<TVantCommunicationLayers> CreateVantCommunicationLayers(
    const TProtocolLayerList& protocols, const CommunicationServices& services);

// Creates the two layers as above and registers them in that order under their class names,
// where the catalogue rows find them.
void RegisterVantCommunicationLayers(TCommunicationLayerList& list,
                                     const TProtocolLayerList& protocols,
                                     const CommunicationServices& services);

}  // namespace zt
