#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/progress.h"
#include "model/datatemplate.h"

namespace zt {

class Pump;
class TAbstractCommunicationLayer;
class TAbstractContentManager;
class TAbstractLinkLayer;
class TAbstractProject;
class TAbstractProtocolLayer;
class TAbstractTestDialog;
class UiServices;

// Family codes of the catalogue, as project files store them.
namespace family {
inline constexpr std::int32_t kVant = 0;
inline constexpr std::int32_t kQel = 1;
inline constexpr std::int32_t kPyx = 2;
inline constexpr std::int32_t kZept = 3;
inline constexpr std::int32_t kSecondGeneration = 6;
// The "Detect connected device" rows: only offered for new projects, never the row of a
// file or of a device.
inline constexpr std::int32_t kDetect = -1;
}  // namespace family

// Features a row's devices may carry, asked through HasFeature.
inline constexpr int kFeatureFingerprint = 1;
inline constexpr int kFeatureTouchMemory = 2;

// One row of the device catalogue: one device model and the layers, test and captions that
// serve it. The layers, content manager and test are shared singletons, not owned.
class TProjectInfo {
  public:
    // ui and pump carry the row's progress reports to the progress window.
    TProjectInfo(UiServices& ui, Pump& pump);
    virtual ~TProjectInfo();
    TProjectInfo(const TProjectInfo&) = delete;
    TProjectInfo& operator=(const TProjectInfo&) = delete;

    // An alias row only redirects lookups to the row of (AliasFamily, AliasModel).
    bool IsAlias = false;
    std::int32_t AliasModel = 0;
    std::int32_t AliasFamily = 0;
    // 0, or the memory size in bytes that replaces the one a detected device reports.
    std::int32_t MemorySizeOverride = 0;
    TAbstractLinkLayer* LinkLayer = nullptr;
    // With Model, the key by which a detected device finds its row.
    TAbstractProtocolLayer* ProtocolLayer = nullptr;
    std::int32_t Family = 0;
    // The device type id that the device reports.
    std::int32_t Model = 0;
    TAbstractCommunicationLayer* CommunicationLayer = nullptr;
    const TAbstractContentManager* ContentManager = nullptr;  // shared, stateless
    TAbstractTestDialog* TestDialog = nullptr;  // none for models without a test
    // The levels of the new-project tree (UTF-8); an empty family keeps the row out of it.
    std::string FamilyCaption;
    std::string GroupCaption;
    std::string ModelCaption;

    // Creates the family's project with default data and shows its window; the window
    // owns the project.
    virtual TAbstractProject* CreateNewProject() = 0;
    // Creates the family's project around a copy of the data and shows its window.
    virtual TAbstractProject* CreateProjectFromData(const TAbstractRootDataList& data) = 0;
    // An empty data set of the model.
    virtual std::unique_ptr<TAbstractRootDataList> CreateProjectData() = 0;
    // Whether the model carries a feature (kFeatureFingerprint, kFeatureTouchMemory).
    virtual bool HasFeature(int kind) const;

    // The progress callback handed to communication layers: begin shows the progress
    // window, end hides it, a step moves its bar to position * 100 / total (not when total
    // is 0) and answers false once the user pressed Cancel; other codes are ignored. Every
    // call lets pending events run first.
    bool Progress(int code, int position, int total);
    // Progress bound to this row.
    ProgressCallback BoundProgress();

  private:
    UiServices& ui_;
    Pump& pump_;
};

}  // namespace zt
