#pragma once

#include <memory>

#include "comm/proj_info.h"
#include "model/datatemplate.h"

namespace zt::testing {

// A catalogue row that creates empty data sets of one class (none without a class) and opens
// no projects.
class DataSetRow final : public TProjectInfo {
  public:
    using Create = std::unique_ptr<TAbstractRootDataList> (*)();

    DataSetRow(UiServices& ui, Pump& pump, Create create = nullptr)
        : TProjectInfo(ui, pump), create_(create) {}

    TAbstractProject* CreateNewProject() override { return nullptr; }
    TAbstractProject* CreateProjectFromData(const TAbstractRootDataList&) override {
        return nullptr;
    }
    std::unique_ptr<TAbstractRootDataList> CreateProjectData() override {
        return create_ != nullptr ? create_() : nullptr;
    }

  private:
    Create create_;
};

template <typename Data>
std::unique_ptr<TAbstractRootDataList> MakeData() {
    return std::make_unique<Data>();
}

}  // namespace zt::testing
