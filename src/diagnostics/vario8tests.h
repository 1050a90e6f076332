#pragma once

#include <cstdint>

#include "comm/testsManager.h"

namespace zt {

class TAbstractProtocolLayer;
class TCommManager;
class TProjectRegistry;
class UiServices;

// The test of the power modules of a ZEPT RS232 keyboard (the power-module keyboard): lists
// their channels, eight per power module, shows which are on and switches one over on a
// double click.
class TVario8TestDialog final : public TAbstractTestDialog {
  public:
    // The catalogue's model of the power-module keyboard.
    static constexpr std::int32_t kFamily = 3;
    static constexpr std::int32_t kModel = 0x221;

    // The caption is read from the string table: its texts are registered first.
    TVario8TestDialog(UiServices& ui, TCommManager& comm, const TProjectRegistry& rows);

    // With a device found on a serial port, the test runs on it; otherwise it searches the
    // RS232 link (the port dialog asks where) and takes the first power-module keyboard found,
    // or tells the user that none answered. A failure shows in the error box.
    void Execute(const TDeviceInfo* device) override;

  private:
    int Run(const TDeviceInfo* device);
    int SearchAndRun();
    int RunOn(const TDeviceInfo& device);
    // The form, modally, until the user closes it or the link fails.
    static int ShowForm(const TDeviceInfo& device, TAbstractProtocolLayer& protocol);
    bool IsPowerModuleKeyboard(const TDeviceInfo& device) const;

    UiServices& ui_;
    TCommManager& comm_;
    const TProjectRegistry& rows_;
};

}  // namespace zt
