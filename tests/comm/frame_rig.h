/*
 * FrameRig builds, for one wire and one link kind, a simulated VANT2 keyboard behind that wire's
 * endpoint. It adds a link to the endpoint, either the test link or the program's link layer over
 * a simulated keyboard port, HID backend or serial ports. It then adds the wire's frame transport
 * and protocol layer and opens the placement, all on one virtual clock. Transact drives one
 * exchange through the transport and keeps the status and answer. The free helpers name wires and
 * routes for gtest and list every combination for parameterised suites.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/virtual_clock.h"
#include "comm/links/ll_RS485.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/ll_usb.h"
#include "comm/frames/pl_zept.h"
#include "comm/placement.h"
#include "comm/tl_template.h"
#include "comm/frames/tl_zept.h"
#include "comm/frames/tl_zept_exchange.h"
#include "link_fixture.h"
#include "sim/endpoint_test_link.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_serial_port.h"
#include "sim/vant2_device.h"

namespace zt::testing {

// The interfaces a frame device is reached over, each with its own framing.
enum class Wire { Ps2, Ps2Notebook, Usb, Rs232, UsbDisplay, Rs232Display, Rs485 };

// Serves both the stream output and the gtest name generators. "?" is returned only for a value
// outside the enum.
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
    // gtest needs a distinct identifier for each parameter; the wire names have no spaces or
    // symbols.
    return WireName(param.param);
}

inline const std::vector<Wire>& AllWires() {
    // Built once; the order sets the order of the parameterised instances.
    static const std::vector<Wire> wires{Wire::Ps2,   Wire::Ps2Notebook, Wire::Usb,
                                         Wire::Rs232, Wire::UsbDisplay,  Wire::Rs232Display,
                                         Wire::Rs485};
    return wires;
}

// How the transport reaches the device's endpoint: straight through the test link, or
// through the program's own link layer over the simulated machine's port, driver or HID
// device.
enum class LinkKind { Test, Real };

// One interface reached one way.
struct FrameRoute {
    Wire wire;
    LinkKind link;
};

inline std::ostream& operator<<(std::ostream& out, const FrameRoute& route) {
    return out << WireName(route.wire) << (route.link == LinkKind::Real ? " real link" : "");
}

inline std::string RouteTestName(const ::testing::TestParamInfo<FrameRoute>& param) {
    // For example, {Rs485, Real} becomes "Rs485_RealLink". The suffix keeps names unique because
    // every wire appears twice in AllRoutes.
    return std::string(WireName(param.param.wire)) +
           (param.param.link == LinkKind::Real ? "_RealLink" : "_TestLink");
}

// Every wire, over the test link and over the real link.
inline std::vector<FrameRoute> AllRoutes() {
    // All 14 routes: the seven wires over the test link first, then the same seven over the real
    // link.
    std::vector<FrameRoute> routes;
    for (const LinkKind link : {LinkKind::Test, LinkKind::Real}) {
        for (const Wire wire : AllWires()) {
            routes.push_back({wire, link});
        }
    }
    return routes;
}

inline const std::vector<LinkKind>& AllLinkKinds() {
    static const std::vector<LinkKind> kinds{LinkKind::Test, LinkKind::Real};
    return kinds;
}

// One simulated VANT2 keyboard behind the framing of one interface, a link to its endpoint
// (the test link, or the interface's real link layer over a simulated backend), and that
// interface's frame transport and protocol layer, on one virtual clock. The placement is open.
class FrameRig : public LinkWorld {
  public:
    // These two forms fill in a FrameRoute and hand off to the route constructor.
    explicit FrameRig(Wire wire, const sim::FrameIdentity& identity = {})
        : FrameRig(FrameRoute{wire, LinkKind::Test}, identity) {}
    FrameRig(Wire wire, LinkKind kind, const sim::FrameIdentity& identity = {})
        : FrameRig(FrameRoute{wire, kind}, identity) {}
    explicit FrameRig(FrameRoute route, const sim::FrameIdentity& identity = {})
        : device(identity), wire_(route.wire), kind_(route.link) {
        const Wire wire = route.wire;
        switch (wire) {
            case Wire::Ps2:
            // Both PS/2 wires share this setup; the transport's notebook lambda returns a value
            // fixed here, true only for Ps2Notebook.
            case Wire::Ps2Notebook: {
                ps2Endpoint = std::make_unique<sim::Ps2FrameEndpoint>(device);
                if (kind_ == LinkKind::Real) {
                    // Real kind: a simulated keyboard port over the endpoint supplies the driver
                    // for the program's PS/2 link layer. Test kind goes straight to the endpoint
                    // through the test link.
                    keyboardPort =
                        std::make_unique<sim::SimulatedKeyboardPort>(clock, ps2Endpoint.get());
                    link =
                        std::make_unique<TPS2_LinkLayer>(Services(), keyboardPort->CreateDriver());
                } else {
                    Link(*ps2Endpoint, sim::EndpointTestLink::Ps2Options());
                }
                const bool notebook = wire == Wire::Ps2Notebook;
                // The transport goes into the owning member, and the typed reference lets the
                // protocol bind to the concrete PS/2 transport.
                auto& ps2 = Transport(std::make_unique<TZEPT_PS2_TransportLayer>(
                    link.get(), clock, pump, [notebook] { return notebook; }));
                protocol = std::make_unique<TZEPT_PS2_ProtocolLayer>(ps2);
                placement = std::make_unique<TPS2DevicePlacement>();
                break;
            }
            case Wire::Usb:
            case Wire::UsbDisplay: {
                // The display wire changes the endpoint's prefix and the transport and protocol
                // classes; the link stays the same.
                const bool display = wire == Wire::UsbDisplay;
                usbEndpoint = std::make_unique<sim::UsbFrameEndpoint>(
                    device, display ? sim::wire::kDisplayPrefix : sim::wire::kFramePrefix);
                // The test link keeps this path. The real link replaces it with the path the
                // simulated HID device reports, so the placement names the device the backend
                // lists.
                std::string path = "/dev/hidraw3";
                if (kind_ == LinkKind::Real) {
                    hidDevices = std::make_unique<sim::SimulatedHidDevices>(clock);
                    path = hidDevices->AddDevice(0x0121, options.UsbManufacturer, usbEndpoint.get())
                               .info.path;
                    link =
                        std::make_unique<TUSB_LinkLayer>(Services(), hidDevices->CreateBackend());
                } else {
                    TestLink(std::make_unique<sim::EndpointTestLink>(
                        clock, *usbEndpoint, sim::EndpointTestLink::Options{}));
                }
                if (display) {
                    protocol = std::make_unique<TZEPT_USB_VFD_ProtocolLayer>(
                        Transport(std::make_unique<TZEPT_USBRS232VFD_TransportLayer>(link.get(),
                                                                                     clock, pump)));
                } else {
                    protocol = std::make_unique<TZEPT_USB_ProtocolLayer>(Transport(
                        std::make_unique<TZEPT_USBRS232_TransportLayer>(link.get(), clock, pump)));
                }
                auto usb = std::make_unique<TUSBDevicePlacement>();
                usb->DevicePath = path;
                placement = std::move(usb);
                break;
            }
            case Wire::Rs232:
            case Wire::Rs232Display: {
                const bool display = wire == Wire::Rs232Display;
                serialEndpoint = std::make_unique<sim::SerialFrameEndpoint>(
                    device, display ? sim::wire::kDisplayPrefix : sim::wire::kFramePrefix);
                if (kind_ == LinkKind::Real) {
                    // The endpoint is registered as ttyS1. The placement below names /dev/ttyS1 at
                    // 9600 baud for either link kind.
                    SerialLine("ttyS1", *serialEndpoint);
                    link = std::make_unique<TRS232_LinkLayer>(Services(), serialPorts->CreatePort(),
                                                              serialPorts->CreateLister());
                } else {
                    Link(*serialEndpoint, sim::EndpointTestLink::SerialOptions());
                }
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
                // The device joins the bus, and the placement takes its address from the device.
                bus->Attach(device);
                // The RS485 transport gets the current bus address through this, read from
                // whichever link is in use.
                std::function<std::uint8_t()> busAddress;
                if (kind_ == LinkKind::Real) {
                    SerialLine("ttyUSB0", *bus);
                    auto rs485Link = std::make_unique<TRS485_LinkLayer>(
                        Services(), serialPorts->CreatePort(), serialPorts->CreateLister());
                    TRS485_LinkLayer* busLink = rs485Link.get();
                    busAddress = [busLink] { return busLink->CurrentAddress(); };
                    link = std::move(rs485Link);
                } else {
                    Link(*bus, sim::EndpointTestLink::SerialOptions("RS485"));
                    // testLink was set by Link just above, so the lambda captures the test link
                    // that is in use.
                    sim::EndpointTestLink* busLink = testLink;
                    busAddress = [busLink] { return busLink->BusAddress(); };
                }
                auto& rs485 = Transport(std::make_unique<TZEPT_RS485_TransportLayer>(
                    link.get(), clock, pump, busAddress));
                protocol = std::make_unique<TZEPT_RS485_ProtocolLayer>(rs485);
                auto address = std::make_unique<TRS485DevicePlacement>();
                address->DevicePath = "/dev/ttyUSB0";
                address->Address = device.BusAddress();
                placement = std::move(address);
                break;
            }
        }
        // Runs last, after the link, transport and protocol all exist, because opening goes
        // through the protocol.
        protocol->Open(*placement);
    }

    Wire wire() const { return wire_; }
    LinkKind linkKind() const { return kind_; }
    FrameRoute Route() const { return {wire_, kind_}; }
    // How much later than the transport's own deadline a real link may end an exchange:
    // the USB link's read waits for a report before the transport looks at the clock.
    std::int64_t DeadlineSlackMs() const {
        const bool usb = wire_ == Wire::Usb || wire_ == Wire::UsbDisplay;
        // Real USB link: kReadWaitMs plus one poll step. Every other combination: 0.
        return kind_ == LinkKind::Real && usb ? TUSB_LinkLayer::kReadWaitMs + zept::kPollStepMs : 0;
    }
    // The longest a drain of the PS/2 link takes with a device that never falls silent.
    std::int64_t DrainLimitMs() const {
        // Real link: the PS/2 link layer's limit; test link: the test link's own limit.
        return kind_ == LinkKind::Real ? TPS2_LinkLayer::kDrainLimitMs
                                       : sim::EndpointTestLink::kDrainLimitMs;
    }
    sim::WireFaults& faults() { return device.wireFaults; }
    // The answer timing of whichever endpoint the wire uses.
    sim::wire::AnswerTiming& timing() {
        // Each wire creates exactly one of the three endpoints; when none exists the wire is Rs485
        // and the bus is used.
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
        // The buffer starts zeroed, and the data must fit in it. The bytes after the data stay
        // zero.
        TransportBuffer buffer{};
        std::copy(data.begin(), data.end(), buffer.begin());
        std::size_t length = data.size();
        status = command;
        // status carries the command in and the device's status out. length carries the data
        // length in and the answer length out.
        const int result = transport->Transact(status, buffer, length);
        // Only the first length bytes of the buffer become the answer.
        answer.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
        return result;
    }

    // Virtual milliseconds spent by the call.
    template <typename Call>
    std::int64_t Timed(Call call) {
        // Only virtual time is measured, so the result is exact and does not depend on the
        // machine.
        const std::int64_t start = clock.NowMs();
        call();
        return clock.NowMs() - start;
    }

    // Declared first so that it is built before every endpoint and bus that refers to it.
    sim::Vant2Device device;
    std::unique_ptr<sim::Ps2FrameEndpoint> ps2Endpoint;
    std::unique_ptr<sim::UsbFrameEndpoint> usbEndpoint;
    std::unique_ptr<sim::SerialFrameEndpoint> serialEndpoint;
    std::unique_ptr<sim::Rs485FrameBus> bus;
    // The simulated machine beneath a real link: the one that fits the wire.
    std::unique_ptr<sim::SimulatedKeyboardPort> keyboardPort;
    // Only the member that fits the wire and a real link is set; the others stay null.
    std::unique_ptr<sim::SimulatedHidDevices> hidDevices;
    std::unique_ptr<sim::SimulatedSerialPorts> serialPorts;
    std::unique_ptr<TAbstractLinkLayer> link;
    // The same link when it is the test link, else none.
    sim::EndpointTestLink* testLink = nullptr;
    std::unique_ptr<TAbstractTransportLayer> transport;
    std::unique_ptr<TZEPT_ProtocolLayer> protocol;
    std::unique_ptr<TAbstractDevicePlacement> placement;
    // The status from the last Transact; it holds the command until the transport overwrites it.
    std::uint8_t status = 0;
    // The answer bytes of the last Transact, copied out of the buffer.
    std::vector<std::uint8_t> answer;

  private:
    void Link(sim::ByteEndpoint& endpoint, sim::EndpointTestLink::Options linkOptions) {
        // Sets both the owning link and the typed testLink pointer through TestLink.
        TestLink(std::make_unique<sim::EndpointTestLink>(clock, endpoint, std::move(linkOptions)));
    }
    void TestLink(std::unique_ptr<sim::EndpointTestLink> made) {
        // The pointer is taken before ownership moves into link, and stays valid while link owns
        // the object.
        testLink = made.get();
        link = std::move(made);
    }
    void SerialLine(const std::string& portName, sim::ByteEndpoint& endpoint) {
        // Keeps the port simulation alive for the rig's lifetime, since the real link's port and
        // lister come from it.
        serialPorts = std::make_unique<sim::SimulatedSerialPorts>(clock);
        serialPorts->AddPort(portName, &endpoint);
    }
    template <typename T>
    T& Transport(std::unique_ptr<T> made) {
        T& typed = *made;
        transport = std::move(made);
        return typed;
    }

    // Kept apart from the constructor's route so that wire(), linkKind() and the slack and drain
    // limits can be answered later.
    Wire wire_;
    LinkKind kind_;
};

}  // namespace zt::testing
