// What only the NT filter driver does: records instead of raw bytes, record capture, the
// long-message exchange and its event, and its place in the keyboard stack.
#include <gtest/gtest.h>

#include <vector>

#include "driver_rigs.h"
#include "drivers/kernel/ntstatus.h"
#include "drivers/kovnt5/long_message.h"

namespace zt {
namespace {

using kernel::KeyboardInputRecord;
using testing::Bytes;
using testing::NtRig;
using namespace kernel;

// Builds a record with only its make code and flags set; every other field keeps its default.
KeyboardInputRecord Record(std::uint16_t makeCode, std::uint16_t flags = 0) {
    KeyboardInputRecord record;
    record.makeCode = makeCode;
    record.flags = flags;
    return record;
}

// A message as a device sends it: 0x5A, then four make codes per three bytes.
std::vector<KeyboardInputRecord> LongMessageRecords(const Bytes& message) {
    // Each group of three message bytes becomes three records carrying their low six bits, then
    // one record whose bits 2j and 2j+1 carry byte j's top two bits.
    std::vector<KeyboardInputRecord> records{Record(kovnt5::Kovnt5Driver::kLongStartCode)};
    for (std::size_t i = 0; i < message.size(); i += 3) {
        std::uint8_t top = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            // A short last group is padded with zero bytes.
            const std::uint8_t byte = i + j < message.size() ? message[i + j] : 0;
            records.push_back(Record(byte & 0x3F));
            // Example: bytes 0xC1, 0x7F, 0x80 give codes 0x01, 0x3F, 0x00 and top 3 | 1 << 2 | 2
            // << 4 = 0x27.
            top = static_cast<std::uint8_t>(top | (byte >> 6) << (2 * j));
        }
        records.push_back(Record(top));
    }
    return records;
}

class Kovnt5Test : public ::testing::Test {
  protected:
    // Returns how many records of the batch the filter consumed.
    std::size_t Feed(const std::vector<KeyboardInputRecord>& batch) {
        return rig_.driver.FilterServiceCallback(batch);
    }
    // READ_RECORD's answer: the record and the pending count.
    std::pair<KeyboardInputRecord, std::uint32_t> ReadRecord() {
        // The 16-byte answer holds the make code in bytes 2 and 3, the flags in 4 and 5, and the
        // pending count from byte 12, each read low byte first.
        const testing::ControlAnswer answer = rig_.Control(kbd::IOCTL_KBD_READ_RECORD, {}, 16);
        EXPECT_EQ(answer.native, kStatusSuccess);
        EXPECT_EQ(answer.output.size(), 16u);
        KeyboardInputRecord record;
        record.makeCode = static_cast<std::uint16_t>(answer.output[2] | answer.output[3] << 8);
        record.flags = static_cast<std::uint16_t>(answer.output[4] | answer.output[5] << 8);
        return {record, kbd::ReadU32(std::span(answer.output).subspan(12))};
    }
    // Sends the long-message request and the message, in one batch each.
    void SendLongMessage(const Bytes& message) {
        // The request and the message go in separate batches because the request swallows the rest
        // of its own batch.
        Feed({Record(kovnt5::Kovnt5Driver::kLongRequestCode)});
        Feed(LongMessageRecords(message));
    }

