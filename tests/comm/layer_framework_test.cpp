/*
 * Checks behaviour of the layer base classes: how placements clone and assign, what TDeviceInfo
 * starts with and copies, and how TransactRetry retries a transport while keeping the caller's
 * buffers apart from failed attempts. It also covers what unimplemented link and transport methods
 * answer, and how a protocol list finds a layer by name. Each test builds its own objects and uses
 * the fake link and protocol only where a layer needs a link or a log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/errorcodes.h"
#include "comm/deviceinfo.h"
#include "comm/ll_template.h"
#include "comm/pl_template.h"
#include "comm/placement.h"
#include "comm/tl_template.h"
#include "fake_layers.h"

namespace zt {
namespace {

// The reference dynamic_casts throw std::bad_cast unless each Clone returns an object of its own
// concrete class.
TEST(PlacementTest, ClonesCopyTheirOwnFieldsAndAssignIgnoresOtherClasses) {
    TRS232DevicePlacement serial;
    serial.Name = "COM3 9600";
    serial.DevicePath = "/dev/ttyS2";
    serial.PortName = "COM3";
    serial.BaudRate = 9600;
    serial.Parity = SerialParity::Even;
    serial.PoweredByRtsDtr = true;
    const auto serialCopy = serial.Clone();
    const auto& copy = dynamic_cast<const TRS232DevicePlacement&>(*serialCopy);
    EXPECT_EQ(copy.Name, "COM3 9600");
    EXPECT_EQ(copy.DevicePath, "/dev/ttyS2");
    EXPECT_EQ(copy.PortName, "COM3");
    EXPECT_EQ(copy.BaudRate, 9600);
    EXPECT_EQ(copy.Parity, SerialParity::Even);
    EXPECT_TRUE(copy.PoweredByRtsDtr);

    TUSBDevicePlacement usb;
    usb.Name = "keyboard";
    usb.DevicePath = "/dev/hidraw1";
    const auto usbCopy = usb.Clone();
    EXPECT_EQ(dynamic_cast<const TUSBDevicePlacement&>(*usbCopy).DevicePath, "/dev/hidraw1");
    EXPECT_EQ(usbCopy->Name, "keyboard");

    // The bus placement copies where the device is, not its display name.
    TRS485DevicePlacement bus;
    bus.Name = "address 7";
    bus.DevicePath = "/dev/ttyUSB0";
    bus.Address = 7;
    const auto busCopy = bus.Clone();
    EXPECT_EQ(dynamic_cast<const TRS485DevicePlacement&>(*busCopy).Address, 7);
    EXPECT_EQ(dynamic_cast<const TRS485DevicePlacement&>(*busCopy).DevicePath, "/dev/ttyUSB0");
    EXPECT_EQ(busCopy->Name, "");

    // A pointer dynamic_cast yields nullptr instead of throwing, so this checks the PS/2 clone's
    // type; the temporary clone lives until the end of the full expression.
    EXPECT_NE(dynamic_cast<TPS2DevicePlacement*>(TPS2DevicePlacement().Clone().get()), nullptr);

    // Assigning from a placement of another class changes nothing: usb keeps its path and name,
    // and bus keeps address 7.
    usb.Assign(serial);
    bus.Assign(usb);
    EXPECT_EQ(usb.DevicePath, "/dev/hidraw1");
    EXPECT_EQ(usb.Name, "keyboard");
    EXPECT_EQ(bus.Address, 7);
}

TEST(DeviceInfoTest, StartsUnknownAndAssignCopiesOnlyTheIdentification) {
    // A fresh record has no placement, marks its unknown numbers with -1 and its model letters
    // with "#", and does not claim firmware update support.
    const TDeviceInfo fresh;
    EXPECT_EQ(fresh.FirmwareMajor, -1);
    EXPECT_EQ(fresh.ModelLetters, "#");
    EXPECT_EQ(fresh.DeviceTypeId, -1);
    EXPECT_EQ(fresh.MemorySize, -1);
    EXPECT_EQ(fresh.Placement, nullptr);
    EXPECT_FALSE(fresh.FirmwareUpdateSupported);

    testing::EventLog log;
    VirtualClock clock;
    testing::FakeLink link("USB", false, false, log, clock);
    testing::FakeProtocol protocol("[PR]ZEPT USB", link, log, clock);
    TDeviceInfo source;
    source.FirmwareMajor = 2;
    source.FirmwareMinor = 5;
    source.ModelLetters = "KV";
    source.ModelNumber = "0042";
    source.DeviceCode = 0x1234;
    source.HardwareId = 3;
    source.FirmwareUpdateSupported = true;
    source.DeviceTypeId = 0x690;
    source.MemorySize = 65536;
    source.DataSize = 1000;
    source.ProtocolLayer = &protocol;
    source.ModuleCodes = {1, 2, 3, 4, 5, 6, 7, 8};

    TDeviceInfo target;
    // The target starts with its own placement and a nonzero module code, so the checks below can
    // show that Assign leaves both alone.
    target.Placement = std::make_unique<TPS2DevicePlacement>();
    const TAbstractDevicePlacement* ownPlacement = target.Placement.get();
    target.ModuleCodes[0] = 9;
    target.Assign(source);
    EXPECT_EQ(target.FirmwareMajor, 2);
    EXPECT_EQ(target.FirmwareMinor, 5);
    EXPECT_EQ(target.ModelLetters, "KV");
    EXPECT_EQ(target.ModelNumber, "0042");
    EXPECT_EQ(target.DeviceCode, 0x1234);
    EXPECT_EQ(target.HardwareId, 3);
    EXPECT_EQ(target.DeviceTypeId, 0x690);
    EXPECT_EQ(target.MemorySize, 65536);
    EXPECT_EQ(target.DataSize, 1000);
    EXPECT_EQ(target.ProtocolLayer, &protocol);
    // Same pointer, not merely an equal placement: Assign keeps the target's own placement object.
    EXPECT_EQ(target.Placement.get(), ownPlacement);
    // Module codes and the firmware update flag are not among what Assign copies: the target keeps
    // 9 in the first slot and stays false despite the source's true.
    EXPECT_EQ(target.ModuleCodes, (std::array<std::uint8_t, 8>{9, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(target.FirmwareUpdateSupported);
}

// Answers from a script; each attempt scribbles over its copies before it fails, so that a
// leak of a failed attempt into the caller's buffers would show.
class ScriptedTransport final : public TAbstractTransportLayer {
  public:
    ScriptedTransport() : TAbstractTransportLayer(nullptr) {}
    std::vector<int> results;
    std::vector<std::vector<std::uint8_t>> requests;
    std::size_t answerLength = 2;

    // Records the first length bytes as the request and picks its result by attempt number; at()
    // throws if more attempts are made than scripted. It then overwrites command, buffer and
    // length, and only a kOk attempt writes the answer 0x80 with bytes A1 A2 and answerLength.
    int Transact(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) override {
        requests.emplace_back(buffer.begin(), buffer.begin() + static_cast<long>(length));
        const int result = results.at(requests.size() - 1);
        command = 0xEE;
        std::fill(buffer.begin(), buffer.end(), 0xEE);
        // The failure length differs from the 3 and 0 that the tests pass in, so it would show if
        // it were copied back to the caller.
        length = result == rc::kOk ? answerLength : 77;
        if (result == rc::kOk) {
            command = 0x80;
            buffer[0] = 0xA1;
            buffer[1] = 0xA2;
        }
        return result;
    }
};

// Three scripted failures and three recorded requests show three attempts. Every attempt starts
// from the caller's bytes 10 20 30 even though the attempt before it overwrote its copy.
TEST(TransactRetryTest, ThreeFailuresReturnTheLastAndLeaveTheCallerUntouched) {
    ScriptedTransport transport;
    transport.results = {rc::kNoAnswer, rc::kAnswerChecksum, rc::kAnswerIncomplete};
    std::uint8_t command = 0x01;
    TransportBuffer buffer{};
    buffer[0] = 0x10;
    buffer[1] = 0x20;
    buffer[2] = 0x30;
    const TransportBuffer before = buffer;
    std::size_t length = 3;
    EXPECT_EQ(transport.TransactRetry(command, buffer, length), rc::kAnswerIncomplete);
    EXPECT_EQ(command, 0x01);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(buffer, before);
    ASSERT_EQ(transport.requests.size(), 3u);
    for (const auto& request : transport.requests) {
        EXPECT_EQ(request, (std::vector<std::uint8_t>{0x10, 0x20, 0x30}));
    }
}

// Attempt 1 fails and attempt 2 succeeds, so the third kOk is never used, and command 0x80, bytes
// A1 A2 and length 2 reach the caller.
TEST(TransactRetryTest, FirstSuccessHandsTheAnswerBackAndStops) {
    ScriptedTransport transport;
    transport.results = {rc::kNoAnswer, rc::kOk, rc::kOk};
    std::uint8_t command = 0x01;
    TransportBuffer buffer{};
    buffer[0] = 0x10;
    std::size_t length = 1;
    EXPECT_EQ(transport.TransactRetry(command, buffer, length), rc::kOk);
    EXPECT_EQ(transport.requests.size(), 2u);
    EXPECT_EQ(command, 0x80);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(buffer[0], 0xA1);
    EXPECT_EQ(buffer[1], 0xA2);
}

TEST(TransactRetryTest, RequestsAndAnswersLongerThanTheBufferAreRefused) {
    ScriptedTransport transport;
    transport.results = {rc::kOk, rc::kOk, rc::kOk};
    std::uint8_t command = 0x01;
    TransportBuffer buffer{};
    // One byte more than the buffer holds, so the request is refused with kCommandNotHandled
    // before any attempt is made.
    std::size_t length = kTransportBufferSize + 1;
    EXPECT_EQ(transport.TransactRetry(command, buffer, length), rc::kCommandNotHandled);
    EXPECT_TRUE(transport.requests.empty());

    // An answer that claims more bytes than the buffer holds gives kBadAnswer, and the caller's
    // length and command stay as they were.
    transport.answerLength = kTransportBufferSize + 1;
    length = 0;
    EXPECT_EQ(transport.TransactRetry(command, buffer, length), rc::kBadAnswer);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(command, 0x01);
}

class BareLink final : public TAbstractLinkLayer {
  public:
    // Only EnumeratePlacements is overridden, so every other call goes to the base class.
    BareLink() : TAbstractLinkLayer("bare", "", false, false) {}
    int EnumeratePlacements(TDevicePlacementList&) override { return rc::kOk; }
};

TEST(LayerBaseTest, WhatALayerDoesNotImplementAnswersItsNotSupportedCode) {
    BareLink link;
    TPS2DevicePlacement placement;
    TDevicePlacementList placements;
    std::array<std::uint8_t, 4> bytes{};
    std::size_t delivered = 99;
    EXPECT_FALSE(link.IsReady());
    EXPECT_EQ(link.Initialize(), rc::kLinkNotSupported);
    EXPECT_EQ(link.Open(placement), rc::kLinkNotSupported);
    EXPECT_EQ(link.Write(bytes), rc::kLinkNotSupported);
    // Read also sets the delivered count to 0, which starts at 99 to show that it does.
    EXPECT_EQ(link.Read(bytes, delivered), rc::kLinkNotSupported);
    EXPECT_EQ(delivered, 0u);
    EXPECT_EQ(link.EnumeratePortPlacements(placements, 1), rc::kLinkNotSupported);

    // With no link, the transport answers kNoLinkLayer for Open and Close; with a link, Open
    // returns the link's own kLinkNotSupported, and the base Transact answers
    // kTransactNotSupported.
    TAbstractTransportLayer unbound(nullptr);
    EXPECT_EQ(unbound.Open(placement), rc::kNoLinkLayer);
    EXPECT_EQ(unbound.Close(), rc::kNoLinkLayer);
    TAbstractTransportLayer bound(&link);
    EXPECT_EQ(bound.Open(placement), rc::kLinkNotSupported);
    std::uint8_t command = 0;
    TransportBuffer buffer{};
    std::size_t length = 0;
    EXPECT_EQ(bound.Transact(command, buffer, length), rc::kTransactNotSupported);
}

// Lookup is exact and case-sensitive: the first of two protocols with the same name wins, and
// neither a different case nor a prefix matches.
TEST(ProtocolListTest, FindByNameTakesTheFirstExactMatch) {
    testing::EventLog log;
    VirtualClock clock;
    testing::FakeLink link("PS/2", true, false, log, clock);
    TProtocolLayerList protocols;
    auto& first =
        protocols.Add(std::make_unique<testing::FakeProtocol>("[PR]ZEPT PS/2", link, log, clock));
    protocols.Add(std::make_unique<testing::FakeProtocol>("[PR]ZEPT PS/2", link, log, clock));
    EXPECT_EQ(protocols.FindByName("[PR]ZEPT PS/2"), &first);
    EXPECT_EQ(protocols.FindByName("[pr]zept ps/2"), nullptr);
    EXPECT_EQ(protocols.FindByName("[PR]ZEPT PS/"), nullptr);
}

}  // namespace
}  // namespace zt
