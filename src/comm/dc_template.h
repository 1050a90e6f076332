#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/progress.h"

namespace zt {

class TAbstractRootDataList;
class TDeviceInfo;
class TErrorManager;
class TFRMFileLoader;
class TProjectInfo;

// Name and value lines of a device's information (UTF-8): a name is a heading such as
// "Device:", its value the text under it. Kept in insertion order; names may repeat.
class TValueStringList {
  public:
    void Add(std::string name, std::string value);
    std::string GetName(std::size_t index) const { return pairs_.at(index).first; }
    std::string GetValue(std::size_t index) const { return pairs_.at(index).second; }
    std::size_t Count() const { return pairs_.size(); }
    void Clear() { pairs_.clear(); }

  private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

// The upload, download, information and firmware update of one device family. Every
// operation answers a result code; Upload, Download and UpdateFirmware show their own
// failures through the error box before they return them, GetInfo and CreateModules show
// nothing. Families add their own operations.
class TAbstractCommunicationLayer {
  public:
    TAbstractCommunicationLayer() = default;
    virtual ~TAbstractCommunicationLayer();
    TAbstractCommunicationLayer(const TAbstractCommunicationLayer&) = delete;
    TAbstractCommunicationLayer& operator=(const TAbstractCommunicationLayer&) = delete;

    // Compiles the data for the device and writes it.
    virtual int Upload(TDeviceInfo& device, TProjectInfo& row, const ProgressCallback& progress,
                       TAbstractRootDataList& data, TErrorManager& messages) = 0;
    // Reads the device's image and decompiles it into the empty data set.
    virtual int Download(TDeviceInfo& device, TAbstractRootDataList& data,
                         const ProgressCallback& progress) = 0;
    // Appends the device's information lines.
    virtual int GetInfo(TDeviceInfo& device, TProjectInfo& row, TValueStringList& lines) = 0;
    // Writes the image of a firmware file that the caller has read and checked.
    virtual int UpdateFirmware(TDeviceInfo& device, const TFRMFileLoader& firmware,
                               const ProgressCallback& progress) = 0;
    // Puts into a new project's data set the parts that the device reports (the modules of
    // a modular keyboard). Devices without such parts leave the data set alone.
    virtual int CreateModules(TDeviceInfo& device, TAbstractRootDataList& data,
                              const ProgressCallback& progress);
};

}  // namespace zt