    NtRig rig_;
};

TEST_F(Kovnt5Test, ModeOneTurnsRecordsIntoPrefixedSetOneBytes) {
    ASSERT_EQ(rig_.SetMode(kbd::KBD_MODE_BYTES).native, kStatusSuccess);
    Feed({Record(0x1C, KeyboardInputRecord::kE0 | KeyboardInputRecord::kBreak),
          Record(0x1D, KeyboardInputRecord::kE1), Record(0x1E)});
    // The break flag sets bit 0x80 (0x1C becomes 0x9C), and the E0 and E1 flags become prefix
    // bytes.
    EXPECT_EQ(rig_.ReadBytes(), (Bytes{0xE0, 0x9C, 0xE1, 0x1D, 0x1E}));
    // The port driver keeps the keyboard's acknowledgements to itself.
    rig_.KeyboardSends({0xFA, 0x1E, 0xFE, 0x9E});
    // Through the simulated port, 0xFA and 0xFE never reach the ring, unlike with the 9x driver.
    EXPECT_EQ(rig_.ReadBytes(), (Bytes{0x1E, 0x9E}));
}

TEST_F(Kovnt5Test, ARecordThatDoesNotFitWholeIsDropped) {
    ASSERT_EQ(rig_.SetMode(kbd::KBD_MODE_BYTES).native, kStatusSuccess);
    // 254 plain records leave one free byte in the ring, whose capacity is 255 as the sizes below
    // show.
    Feed(std::vector<KeyboardInputRecord>(254, Record(0x20)));
    // One byte is left: a prefixed record does not fit, a plain one does.
    Feed({Record(0x1C, KeyboardInputRecord::kE0), Record(0x21), Record(0x22)});
    const Bytes bytes = rig_.ReadBytes();
    ASSERT_EQ(bytes.size(), 255u);
    // The two-byte E0 record is dropped whole, 0x21 fills the last byte, and 0x22 finds no room.
    EXPECT_EQ(bytes.back(), 0x21);
}

TEST_F(Kovnt5Test, ModeTwoFramesPacketsOfMakeCodesWithoutBreakBitsOrPrefixes) {
    ASSERT_EQ(rig_.SetMode(kbd::KBD_MODE_PACKET).native, kStatusSuccess);
    rig_.KeyboardSends({0x11, 0xE0, 0x01, 0x82, 0x03, 0x04, 0x91});
    // The packet read returns 1, 2, 3, 4: the E0 prefix is gone and 0x82 loses its break bit to
    // give 2.
    EXPECT_EQ(rig_.Control(kbd::IOCTL_KBD_READ_PACKET, {}, 8).output, (Bytes{1, 2, 3, 4}));
    // In packet mode nothing reaches the system.
    EXPECT_TRUE(rig_.reachedSystem.empty());
}

TEST_F(Kovnt5Test, RecordCaptureKeepsTheLast256RecordsAndWithholdsThemFromTheSystem) {
    // Reading with nothing pending still succeeds and reports a count of zero.
    EXPECT_EQ(ReadRecord().second, 0u);  // nothing pending
    ASSERT_EQ(rig_.Control(kbd::IOCTL_KBD_START_RECORDS, {}, 0).native, kStatusSuccess);
    for (std::uint16_t i = 0; i < 300; ++i) {
        // Every record fed alone is consumed while capture runs.
        ASSERT_EQ(Feed({Record(i % 0x50, i % 2 == 0 ? 0 : KeyboardInputRecord::kBreak)}), 1u);
    }
    EXPECT_TRUE(rig_.reachedSystem.empty());
    // Of 300 records only the last 256 are kept, so the first read returns record 44 with a count
    // of 256; the count includes the record being returned.
    for (std::uint32_t pending = 256; pending > 0; --pending) {
        const auto [record, count] = ReadRecord();
        ASSERT_EQ(count, pending);
        const std::uint16_t sent = static_cast<std::uint16_t>(300 - pending);
        ASSERT_EQ(record, Record(sent % 0x50, sent % 2 == 0 ? 0 : KeyboardInputRecord::kBreak));
    }
    EXPECT_EQ(ReadRecord().second, 0u);
    // An output buffer one byte short of 16 is refused.
    EXPECT_EQ(rig_.Control(kbd::IOCTL_KBD_READ_RECORD, {}, 15).native, kStatusInvalidParameter);

    ASSERT_EQ(rig_.Control(kbd::IOCTL_KBD_STOP_RECORDS, {}, 0).native, kStatusSuccess);
    rig_.KeyboardSends({0x1E});
    // After STOP_RECORDS, keys reach the system again.
    EXPECT_EQ(rig_.reachedSystem, (Bytes{0x1E}));
}

TEST_F(Kovnt5Test, SetModeWithAShortInputFailsButStillClearsRingAndPacket) {
    ASSERT_EQ(rig_.SetMode(kbd::KBD_MODE_BYTES).native, kStatusSuccess);
    rig_.KeyboardSends({0x20, 0x21});
    // The mode input must be exactly four bytes; both shorter and longer inputs fail, yet the ring
    // is still cleared and the mode left as it was.
    EXPECT_EQ(rig_.Control(kbd::IOCTL_KBD_SET_MODE, {2, 0}, 0).native, kStatusInvalidParameter);
    EXPECT_EQ(rig_.Control(kbd::IOCTL_KBD_SET_MODE, {2, 0, 0, 0, 0}, 0).native,
              kStatusInvalidParameter);
    EXPECT_TRUE(rig_.ReadBytes().empty());
    EXPECT_EQ(rig_.Mode(), kbd::KBD_MODE_BYTES);
}

TEST_F(Kovnt5Test, TheRequestCodeInModeZeroIsAnsweredAndSwallowsItsBatch) {
    // 0x55 is treated as a request even in the middle of a batch, so the 0x1E and 0x9E around it
    // are held back too.
    rig_.KeyboardSends({0x1E, 0x55, 0x9E});
    EXPECT_TRUE(rig_.reachedSystem.empty());
    // The driver answers the request by writing 0xAA to the controller and then waits for a start
    // code.
    EXPECT_EQ(rig_.controller.written, (Bytes{0xAA}));
    EXPECT_EQ(rig_.Mode(), kbd::KBD_MODE_LONG_WAIT);
    // Modes the driver entered itself cannot be set, but any settable mode ends them.
    rig_.KeyboardSends({0x20});  // no start code: consumed all the same
    EXPECT_TRUE(rig_.reachedSystem.empty());
    // After kLongWaitMs without a start code, the driver returns to pass mode.
    rig_.clock.Advance(kovnt5::Kovnt5Driver::kLongWaitMs);
    EXPECT_EQ(rig_.Mode(), kbd::KBD_MODE_PASS);
    rig_.KeyboardSends({0x20});
    EXPECT_EQ(rig_.reachedSystem, (Bytes{0x20}));
}

TEST_F(Kovnt5Test, TheRequestAnswerIsNotWrittenIntoAControllerThatStaysBusy) {
    // The controller reports busy for as many status reads as the driver makes, so it gives up
    // without writing.
    rig_.controller.busyReads = kovnt5::Kovnt5Driver::kStatusPolls;
    rig_.KeyboardSends({0x55});
    EXPECT_TRUE(rig_.controller.written.empty());
    EXPECT_EQ(rig_.controller.statusReads, kovnt5::Kovnt5Driver::kStatusPolls);
    // With one fewer busy read, the driver's last poll finds the controller ready.
    rig_.controller.busyReads = kovnt5::Kovnt5Driver::kStatusPolls - 1;
    // The clock is advanced so the wait left by the first request ends and 0x55 is taken as a new
    // request.
    rig_.clock.Advance(kovnt5::Kovnt5Driver::kLongWaitMs);
    rig_.KeyboardSends({0x55});
    EXPECT_EQ(rig_.controller.written, (Bytes{0xAA}));
}

TEST_F(Kovnt5Test, ALongMessageCompletesWhenItsAnnouncedLengthIsGatheredAndSetsTheEvent) {
    // The event is registered under handle 0x44, which SET_EVENT then receives as four bytes.
    const auto event = rig_.objects.AddEvent(0x44);
    ASSERT_EQ(rig_.Control(kbd::IOCTL_KBD_SET_EVENT, {0x44, 0, 0, 0}, 0).native, kStatusSuccess);
    // Length 5 in the first two bytes: complete at 6 bytes, after 8 make codes; what
    // follows in the batch is consumed with it.
    const Bytes message{0x05, 0x00, 0xC1, 0x7F, 0x80, 0xFF};
    auto records = LongMessageRecords(message);
    records.push_back(Record(0x30));
    Feed({Record(0x55)});
    // Every record is consumed, including the trailing 0x30 that follows the completed message.
    EXPECT_EQ(Feed(records), records.size());
    EXPECT_EQ(rig_.Mode(), kbd::KBD_MODE_PASS);
    EXPECT_EQ(event->sets, 1);
    EXPECT_TRUE(rig_.reachedSystem.empty());

    // An output smaller than the six-byte message is refused.
    EXPECT_EQ(rig_.Control(kbd::IOCTL_KBD_READ_LONG_MESSAGE, {}, 5).native,
              kStatusInvalidParameter);
    EXPECT_EQ(rig_.Control(kbd::IOCTL_KBD_READ_LONG_MESSAGE, {}, 1024).output, message);
    // A message is handed out once; the next read finds nothing.
    EXPECT_TRUE(rig_.Control(kbd::IOCTL_KBD_READ_LONG_MESSAGE, {}, 1024).output.empty());
}

TEST_F(Kovnt5Test, ALongMessageWithAGapLongerThan20MsIsAbandoned) {
    Feed({Record(0x55)});
    auto records = LongMessageRecords({0x05, 0x00, 1, 2, 3, 4});
    // Five records cover the start code and the first three of the six bytes, so the message is
    // still incomplete.
    Feed(std::vector<KeyboardInputRecord>(records.begin(), records.begin() + 5));
    EXPECT_EQ(rig_.Mode(), kbd::KBD_MODE_LONG_RECEIVE);
    // A gap of exactly kLongGapMs is enough to abandon it.
    rig_.clock.Advance(kovnt5::Kovnt5Driver::kLongGapMs);
    EXPECT_EQ(rig_.Mode(), kbd::KBD_MODE_PASS);
    rig_.KeyboardSends({0x20});
    EXPECT_EQ(rig_.reachedSystem, (Bytes{0x20}));
    // An abandoned message leaves nothing to read.
    EXPECT_TRUE(rig_.Control(kbd::IOCTL_KBD_READ_LONG_MESSAGE, {}, 1024).output.empty());
}

TEST_F(Kovnt5Test, SetEventHoldsOnlyEventsAndReleasesTheOneBefore) {
    const auto first = rig_.objects.AddEvent(1);
    ASSERT_EQ(rig_.Control(kbd::IOCTL_KBD_SET_EVENT, {1, 0, 0, 0}, 0).native, kStatusSuccess);
    // The driver takes its own reference to the event object.
    EXPECT_EQ(first.use_count(), 3);  // the table, the test and the driver
    EXPECT_EQ(rig_.Control(kbd::IOCTL_KBD_SET_EVENT, {1, 0, 0}, 0).native, kStatusInvalidParameter);
    // A handle that names no event: success, and no event is held any more.
    EXPECT_EQ(rig_.Control(kbd::IOCTL_KBD_SET_EVENT, {7, 0, 0, 0}, 0).native, kStatusSuccess);
    // Naming a handle that is not an event drops the driver's reference, and no event is held.
    EXPECT_EQ(first.use_count(), 2);
    SendLongMessage({0x02, 0x00, 0x09});
    // The message still completes and can be read, but no event is set.
    EXPECT_EQ(first->sets, 0);
    EXPECT_EQ(rig_.Control(kbd::IOCTL_KBD_READ_LONG_MESSAGE, {}, 16).output,
              (Bytes{0x02, 0x00, 0x09}));
}

TEST(LongMessagePackerTest, GathersAtMost0x3FDBytes) {
    kovnt5::LongMessagePacker packer;
    // Every group of four 0x3F codes yields three 0xFF bytes, so 1600 codes would make 1200 bytes,
    // more than the packer keeps.
    for (int i = 0; i < 4 * 400; ++i) {
        packer.Feed(0x3F);
    }
    EXPECT_EQ(packer.Gathered().size(), kovnt5::LongMessagePacker::kMaxGathered);
    EXPECT_TRUE(std::all_of(packer.Gathered().begin(), packer.Gathered().end(),
                            [](std::uint8_t byte) { return byte == 0xFF; }));
    // The first two bytes, 0xFF 0xFF, announce a length the cap never lets it reach.
    EXPECT_FALSE(packer.Complete());  // 0xFFFF announced
}

TEST(Kovnt5StackTest, TheFilterConnectsOnceAndChainsThePortHooks) {
    VirtualClock clock;
    sim::SimulatedController controller(clock);
    sim::VirtualKernelTimer timer(clock);
    sim::SimulatedObjects objects;
    kovnt5::Kovnt5Driver driver(controller, timer, objects);

    int classCalls = 0;
    kovnt5::ClassConnectData connect{[&](std::span<const KeyboardInputRecord> batch) {
        ++classCalls;
        return batch.size();
    }};
    // ConnectKeyboard puts the filter's callback in connect.classService and keeps the class
    // service it replaced.
    ASSERT_EQ(driver.ConnectKeyboard(connect), kStatusSuccess);
    const std::vector<KeyboardInputRecord> key{Record(0x1E)};
    EXPECT_EQ(connect.classService(key), 1u);  // the port now calls the filter...
    EXPECT_EQ(classCalls, 1);                  // ...which passes keys on in mode 0
    kovnt5::ClassConnectData second{[](auto batch) { return batch.size(); }};
    // Only one connection is taken; a second one is a sharing violation.
    EXPECT_EQ(driver.ConnectKeyboard(second), kStatusSharingViolation);
    EXPECT_EQ(driver.DisconnectKeyboard(), kStatusNotImplemented);

    bool upperInitialised = false;
    // HookKeyboard wraps both hooks: the driver's initialisation calls the upper one first, and
    // its interrupt hook hands each byte to the upper one.
    kovnt5::I8042KeyboardHook hook{[&](bool&) {
                                       upperInitialised = true;
                                       return kStatusSuccess;
                                   },
                                   [](std::uint8_t, std::uint8_t data) { return data != 0xEE; }};
    ASSERT_EQ(driver.HookKeyboard(hook), kStatusSuccess);
    bool translate = false;
    EXPECT_EQ(hook.initialization(translate), kStatusSuccess);
    EXPECT_TRUE(upperInitialised);
    // After a successful upper initialisation the driver asks for translation.
    EXPECT_TRUE(translate);
    EXPECT_TRUE(hook.interruptHook(0, 0x1E));
    EXPECT_FALSE(hook.interruptHook(0, 0xEE));

    // A failing upper initialisation is reported, and translation is not asked for.
    kovnt5::Kovnt5Driver other(controller, timer, objects);
    // An upper hook that fails its initialisation is given with no interrupt hook.
    kovnt5::I8042KeyboardHook failing{[](bool&) { return kStatusDeviceNotReady; }, nullptr};
    ASSERT_EQ(other.HookKeyboard(failing), kStatusSuccess);
    translate = false;
    EXPECT_EQ(failing.initialization(translate), kStatusDeviceNotReady);
    EXPECT_FALSE(translate);
    // With no upper interrupt hook, the driver's hook returns true.
    EXPECT_TRUE(failing.interruptHook(0, 0x1E));
}

}  // namespace
}  // namespace zt
