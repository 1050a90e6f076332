#pragma once

#include <memory>

#include "comm/dc_protocol.h"
#include "comm/dc_services.h"
#include "comm/vant2/dc_vant2_settings.h"

namespace zt {

class Pump;
class TAbstractProtocolLayer;
class TCommunicationLayerList;
class TDisplayExchange;
class TProtocolLayerList;
class TVANT2VFDProjectData;
struct TDisplayContent;

// The communication layers of the two-line customer displays (20 characters by 2 lines of
// 5 x 7 dots) on RS232 and USB. A display keeps no compiled image: its user characters,
// greeting, screen saver, screen-saver picture and configuration block are sent and read as
// display commands over the display protocol's frame transport, the picture through the
// protocol's memory commands, the block through its settings control. The display takes them
// outside programming mode and stores each within 200 ms; the leave-programming command ends
// every session. Information and firmware update work as for the VANT-II keyboards. Every
// operation holds the device for its whole run (a second one is refused with 4) and closes the
// protocol before it returns.
//
// This base carries the code of both interfaces and is the RS232 displays' own.
class TVant2VFDAbstract_CommunicationLayer : public TProtocolCommunicationLayer {
  public:
    // Sends a working copy of the data (the row's data class) to the display: the user
    // characters it lacks or holds otherwise (and drops those the project does not select),
    // the greeting, the screen saver, the picture as its mode says (read back with the option
    // VerifyData: 9 when it differs), and the configuration block, with progress and Cancel
    // (1); the message list is left alone. The row's test then runs with the device at its
    // new line settings, whatever the option ShowTestWindow says, once the device is free
    // again.
    int Upload(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
               TAbstractRootDataList& data, TErrorManager& messages) override;
    // Reads the display into a TVANT2VFDProjectData (any other data set: -1): its user
    // characters (every character with the option LoadStandartChars), greeting, screen saver,
    // picture (kept as it was when the display's copy is damaged) and configuration (3003
    // when damaged). The data set changes only when everything was read.
    int Download(TDeviceInfo& device, TAbstractRootDataList& data,
                 const ProgressCallback& progress) override;
    // As the VANT-II keyboards: device, model number, family, serial number, memory size,
    // memory used by an image when there is one, firmware version.
    int GetInfo(TDeviceInfo& device, TProjectInfo& row, TValueStringList& lines) override;
    // As the VANT-II keyboards: the firmware file's image in programming mode, every step
    // read back, then started.
    int UpdateFirmware(TDeviceInfo& device, const TFRMFileLoader& firmware,
                       const ProgressCallback& progress) override;

    // Fills the interface bytes of the configuration block from the data set.
    virtual int WriteSettings(TVANT2VFDProjectData& data, TVant2SettingsBlock& block) = 0;
    // Sets the data set's interface settings and character tables from a configuration block.
    virtual int ReadSettings(TVANT2VFDProjectData& data, const TVant2SettingsBlock& block) = 0;

  protected:
    // services and pump must outlive the layer.
    TVant2VFDAbstract_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                         const CommunicationServices& services, Pump& pump);

    // Whether an upload fails when the display does not confirm leaving programming mode, the
    // moment it takes its new line settings.
    virtual bool LeaveMustSucceed() const { return true; }
    // Runs before the test of an upload, with the device still held.
    virtual void PrepareForTest() {}

    const CommunicationServices& Services() const { return services_; }
    // Waits ms milliseconds, letting events through meanwhile.
    void Pause(int ms);

  private:
    TDisplayExchange Exchange();

    int UploadHeld(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
                   TAbstractRootDataList& data);
    int WriteDisplay(TVANT2VFDProjectData& data, Session& session);
    int FinishUpload(Session& session);
    void FollowLineSettings(TDeviceInfo& device, const TVANT2VFDProjectData& data) const;
    int DownloadHeld(TDeviceInfo& device, TVANT2VFDProjectData& data,
                     const ProgressCallback& progress);
    int ReadDisplay(TDisplayContent& content, Session& session);
    int ApplyDownload(const TDisplayContent& content, TVANT2VFDProjectData& data);

    const CommunicationServices& services_;
    Pump& pump_;
};

// The USB displays. They may leave the bus when the configuration changes their interface
// mode, so the leave-programming command that makes them take it need not be answered, and
// the test waits until they are back.
class TVant2VFDUSBAbstract_CommunicationLayer : public TVant2VFDAbstract_CommunicationLayer {
  public:
    // From the configuration block's leave command until the display is back on the bus.
    static constexpr int kReconnectMs = 5000;

  protected:
    using TVant2VFDAbstract_CommunicationLayer::TVant2VFDAbstract_CommunicationLayer;

    bool LeaveMustSucceed() const override { return false; }
    // Waits for the display to come back, with the wait cursor.
    void PrepareForTest() override;
};

// RS232 displays: the RS232 part's baud rate and parity.
class TVant2VFD_RS232_CommunicationLayer final : public TVant2VFDAbstract_CommunicationLayer {
  public:
    TVant2VFD_RS232_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                       const CommunicationServices& services, Pump& pump);
    int WriteSettings(TVANT2VFDProjectData& data, TVant2SettingsBlock& block) override;
    int ReadSettings(TVANT2VFDProjectData& data, const TVant2SettingsBlock& block) override;
};

// USB displays (HID and virtual COM port): the display part's interface mode.
class TVant2VFD_USB_CommunicationLayer final : public TVant2VFDUSBAbstract_CommunicationLayer {
  public:
    TVant2VFD_USB_CommunicationLayer(TAbstractProtocolLayer* protocol,
                                     const CommunicationServices& services, Pump& pump);
    int WriteSettings(TVANT2VFDProjectData& data, TVant2SettingsBlock& block) override;
    int ReadSettings(TVANT2VFDProjectData& data, const TVant2SettingsBlock& block) override;
};

// The two layers of the program, created once at start-up over the display protocols and kept
// until the end; the catalogue rows point to them.
struct TVant2VFDCommunicationLayers {
    std::unique_ptr<TVant2VFD_RS232_CommunicationLayer> RS232;
    std::unique_ptr<TVant2VFD_USB_CommunicationLayer> USB;
};

// Creates the RS232 layer, then the USB layer, over the protocol layers "[PR]ZEPT RS232VFD"
// and "[PR]ZEPT USBVFD" of the list. The services and the pump must outlive the layers.
std::unique_ptr<TVant2VFDCommunicationLayers> CreateVant2VFDCommunicationLayers(
    const TProtocolLayerList& protocols, const CommunicationServices& services, Pump& pump);

// Creates the two layers as above and registers them in that order under their class names.
void RegisterVant2VFDCommunicationLayers(TCommunicationLayerList& list,
                                         const TProtocolLayerList& protocols,
                                         const CommunicationServices& services, Pump& pump);

}  // namespace zt
