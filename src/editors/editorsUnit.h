#pragma once

#include <memory>

namespace zt {

class TCommManager;
class TPS2_Capture;
class TRS232_Capture;
class TRS232_LinkLayer;
class UiServices;

// The start-up of the editors, after the core: their texts, and the program's two capture
// objects on the PS/2 and RS232 links of the communication manager, which live until the
// unit ends (before the links do). There is one unit per run.
class TEditorsUnit {
  public:
    TEditorsUnit(UiServices& ui, TCommManager& comm);
    ~TEditorsUnit();
    TEditorsUnit(const TEditorsUnit&) = delete;
    TEditorsUnit& operator=(const TEditorsUnit&) = delete;

  private:
    std::unique_ptr<TPS2_Capture> ps2Capture_;
    std::unique_ptr<TRS232_Capture> rs232Capture_;
};

// The program's key capture and character capture; none before the unit starts (and in
// tests that make their own).
TPS2_Capture* PS2Capture();
TRS232_Capture* RS232Capture();
// The RS232 link the character capture reads, whose port dialog chooses its port.
TRS232_LinkLayer* RS232CaptureLink();

}  // namespace zt
