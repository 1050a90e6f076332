/*
 * Answers every operation of this communication layer with rc::kNotSupported and leaves all its
 * arguments untouched. Upload, Download and UpdateFirmware first pass that code to
 * ShowErrorMessage through the stored UI services, so their callers need not report it again.
 * GetInfo and CreateModules return the code without a message.
 */
#include "catalogue/missing_singletons.h"

#include "base/errorbox.h"
#include "base/errorcodes.h"

namespace zt {

int TMissingCommunicationLayer::Upload(TDeviceInfo& /*device*/, TProjectInfo& /*row*/,
                                       const ProgressCallback& /*progress*/,
                                       TAbstractRootDataList& /*data*/,
                                       TErrorManager& /*messages*/) {
    ShowErrorMessage(ui_, rc::kNotSupported);
    return rc::kNotSupported;
}

int TMissingCommunicationLayer::Download(TDeviceInfo& /*device*/, TAbstractRootDataList& /*data*/,
                                         const ProgressCallback& /*progress*/) {
    ShowErrorMessage(ui_, rc::kNotSupported);
    return rc::kNotSupported;
}

int TMissingCommunicationLayer::GetInfo(TDeviceInfo& /*device*/, TProjectInfo& /*row*/,
                                        TValueStringList& /*lines*/) {
    return rc::kNotSupported;
}

int TMissingCommunicationLayer::UpdateFirmware(TDeviceInfo& /*device*/,
                                               const TFRMFileLoader& /*firmware*/,
                                               const ProgressCallback& /*progress*/) {
    ShowErrorMessage(ui_, rc::kNotSupported);
    return rc::kNotSupported;
}

int TMissingCommunicationLayer::CreateModules(TDeviceInfo& /*device*/,
                                              TAbstractRootDataList& /*data*/,
                                              const ProgressCallback& /*progress*/) {
    // Like GetInfo, this shows nothing and leaves the data list unchanged, so the caller decides
    // how to report the failure.
    return rc::kNotSupported;
}

}  // namespace zt
