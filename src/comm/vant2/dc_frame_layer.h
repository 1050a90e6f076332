#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "comm/dc_protocol.h"
#include "comm/dc_services.h"

namespace zt {

class TKYNData;

// What the communication layers of the second-generation keyboards (VANT2 keyboards and PYX2
// readers, and the modular ZEPT keyboards) share: one frame protocol layer, which they hold
// open for one operation at a time; the device held for the whole operation (a second one is
// refused with 4); the linked image in the device's memory from address 0 on, written in
// 16-byte steps and read back from its header; the first lines of the device's information;
// and the firmware update. Every operation closes the protocol before it returns.
class TFrameCommunicationLayer : public TProtocolCommunicationLayer {
  public:
    // Holds the device for the family's upload (UploadHeld). With the option ShowTestWindow,
    // after a successful upload the row's test runs with the device, once the device is free
    // again (the test talks to it itself).
    int Upload(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
               TAbstractRootDataList& data, TErrorManager& messages) final;
    // Device, model number, family, serial number, memory size, the memory the stored image
    // uses (when it is intact), the firmware version, then the family's own lines.
    int GetInfo(TDeviceInfo& device, TProjectInfo& row, TValueStringList& lines) final;
    // Writes a firmware file's image in programming mode, every step read back, and starts
    // it. A failure after the old firmware header was cleared tells the user where it
    // stopped and that the update must be repeated.
    int UpdateFirmware(TDeviceInfo& device, const TFRMFileLoader& firmware,
                       const ProgressCallback& progress) final;

  protected:
    TFrameCommunicationLayer(TAbstractProtocolLayer* protocol,
                             const CommunicationServices& services);

    // The family's part of an upload, before anything is sent: the working copy of the data
    // (the row's data class, assigned from the project's) and its image, checked and confirmed
    // (ConfirmImage). Nothing is sent unless it answers 0.
    virtual int PrepareUpload(TDeviceInfo& device, TProjectInfo& row,
                              const ProgressCallback& progress, TAbstractRootDataList& data,
                              TErrorManager& messages,
                              std::unique_ptr<TAbstractRootDataList>& working,
                              std::vector<std::uint8_t>& image) = 0;
    // What the family writes after the image, in programming mode, before the keyboard leaves
    // it; it may close the progress window first.
    virtual int WriteConfiguration(TAbstractRootDataList& working, const TDeviceInfo& device,
                                   Session& session) = 0;
    // After a successful upload, with the option ShowTestWindow: the device's placement takes
    // the line settings the keyboard has just taken, so that the test reaches it.
    virtual void PrepareTest(TDeviceInfo& device, const TAbstractRootDataList& working) const = 0;
    // The lines the family adds to the device's information, asked with the protocol open
    // once the image header was read. Nothing by default.
    virtual int AddFamilyInfo(TDeviceInfo& device, TValueStringList& lines);

    // What an upload does with a compiled image before anything is sent: 12 when it is
    // longer than the device's memory (and there were no compile errors, which come first);
    // otherwise the message list is shown (when a progress callback is given) and the user
    // confirms warnings or is told that errors stop the upload (ConfirmCompileResult).
    int ConfirmImage(const TDeviceInfo& device, const ProgressCallback& progress,
                     TErrorManager& messages, std::size_t imageSize);
    // Writes the image from address 0 on in 16-byte steps, each read back when the option
    // VerifyData is set (9 on a difference), with progress and Cancel (1).
    int WriteImage(std::span<const std::uint8_t> image, const ProgressCallback& progress);
    // Reads the configuration image the device stores, in programming mode: its header at
    // address 0, and when that is an image's header, the image with progress and Cancel (1);
    // the device's DataSize becomes its size. A device that stores no image (a blank memory,
    // a firmware header) gives an empty image; a damaged header or a size that does not fit
    // the memory is an error.
    int ReadStoredImage(TDeviceInfo& device, std::vector<std::uint8_t>& image, Session& session);

    // 6 when the fingerprint part holds users to write (it is not transparent) and the
    // program has no fingerprint provider: the users would silently stay behind. 0 otherwise,
    // also without a part.
    int CheckFingerprintUsersCanBeWritten(const TKYNData* part) const;
    // Writes the users of a fingerprint part that is not transparent into the keyboard over
    // the open protocol, in programming mode; nothing for a transparent part or none.
    int WriteFingerprintUsers(const TKYNData* part);

    const CommunicationServices& services_;

  private:
    // Prepares, opens the protocol in programming mode, writes the image and the
    // configuration, gives the keyboard time to store it and leaves programming mode; shows
    // its own failure.
    int UploadHeld(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
                   TAbstractRootDataList& data, TErrorManager& messages);
};

}  // namespace zt
