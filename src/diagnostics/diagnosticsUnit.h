#pragma once

#include <memory>

namespace zt {

class HidInputDevices;
class Program;

// The start-up of the device tests, after the editors (whose captures the keyboard and terminal
// tests read): each test is added to the test-dialog manager in the order of the test menu —
// keyboard, RS232 terminal, RS485 LED keyboard, power module, USB card reader, then the customer
// displays' tests (RS232, USB, USB virtual COM port). The catalogue rows find them by class name.
void RegisterDeviceTests(Program& program);
// As RegisterDeviceTests, with the HID interfaces the card reader test reads (a simulated
// machine's); none: this machine's, through hidapi.
void RegisterDeviceTestsOn(Program& program, std::unique_ptr<HidInputDevices> hid);

}  // namespace zt
