#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/virtual_clock.h"
#include "comm/pl_zept.h"
#include "comm/placement.h"
#include "comm/tl_template.h"
#include "comm/tl_zept.h"
#include "sim/endpoint_test_link.h"
#include "sim/frame_endpoints.h"
#include "sim/vant2_device.h"

namespace zt::testing {

// The interfaces a frame device is reached over, each with its own framing.
enum class Wire { Ps2, Ps2Notebook, Usb, Rs232, UsbDisplay, Rs232Display, Rs485 };

inline const char* WireName(Wire wire) {
    switch (wire) {
        case Wire::Ps2:
            return "Ps2";
        case Wire::Ps2Notebook:
            return "Ps2Notebook";
        case Wire::Usb:
            return "Usb";
        case Wire::Rs232:
            return "Rs232";
        case Wire::UsbDisplay:
            return "UsbDisplay";
        case Wire::Rs232Display:
            return "Rs232Display";
        case Wire::Rs485:
            return "Rs485";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, Wire wire) {
    return out << WireName(wire);
}

// Names parameterised tests after their wire.
inline std::string WireTestName(const ::testing::TestParamInfo<Wire>& param) {
    return WireName(param.param);
}

inline const std::vector<Wire>& AllWires() {
    static const std::vector<Wire> wires{Wire::Ps2,   Wire::Ps2Notebook, Wire::Usb,
                                         Wire::Rs232, Wire::UsbDisplay,  Wire::Rs232Display,
                                         Wire::Rs485};
    return wires;
}

// One simulated VANT2 keyboard behind the framing of one interface, a test link over its
// endpoint, and that interface's frame transport and protocol layer, on one virtual clock.
// The placement is open.
class FrameRig {
  public:
    explicit FrameRig(Wire wire, const sim::FrameIdentity& identity = {})
        : device(identity), wire_(wire) {
        switch (wire) {
            case Wire::Ps2:
            case Wire::Ps2Notebook: {
                ps2Endpoint = std::make_unique<sim::Ps2FrameEndpoint>(device);
                Link(*ps2Endpoint, sim::EndpointTestLink::Ps2Options());
                const bool notebook = wire == Wire::Ps2Notebook;
                auto& ps2 = Transport(std::make_unique<TZEPT_PS2_TransportLayer>(
                    link.get(), clock, pump, [notebook] { return notebook; }));
                protocol = std::make_unique<TZEPT_PS2_ProtocolLayer>(ps2);
                placement = std::make_unique<TPS2DevicePlacement>();
                break;
            }
            case Wire::Usb:
            case Wire::UsbDisplay: {
                const bool display = wire == Wire::UsbDisplay;
                usbEndpoint = std::make_unique<sim::UsbFrameEndpoint>(
                    device, display ? sim::wire::kDisplayPrefix : sim::wire::kFramePrefix);
                link = std::make_unique<sim::EndpointTestLink>(clock, *usbEndpoint,
                                                               sim::EndpointTestLink::Options{});
                if (display) {
                    protocol = std::make_unique<TZEPT_USB_VFD_ProtocolLayer>(
                        Transport(std::make_unique<TZEPT_USBRS232VFD_TransportLayer>(link.get(),
                                                                                     clock, pump)));
                } else {
                    protocol = std::make_unique<TZEPT_USB_ProtocolLayer>(Transport(
                        std::make_unique<TZEPT_USBRS232_TransportLayer>(link.get(), clock, pump)));
                }
                auto usb = std::make_unique<TUSBDevicePlacement>();
                usb->DevicePath = "/dev/hidraw3";
                placement = std::move(usb);
                break;
            }
            case Wire::Rs232:
            case Wire::Rs232Display: {
                const bool display = wire == Wire::Rs232Display;
                serialEndpoint = std::make_unique<sim::SerialFrameEndpoint>(
                    device, display ? sim::wire::kDisplayPrefix : sim::wire::kFramePrefix);
                Link(*serialEndpoint, sim::EndpointTestLink::SerialOptions());
                if (display) {
                    protocol = std::make_unique<TZEPT_RS232VFD_ProtocolLayer>(
                        Transport(std::make_unique<TZEPT_USBRS232VFD_TransportLayer>(link.get(),
                                                                                     clock, pump)));
                } else {
                    protocol = std::make_unique<TZEPT_RS232_ProtocolLayer>(Transport(
                        std::make_unique<TZEPT_USBRS232_TransportLayer>(link.get(), clock, pump)));
                }
                auto serial = std::make_unique<TRS232DevicePlacement>();
                serial->DevicePath = "/dev/ttyS1";
                serial->BaudRate = 9600;
                placement = std::move(serial);
                break;
            }
            case Wire::Rs485: {
                bus = std::make_unique<sim::Rs485FrameBus>();
                bus->Attach(device);
                Link(*bus, sim::EndpointTestLink::SerialOptions("RS485"));
                sim::EndpointTestLink* busLink = link.get();
                auto& rs485 = Transport(std::make_unique<TZEPT_RS485_TransportLayer>(
                    link.get(), clock, pump, [busLink] { return busLink->BusAddress(); }));
                protocol = std::make_unique<TZEPT_RS485_ProtocolLayer>(rs485);
                auto address = std::make_unique<TRS485DevicePlacement>();
                address->DevicePath = "/dev/ttyUSB0";
                address->Address = device.BusAddress();
                placement = std::move(address);
                break;
            }
        }
        protocol->Open(*placement);
    }

    Wire wire() const { return wire_; }
    sim::WireFaults& faults() { return device.wireFaults; }
    // The answer timing of whichever endpoint the wire uses.
    sim::wire::AnswerTiming& timing() {
        if (ps2Endpoint) {
            return ps2Endpoint->timing;
        }
        if (usbEndpoint) {
            return usbEndpoint->timing;
        }
        if (serialEndpoint) {
            return serialEndpoint->timing;
        }
        return bus->timing;
    }

    // One Transact of the command with the data; the answer lands in status and answer.
    int Transact(std::uint8_t command, std::span<const std::uint8_t> data = {}) {
        TransportBuffer buffer{};
        std::copy(data.begin(), data.end(), buffer.begin());
        std::size_t length = data.size();
        status = command;
        const int result = transport->Transact(status, buffer, length);
        answer.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
        return result;
    }

    // Virtual milliseconds spent by the call.
    template <typename Call>
    std::int64_t Timed(Call call) {
        const std::int64_t start = clock.NowMs();
        call();
        return clock.NowMs() - start;
    }

    VirtualClock clock;
    NullPump pump;
    sim::Vant2Device device;
    std::unique_ptr<sim::Ps2FrameEndpoint> ps2Endpoint;
    std::unique_ptr<sim::UsbFrameEndpoint> usbEndpoint;
    std::unique_ptr<sim::SerialFrameEndpoint> serialEndpoint;
    std::unique_ptr<sim::Rs485FrameBus> bus;
    std::unique_ptr<sim::EndpointTestLink> link;
    std::unique_ptr<TAbstractTransportLayer> transport;
    std::unique_ptr<TZEPT_ProtocolLayer> protocol;
    std::unique_ptr<TAbstractDevicePlacement> placement;
    std::uint8_t status = 0;
    std::vector<std::uint8_t> answer;

  private:
    void Link(sim::ByteEndpoint& endpoint, sim::EndpointTestLink::Options options) {
        link = std::make_unique<sim::EndpointTestLink>(clock, endpoint, std::move(options));
    }
    template <typename T>
    T& Transport(std::unique_ptr<T> made) {
        T& typed = *made;
        transport = std::move(made);
        return typed;
    }

    Wire wire_;
};

}  // namespace zt::testing
