#pragma once

namespace zt {

class Program;

// The start-up of the device tests, after the editors (whose captures the keyboard and terminal
// tests read): each test is added to the test-dialog manager in the order of the test menu —
// keyboard, RS232 terminal, RS485 LED keyboard, power module, USB card reader, then the customer
// displays' tests (RS232, USB, USB virtual COM port). The catalogue rows find them by class name.
void RegisterDeviceTests(Program& program);

}  // namespace zt
