// Upload of the ZEPT communication layer: match the modules, compile, configure the keyboard
// and its reader modules.

#include <array>

#include "base/errorcodes.h"
#include "comm/deviceinfo.h"
#include "comm/placement.h"
#include "comm/proj_info.h"
#include "comm/zept/dc_zept.h"
#include "comm/zept/dc_zept_commands.h"
#include "comm/zept/dc_zept_modules.h"
#include "compilers/zeptImageAssembly.h"
#include "model/ErrorManager.h"
#include "model/zeptProjectData.h"

namespace zt {
namespace {

// The image number of each module once the modules stand in the device's order: its device
// position.
std::vector<std::uint8_t> ModuleNumbers(const TDeviceInfo& device) {
    // Entry i is the device position of the i-th module in the order ReportedModules gives; when
    // no module is reported, the vector is empty.
    std::vector<std::uint8_t> numbers;
    for (const TZeptDeviceModule& module : ReportedModules(device.ModuleCodes)) {
        numbers.push_back(module.Position);
    }
    return numbers;
}

}  // namespace

int TZEPTAbstract_CommunicationLayer::PrepareUpload(TDeviceInfo& device, TProjectInfo& row,
                                                    const ProgressCallback& progress,
                                                    TAbstractRootDataList& data,
                                                    TErrorManager& messages,
                                                    std::unique_ptr<TAbstractRootDataList>& working,
                                                    std::vector<std::uint8_t>& image) {
    // Matching and compiling act on this fresh copy of the row's project type, never on data
    // itself; working stays set for the caller even when a later step fails.
    working = row.CreateProjectData();
    auto* workingData = dynamic_cast<TZEPTAbstractProjectData*>(working.get());
    if (workingData == nullptr) {
        // A row whose project object is not a ZEPT project cannot be uploaded by this layer,
        // although working already holds the created object.
        return rc::kNotSupported;
    }
    workingData->AssignFrom(data);
    // Matching must succeed before the compile, since the image is built with the device's module
    // numbers; a failure code is returned unchanged.
    const int matched = MatchModules(*workingData, device.ModuleCodes);
    if (matched != rc::kOk) {
        return matched;
    }
    // Cleared just before the compile, so the list holds only the messages of this compile and of
    // the confirmation that follows.
    messages.Clear();
    image = CompileZeptImage(GetCompiler(), *workingData, messages, InterfaceModuleType(),
                             ModuleNumbers(device));
    // Any result other than kOk from the confirmation stops the upload before the fingerprint
    // users are checked.
    const int confirmed = ConfirmImage(device, progress, messages, image.size());
    if (confirmed != rc::kOk) {
        return confirmed;
    }
    // The check runs on the working copy's fingerprint part, and its result becomes the result of
    // the whole preparation.
    return CheckFingerprintUsersCanBeWritten(workingData->KYN());
}

int TZEPTAbstract_CommunicationLayer::WriteConfiguration(TAbstractRootDataList& working,
                                                         const TDeviceInfo& device,
                                                         Session& /*session*/) {
    // The reference cast throws std::bad_cast when working is not a ZEPT project.
    auto& data = dynamic_cast<TZEPTAbstractProjectData&>(working);
    const int written = WriteSettings(data);
    // The reader settings are sent only after the keyboard settings were written; the first
    // failure code is returned.
    return written != rc::kOk ? written : WriteReaderSettings(data, device);
}

int TZEPTAbstract_CommunicationLayer::WriteReaderSettings(const TZEPTAbstractProjectData& data,
                                                          const TDeviceInfo& device) {
    // Project modules and reported modules are paired by index, so the loop stops at the shorter
    // list and extra modules on either side get nothing.
    const std::vector<TZeptDeviceModule> positions = ReportedModules(device.ModuleCodes);
    for (std::size_t i = 0; i < data.ModuleCount() && i < positions.size(); ++i) {
        const auto* reader = dynamic_cast<const TMSRData*>(data.GetModule(i));
        if (reader == nullptr) {
            continue;
        }
        const TReaderFlags flags = ReaderFlagsOf(*reader);
        // The module command carries the reported module's position, then the write-reader-flags
        // subcommand and the two flag bytes.
        const std::array<std::uint8_t, 4> request{ModuleCommandPosition(positions[i]),
                                                  zept_command::kWriteReaderFlags, flags[0],
                                                  flags[1]};
        const int written = SendZeptCommand(*ProtocolLayer, zept_command::kModule, request);
        if (written != rc::kOk) {
            // The first failed send ends the loop, so readers after it are left unwritten.
            return written;
        }
    }
    return rc::kOk;
}

void TZEPTAbstract_CommunicationLayer::PrepareTest(TDeviceInfo& device,
                                                   const TAbstractRootDataList& working) const {
    // The keyboard has just taken the project's line settings; the test must use them.
    auto* serial = dynamic_cast<TRS232DevicePlacement*>(device.Placement.get());
    // Both casts must succeed: a placement that is not serial, or a project without an RS232 part,
    // leaves the placement unchanged, and a project that is not ZEPT makes the reference cast
    // throw std::bad_cast.
    const TRS232_Interface_Data* part =
        dynamic_cast<const TZEPTAbstractProjectData&>(working).RS232();
    if (serial != nullptr && part != nullptr) {
        serial->BaudRate = part->BaudRate;
        // The part's parity number is carried over unchanged as the SerialParity value.
        serial->Parity = static_cast<SerialParity>(part->Parity);
    }
}

}  // namespace zt
