#pragma once

// The interface property dialogs: each shows its settings of a project's device modally on a
// working copy of the data part, copies the copy back on OK and then marks the project
// modified (when one is given); Cancel changes nothing. The device glyphs and the projects'
// root menus reach them through the editor context's table of dialogs; the customer
// display's interface dialog is in the table too, and the content managers' interface slot
// opens it directly.

namespace zt {

class TAbstractFormController;
class TModuleDialogs;
class TPS2_Interface_Data;
class TRS232_Interface_Data;
class TRS485_Interface_Data;
class TUSB_Interface_Data;
class TVFDData;

// PS/2 keyboards: layer count, inter-character delay, Caps/Num correction.
void EditPS2InterfaceData(TPS2_Interface_Data& data, TAbstractFormController* project);
// Second-generation PS/2 keyboards: layer count, inter-character delay.
void EditPS2InterfaceDataV2(TPS2_Interface_Data& data, TAbstractFormController* project);
// PS/2 readers: inter-character delay.
void EditPS2MSRInterfaceData(TPS2_Interface_Data& data, TAbstractFormController* project);
// First-generation RS232 keyboards: layer count, baud rate (up to 38400).
void EditRS232InterfaceData(TRS232_Interface_Data& data, TAbstractFormController* project);
// Second-generation RS232 keyboards: layer count, baud rate, parity, macro repeat.
void EditRS232InterfaceDataV2(TRS232_Interface_Data& data, TAbstractFormController* project);
// RS232 readers and RS232 customer displays: baud rate, parity.
void EditRS232Pyx2InterfaceData(TRS232_Interface_Data& data, TAbstractFormController* project);
void EditRS232CustomerDisplayInterfaceData(TRS232_Interface_Data& data,
                                           TAbstractFormController* project);
// USB keyboards: layer count, macro repeat.
void EditUSBInterfaceData(TUSB_Interface_Data& data, TAbstractFormController* project);
// USB readers: HID or keyboard emulation.
void EditUSBMSRMode(TUSB_Interface_Data& data, TAbstractFormController* project);
// RS485 keyboards: layer count, macro repeat, bus address, LED blink period.
void EditRS485InterfaceData(TRS485_Interface_Data& data, TAbstractFormController* project);
// USB customer displays: HID or a virtual COM port. True when the user confirmed (the content
// managers' interface slot marks the project itself then).
bool EditCustomerDisplayInterface(TVFDData& data, TAbstractFormController* project);

// Registers the dialogs' texts and puts every entry the table names into it; the program's
// entry point calls it once the core (which owns the table) has started.
void RegisterInterfaceDialogs(TModuleDialogs& dialogs);

}  // namespace zt
