// zeptool-interface-dialogs DIALOG: starts the program's core (settings from ZEPTOOL_SETTINGS,
// so its Language counts) with the interface dialogs, and opens one interface property dialog on
// sample data, the way a double click on the device's interface module or a project menu does;
// prints the data when the dialog closes. DIALOG: ps2, ps2v2, ps2msr, rs232, rs232v2, rs232pyx2,
// rs232display, usb, usbmsr, rs485, display. A second argument gives the RS485 keyboard's
// stored custom address (17 unless given; 0 or 255 show how the dialog refuses them).

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "core/program.h"
#include "editors/interfaces/interfaceDialogs.h"
#include "model/dataInterfaces.h"
#include "model/dataVFD.h"
#include "picture/editorContext.h"

namespace {

using namespace zt;

struct Samples {
    TPS2_Interface_Data ps2;
    TRS232_Interface_Data rs232;
    TUSB_Interface_Data usb;
    TRS485_Interface_Data rs485;
    TVFDData display;
};

void Print(const Samples& s) {
    std::printf("ps2: delay %d layers %d caps/num %d\n", s.ps2.InterCharDelay, s.ps2.LayerCount,
                s.ps2.CapsNumCorrection ? 1 : 0);
    std::printf("rs232: layers %d baud %d parity %d rate %d delay %d\n", s.rs232.LayerCount,
                s.rs232.BaudRate, s.rs232.Parity, s.rs232.RepeatRate, s.rs232.RepeatDelay);
    std::printf("usb: layers %d rate %d delay %d mode %d\n", s.usb.LayerCount, s.usb.RepeatRate,
                s.usb.RepeatDelay, s.usb.Mode);
    std::printf("rs485: layers %d default %d address %d blink %d rate %d delay %d\n",
                s.rs485.LayerCount, s.rs485.DefaultAddress ? 1 : 0, s.rs485.Address,
                s.rs485.LedBlinkPeriod, s.rs485.RepeatRate, s.rs485.RepeatDelay);
    std::printf("display: interface %d\n", s.display.InterfaceMode);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Program program(Program::Config{qEnvironmentVariable("ZEPTOOL_SETTINGS")});
    RegisterInterfaceDialogs(program.Editor().Dialogs());

    Samples samples;
    samples.rs485.DefaultAddress = false;
    samples.rs485.Address =
        static_cast<std::uint8_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 17);
    const std::map<std::string, std::function<void()>> dialogs = {
        {"ps2", [&] { EditPS2InterfaceData(samples.ps2, nullptr); }},
        {"ps2v2", [&] { EditPS2InterfaceDataV2(samples.ps2, nullptr); }},
        {"ps2msr", [&] { EditPS2MSRInterfaceData(samples.ps2, nullptr); }},
        {"rs232", [&] { EditRS232InterfaceData(samples.rs232, nullptr); }},
        {"rs232v2", [&] { EditRS232InterfaceDataV2(samples.rs232, nullptr); }},
        {"rs232pyx2", [&] { EditRS232Pyx2InterfaceData(samples.rs232, nullptr); }},
        {"rs232display", [&] { EditRS232CustomerDisplayInterfaceData(samples.rs232, nullptr); }},
        {"usb", [&] { EditUSBInterfaceData(samples.usb, nullptr); }},
        {"usbmsr", [&] { EditUSBMSRMode(samples.usb, nullptr); }},
        {"rs485", [&] { EditRS485InterfaceData(samples.rs485, nullptr); }},
        {"display", [&] { EditCustomerDisplayInterface(samples.display, nullptr); }},
    };
    const auto dialog = dialogs.find(argc > 1 ? argv[1] : "");
    if (dialog == dialogs.end()) {
        std::fprintf(stderr, "usage: zeptool-interface-dialogs DIALOG (");
        for (const auto& [name, open] : dialogs) {
            std::fprintf(stderr, " %s", name.c_str());
        }
        std::fprintf(stderr, " )\n");
        return 2;
    }
    dialog->second();
    Print(samples);
    return 0;
}
