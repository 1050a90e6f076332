/*
 * Copying of placements: each Assign copies fields only when the source is of its own class, found
 * by dynamic_cast, and each Clone builds a default placement and assigns itself to it, so a clone
 * holds exactly what Assign copies.
 */
#include "comm/placement.h"

namespace zt {

// Nothing is copied, not even Name, so a clone of the keyboard port has an empty name.
void TPS2DevicePlacement::Assign(const TAbstractDevicePlacement& /*source*/) {}

std::unique_ptr<TAbstractDevicePlacement> TPS2DevicePlacement::Clone() const {
    return std::make_unique<TPS2DevicePlacement>();
}

void TUSBDevicePlacement::Assign(const TAbstractDevicePlacement& source) {
    // A source of another class fails the cast and leaves this placement unchanged; a USB clone
    // keeps both its path and its name.
    if (const auto* usb = dynamic_cast<const TUSBDevicePlacement*>(&source)) {
        DevicePath = usb->DevicePath;
        Name = usb->Name;
    }
}

std::unique_ptr<TAbstractDevicePlacement> TUSBDevicePlacement::Clone() const {
    auto copy = std::make_unique<TUSBDevicePlacement>();
    copy->Assign(*this);
    return copy;
}

void TRS232DevicePlacement::Assign(const TAbstractDevicePlacement& source) {
    if (const auto* serial = dynamic_cast<const TRS232DevicePlacement*>(&source)) {
        Name = serial->Name;
        DevicePath = serial->DevicePath;
        PortName = serial->PortName;
        BaudRate = serial->BaudRate;
        Parity = serial->Parity;
        PoweredByRtsDtr = serial->PoweredByRtsDtr;
    }
}

std::unique_ptr<TAbstractDevicePlacement> TRS232DevicePlacement::Clone() const {
    auto copy = std::make_unique<TRS232DevicePlacement>();
    copy->Assign(*this);
    return copy;
}

void TRS485DevicePlacement::Assign(const TAbstractDevicePlacement& source) {
    if (const auto* bus = dynamic_cast<const TRS485DevicePlacement*>(&source)) {
        DevicePath = bus->DevicePath;
        Address = bus->Address;
    }
}

std::unique_ptr<TAbstractDevicePlacement> TRS485DevicePlacement::Clone() const {
    auto copy = std::make_unique<TRS485DevicePlacement>();
    copy->Assign(*this);
    return copy;
}

}  // namespace zt
