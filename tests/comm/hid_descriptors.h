#pragma once

#include <cstdint>
#include <vector>

// Report descriptors of real kinds of HID devices, for the descriptor reader's tests and the
// seeds of its fuzz target.
namespace zt::testing {

// A vendor-defined device with 8-byte input and output reports and no report ids: the
// kind the USB link accepts.
inline const std::vector<std::uint8_t> kVendorDevice{
    0x06, 0x00, 0xFF,  // Usage Page (vendor 0xFF00)
    0x09, 0x01,        // Usage (1)
    0xA1, 0x01,        // Collection (Application)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x95, 0x08,        //   Report Count (8)
    0x09, 0x01,        //   Usage (1)
    0x81, 0x02,        //   Input (Data, Variable, Absolute)
    0x09, 0x01,        //   Usage (1)
    0x91, 0x02,        //   Output (Data, Variable, Absolute)
    0xC0,              // End Collection
};

// A boot keyboard: modifiers, a reserved byte and six keys in; five LEDs and padding out.
inline const std::vector<std::uint8_t> kKeyboard{
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01,  // Generic Desktop, Keyboard
    0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01,
    0x95, 0x08, 0x81, 0x02,                                                  // 8 modifier bits
    0x95, 0x01, 0x75, 0x08, 0x81, 0x01,                                      // reserved byte
    0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02,  // 5 LEDs
    0x95, 0x01, 0x75, 0x03, 0x91, 0x01,                                      // padding
    0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00,
    0x29, 0x65, 0x81, 0x00,  // six keys
    0xC0,
};

// A composite device: a vendor collection named by a four-byte Usage, then a consumer
// collection without a Usage of its own. The second must not borrow the first's usage page.
inline const std::vector<std::uint8_t> kComposite{
    0x0B, 0x01, 0x00, 0x00, 0xFF,                    // Usage (vendor page 0xFF00, usage 1)
    0xA1, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02,  // 8 bytes in
    0x91, 0x02, 0xC0,                                // 8 bytes out
    0x05, 0x0C,                                      // Usage Page (consumer), no Usage
    0xA1, 0x01, 0x85, 0x02, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00, 0xC0,  // report 2: 2 bytes in
};

}  // namespace zt::testing
