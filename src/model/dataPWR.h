#pragma once

#include <cstdint>
#include <string>

#include "model/datatemplate.h"

namespace zt {

// The settings of the VARIO8 power module.
class TPWRData : public TAbstractRootData {
public:
    static constexpr std::size_t kAccessCodeLength = 8;

    using TAbstractRootData::TAbstractRootData;

    bool LocalControl = true;
    bool KeyClick = true;
    bool RestoreOnPowerFail = false;  // restore the channel states after a power failure
    bool SoftSwitching = false;
    std::int32_t SoftSwitchDelay = 50;  // ms, 0..255
    // The local-mode access code: up to 8 characters, each a digit 1..8.
    std::string AccessCode = "36184527";

    void Assign(const TAbstractRootData& source) override;
    std::size_t Validate() override;
};

class TZEPTAbstractProjectData;

// The power module as a module of a modular data set. It has no settings of its own: it leads
// to the data set's power module settings, which its controller edits. Only the data set that
// holds both sets the link, and it keeps it in step with its parts, so the link never
// outlives the settings.
class TPWREmptyData : public TAbstractRootData {
public:
    using TAbstractRootData::TAbstractRootData;

    // The power module settings of the data set that holds this part; nothing outside a data
    // set, or when the data set has none.
    TPWRData* Settings() const { return settings_; }

private:
    friend class TZEPTAbstractProjectData;
    TPWRData* settings_ = nullptr;
};

}  // namespace zt
