#pragma once

#include "comm/dc_template.h"
#include "comm/testsManager.h"

namespace zt {

class UiServices;

// What a row names when the communication layer of its model is not part of this program:
// every operation answers 6 (not supported). Upload, download and firmware update show it
// first, as every communication layer shows its own failures; information and modules only
// answer it, and the project manager shows it.
class TMissingCommunicationLayer final : public TAbstractCommunicationLayer {
  public:
    explicit TMissingCommunicationLayer(UiServices& ui) : ui_(ui) {}

    int Upload(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
               TAbstractRootDataList& data, TErrorManager& messages) override;
    int Download(TDeviceInfo& device, TAbstractRootDataList& data,
                 const ProgressCallback& progress) override;
    int GetInfo(TDeviceInfo& device, TProjectInfo& row, TValueStringList& lines) override;
    int UpdateFirmware(TDeviceInfo& device, const TFRMFileLoader& firmware,
                       const ProgressCallback& progress) override;
    int CreateModules(TDeviceInfo& device, TAbstractRootDataList& data,
                      const ProgressCallback& progress) override;

  private:
    UiServices& ui_;
};

}  // namespace zt
