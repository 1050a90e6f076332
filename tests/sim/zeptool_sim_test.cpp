/*
 * Tests the command-line simulator of keyboards and displays. It covers option parsing into
 * SimToolOptions, building each device kind from those options, the serial line model that decides
 * which settings a device hears and how long a character takes, and serving a device on a
 * pseudo-terminal. Devices are driven through their byte endpoints: the host's bytes go in with
 * HostWrote at a given time, and DeviceSent fills a buffer with what the device has to answer by a
 * later time. Ask reads answers from the endpoint directly, and ReadBytes reads them through a
 * real port. The terminal device tests follow, covering its timed output and its line decoding.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "sim/display_device.h"
#include "sim/frame_endpoints.h"
#include "sim/terminal_device.h"
#include "sim/vant2_device.h"
#include "sim/zept_device.h"
#include "sim/zeptool_sim_devices.h"
#include "sim/zeptool_sim_line.h"
#include "sim/zeptool_sim_options.h"
#include "sim/zeptool_sim_pty.h"
#include "sim/zeptool_sim_server.h"

namespace zt::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Arguments = std::vector<std::string>;

// Hands a request to a device's wire and takes everything it answers within a second.
Bytes Ask(ByteEndpoint& endpoint, const Bytes& request) {
    // One clock shared by every call in the process. It moves on by 1000 after each request, so a
    // device answers at a later time than the one its request arrived at.
    static std::int64_t now = 0;
    endpoint.HostWrote(request, now);
    now += 1000;
    // Room for 256 bytes, cut down to the count DeviceSent reports it wrote.
    Bytes answer(256);
    answer.resize(endpoint.DeviceSent(answer, now));
    return answer;
}

TEST(SimToolOptionsTest, ReadsTheDeviceTheLineAndTheFaults) {
    SimToolOptions options;
    std::string error;
    // Long options take their value either after '=' or as the next argument, and --refuse may
    // repeat, each use adding to a set.
    ASSERT_TRUE(ParseSimToolOptions(Arguments{"--memory",
                                              "32K",
                                              "--device-code=0x0207",
                                              "--baud",
                                              "9600",
                                              "--parity",
                                              "odd",
                                              "--throttle",
                                              "--answer-delay",
                                              "3",
                                              "--late",
                                              "20",
                                              "--stop-after",
                                              "5",
                                              "--bad-crc",
                                              "--preamble",
                                              "0x55,0,255",
                                              "--faulty-answers",
                                              "2",
                                              "--fault-command",
                                              "0x20",
                                              "--refuse",
                                              "4",
                                              "--refuse",
                                              "5",
                                              "--corrupt-block",
                                              "0x40"},
                                    options, error))
        << error;
    // No --device was given, so the default kind is used.
    EXPECT_EQ(options.device, "vant2");
    // 32K is read as 32 × 1024 = 0x8000 bytes.
    EXPECT_EQ(options.memoryBytes, 0x8000u);
    EXPECT_EQ(options.deviceCode, 0x0207);
    EXPECT_EQ(options.baudRate, 9600);
    EXPECT_EQ(options.parity, SerialParity::Odd);
    EXPECT_TRUE(options.throttle);
    EXPECT_EQ(options.answerDelayMs, 3);
    EXPECT_EQ(options.wireFaults.lateMs, 20);
    EXPECT_EQ(options.wireFaults.stopAfter, 5u);
    EXPECT_TRUE(options.wireFaults.badCrc);
    // The preamble is a comma list whose items may be hex or decimal.
    EXPECT_EQ(options.wireFaults.preamble, (Bytes{0x55, 0x00, 0xFF}));
    EXPECT_EQ(options.wireFaults.remaining, 2);
    EXPECT_EQ(options.wireFaults.onlyCommand, 0x20);
    EXPECT_EQ(options.deviceFaults.refuse, (std::set<std::uint8_t>{4, 5}));
    EXPECT_EQ(options.deviceFaults.corruptBlock, 0x40u);

    // The device of the kind named is built as the options describe it: its identify record
    // carries the device code (offset 4) and the memory in 256-byte units (offset 13), and it
    // refuses what it was told to refuse.
    const SimulatedDeviceKind* kind = FindSimulatedDeviceKind(options.device);
    ASSERT_NE(kind, nullptr);
    const std::unique_ptr<ServedDevice> device = kind->create(options, nullptr);
    const Bytes identify = Ask(device->Endpoint(), {0xE2, 0x03, 0x01, 0x8A});
    ASSERT_EQ(identify.size(), 19u);
    // Multi-byte fields go low byte first. Device code 0x0207 gives 0x07 then 0x02, and 0x8000
    // bytes / 256 = 0x80 units gives 0x80 then 0x00; the 3 skips the bytes before the record.
    EXPECT_EQ(identify[3 + 4], 0x07);
    EXPECT_EQ(identify[3 + 5], 0x02);
    EXPECT_EQ(identify[3 + 13], 0x80);
    EXPECT_EQ(identify[3 + 14], 0x00);
    // This request differs from the identify request in its third and last bytes, and its third
    // byte, 0x04, is in the refuse set. The answer is four bytes with 0x01 at index 2, the status
    // position.
    const Bytes refused = Ask(device->Endpoint(), {0xE2, 0x03, 0x04, 0xB5});
    ASSERT_EQ(refused.size(), 4u);
    EXPECT_EQ(refused[2], 0x01);
    EXPECT_EQ(FindSimulatedDeviceKind("no such device"), nullptr);
}

TEST(SimToolDevicesTest, ServesAFirstGenerationKeyboardOnItsOwnFrames) {
    SimToolOptions options;
    std::string error;
    // 12345 decimal is 0x3039, so the identify answer carries 0x39 then 0x30, and the type id
    // 0x005 follows as 0x05.
    ASSERT_TRUE(ParseSimToolOptions(Arguments{"--device", "vant-rs232", "--device-code", "12345",
                                              "--type-id", "0x005", "--refuse", "8"},
                                    options, error))
        << error;
    std::vector<std::string> reports;
    const std::unique_ptr<ServedDevice> device =
        FindSimulatedDeviceKind("vant-rs232")->create(options, [&reports](const std::string& line) {
            reports.push_back(line);
        });
    // Identify: device code, type low byte, type-and-size byte, a byte of no meaning.
    EXPECT_EQ(Ask(device->Endpoint(), {0xA4, 0x06}), (Bytes{0xA4, 0x39, 0x30, 0x05, 0x00, 0x00}));
    // A refused read gets the refusal status alone.
    EXPECT_EQ(Ask(device->Endpoint(), {0xA4, 0x08, 0x00, 0x00, 0x25}), (Bytes{0xA4, 0xFE}));
    EXPECT_EQ(reports, (std::vector<std::string>{"command 0x06 with 0 data bytes",
                                                 "command 0x08 with 2 data bytes"}));
}

TEST(SimToolDevicesTest, ServesACustomerDisplayWithItsPictureAddressAndFaults) {
    SimToolOptions options;
    std::string error;
    ASSERT_TRUE(ParseSimToolOptions(
        Arguments{"--device", "display", "--picture-address", "0x1234", "--greeting-overrun", "2",
                  "--damage-settings", "--refuse", "4"},
        options, error))
        << error;
    EXPECT_EQ(options.pictureAddress, 0x1234u);
    EXPECT_EQ(options.displayFaults.greetingOverrun, 2u);
    EXPECT_TRUE(options.displayFaults.damagedSettings);
    const std::unique_ptr<ServedDevice> device =
        FindSimulatedDeviceKind("display")->create(options, nullptr);
    // The display's frames open with 0x05; the rest is the keyboards' framing.
    const Bytes identify = Ask(device->Endpoint(), {0x05, 0x03, 0x01, 0x8A});
    ASSERT_EQ(identify.size(), 19u);
    EXPECT_EQ(identify[0], 0x05);
    // A refusal has the same shape as on the keyboards: four bytes with 0x01 at index 2.
    const Bytes refused = Ask(device->Endpoint(), {0x05, 0x03, 0x04, 0xB5});
    ASSERT_EQ(refused.size(), 4u);
    EXPECT_EQ(refused[2], 0x01);
    // The picture must fit the data flash.
    EXPECT_FALSE(ParseSimToolOptions(Arguments{"--picture-address", "0xFFFF"}, options, error));
}

TEST(SimToolOptionsTest, AModularKeyboardGetsItsModulesAndTheirFaults) {
    // Both modular models accept the same module options.
    for (const char* name : {"zept", "zept-pwr"}) {
        SCOPED_TRACE(name);
        SimToolOptions options;
        std::string error;
        ASSERT_TRUE(
            ParseSimToolOptions(Arguments{"--device", name, "--modules", "11,0,20", "--module-cut",
                                          "3", "--module-garbage=1", "--memory", "256K"},
                                options, error))
            << error;
        ASSERT_NE(FindSimulatedDeviceKind(options.device), nullptr);
        const std::unique_ptr<ZeptDevice> keyboard = CreateZeptDevice(
            options, std::string(name) == "zept" ? ZeptModel::Rs232 : ZeptModel::Rs232Power);
        // 256K is 0x40000 bytes.
        EXPECT_EQ(keyboard->Memory().size(), 0x40000u);
        EXPECT_EQ(keyboard->Identity().deviceTypeId, std::string(name) == "zept" ? 0x201 : 0x221);
        // The reader at position 3 is beyond the pulled cable.
        EXPECT_EQ(keyboard->ReportedCodes(),
                  (std::array<std::uint8_t, 8>{11, 0, 0, 0, 0, 0, 0, 0}));
        // Clearing the cut lets the module at the third position be reported again.
        keyboard->moduleFaults.cableCutBefore.reset();
        EXPECT_EQ(keyboard->ReportedCodes(),
                  (std::array<std::uint8_t, 8>{11, 0, 20, 0, 0, 0, 0, 0}));
        EXPECT_EQ(keyboard->moduleFaults.garbageAt, 1u);
    }
    // Nine modules, a cut at position 0 and garbage at position 9 are all refused.
    for (const Arguments& arguments :
         {Arguments{"--modules", "1,2,3,4,5,6,7,8,9"}, Arguments{"--module-cut", "0"},
          Arguments{"--module-garbage", "9"}}) {
        SimToolOptions options;
        std::string error;
        EXPECT_FALSE(ParseSimToolOptions(arguments, options, error)) << arguments.front();
    }
}

TEST(SimToolOptionsTest, RefusesUnknownOptionsAndValuesThatDoNotFit) {
    // Each case must fail and leave a message in error; flags such as --throttle take no value,
    // and a value that will not parse or does not fit its field is refused.
    const std::vector<Arguments> cases{
        {"--no-such-option"},
        {"--baud"},
        {"--baud", "fast"},
        {"--memory", "1000"},  // not a multiple of 256
        {"--memory", "0"},
        {"--memory", "0x1000000"},
        {"--device-code", "0x10000"},
        {"--parity", "even-ish"},
        {"--preamble", "0x100"},
        {"--preamble", "1,,2"},
        {"--throttle=yes"},
        {"--late", "-5"},
    };
    for (const Arguments& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        SimToolOptions options;
        std::string error;
        EXPECT_FALSE(ParseSimToolOptions(arguments, options, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(SimToolLineTest, TheDeviceHearsOnlyTheSettingsItSpeaks) {
    // cfmakeraw sets eight data bits with no parity, and a start bit and a stop bit are added, so
    // with odd parity a character is 1 + 8 + 1 + 1 = 11 bits.
    termios terminal{};
    cfmakeraw(&terminal);
    cfsetspeed(&terminal, B9600);
    terminal.c_cflag |= PARENB | PARODD;
    LineSettings line = ReadLineSettings(terminal);
    EXPECT_EQ(line.baudRate, 9600);
    EXPECT_EQ(line.parity, SerialParity::Odd);
    EXPECT_EQ(line.bitsPerCharacter, 11);
    // CMSPAR on top of PARENB | PARODD reads as mark parity.
    terminal.c_cflag |= CMSPAR;
    EXPECT_EQ(ReadLineSettings(terminal).parity, SerialParity::Mark);
    terminal.c_cflag &= ~static_cast<tcflag_t>(PARENB | CMSPAR | PARODD);
    cfsetspeed(&terminal, B115200);
    line = ReadLineSettings(terminal);
    EXPECT_EQ(line.parity, SerialParity::None);
    // Without parity a character is 10 bits, so it takes 10 / 115200 s ≈ 86805.6 ns, which comes
    // out truncated to 86805.
    EXPECT_EQ(line.bitsPerCharacter, 10);
    // Ten bits at 115200 baud.
    EXPECT_EQ(CharacterTime(line), std::chrono::nanoseconds(86805));

    // An empty expectation accepts any line, while a given baud rate or parity must match. 9600
    // with parity left unset fails on the baud, and the even-parity case fails because the line
    // has no parity.
    EXPECT_TRUE(DeviceHears({}, line));
    EXPECT_TRUE(DeviceHears({115200, SerialParity::None}, line));
    EXPECT_FALSE(DeviceHears({9600, std::nullopt}, line));
    EXPECT_FALSE(DeviceHears({0, SerialParity::Even}, line));

    // Characters queue behind each other on the wire.
    WireSchedule wire;
    const WireSchedule::TimePoint start{};
    const std::chrono::nanoseconds character(1000);
    // Pass returns when a character finishes. The second one sent at the same start waits for the
    // first, while one sent after the wire has gone idle starts at once and ends at 10 + 1 = 11
    // character times.
    EXPECT_EQ(wire.Pass(start, character), start + character);
    EXPECT_EQ(wire.Pass(start, character), start + 2 * character);
    EXPECT_EQ(wire.Pass(start + 10 * character, character), start + 11 * character);
}

// Reads from fd until `count` bytes came or two seconds passed without any.
Bytes ReadBytes(int fd, std::size_t count) {
    Bytes bytes;
    // Returns early on a two-second silence, a read error or end of file, so the result may be
    // shorter than count; a single read of up to 64 bytes may also carry it past count.
    while (bytes.size() < count) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 2000) <= 0) {
            break;
        }
        std::array<std::uint8_t, 64> chunk{};
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got <= 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    return bytes;
}

// Runs a server on its own thread until destroyed.
class ServingThread {
  public:
    // The eventfd is the stop signal handed to Run, and EFD_CLOEXEC keeps it out of child
    // processes.
    explicit ServingThread(PtyDeviceServer& server) : stop_(::eventfd(0, EFD_CLOEXEC)) {
        thread_ = std::thread([this, &server] { result_ = server.Run(stop_); });
    }
    ~ServingThread() { Stop(); }
    ServingThread(const ServingThread&) = delete;
    ServingThread& operator=(const ServingThread&) = delete;

    // What Run answered.
    int Stop() {
        // Writing 1 to the eventfd asks Run to return, and the thread is joined only after that
        // write succeeds. After a join, a later call finds the thread no longer joinable and just
        // returns the stored result.
        if (thread_.joinable()) {
            const std::uint64_t one = 1;
            if (::write(stop_, &one, sizeof one) == static_cast<ssize_t>(sizeof one)) {
                thread_.join();
            }
            ::close(stop_);
        }
        return result_;
    }

  private:
    int stop_;
    // Stays -1 until Run returns.
    int result_ = -1;
    std::thread thread_;
};

TEST(SimToolServerTest, ServesTheDeviceOnAPseudoTerminalUntilStopped) {
    std::string error;
    const std::unique_ptr<PseudoTerminal> terminal = PseudoTerminal::Create(error);
    ASSERT_NE(terminal, nullptr) << error;
    Vant2Device keyboard;
    SerialFrameEndpoint endpoint(keyboard);
    // No answer delay, so the reply arrives well within the wait in ReadBytes.
    endpoint.timing.delayMs = 0;
    PtyDeviceServer server(*terminal, endpoint, LineExpectation{}, true);
    ServingThread serving(server);

    // The test plays the host by opening the terminal's path like a serial port.
    const int port = ::open(terminal->Path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(port, 0);
    termios settings{};
    ASSERT_EQ(::tcgetattr(port, &settings), 0);
    cfmakeraw(&settings);
    cfsetspeed(&settings, B115200);
    ASSERT_EQ(::tcsetattr(port, TCSANOW, &settings), 0);
    // The server sees the line settings the host set on its side.
    EXPECT_EQ(terminal->Settings().baudRate, 115200);

    const Bytes identify{0xE2, 0x03, 0x01, 0x8A};
    ASSERT_EQ(::write(port, identify.data(), identify.size()), 4);
    // Prefix, length, status, the 15-byte identify record, CRC.
    const Bytes answer = ReadBytes(port, 19);
    ::close(port);
    ASSERT_EQ(answer.size(), 19u);
    EXPECT_EQ(answer[0], 0xE2);
    EXPECT_EQ(answer[1], 0x12);
    EXPECT_EQ(answer[2], 0x00);
    // Between the three leading bytes and the trailing CRC lies the same record that
    // IdentifyRecord builds from the keyboard's identity.
    EXPECT_EQ(Bytes(answer.begin() + 3, answer.end() - 1), IdentifyRecord(keyboard.Identity()));

    // Stop returns what Run returned, 0 here, and the keyboard logged exactly the one request
    // written.
    EXPECT_EQ(serving.Stop(), 0);
    EXPECT_EQ(keyboard.Requests().size(), 1u);
}

}  // namespace
}  // namespace zt::sim

namespace zt::sim {
namespace {

TEST(TerminalDeviceTest, SendsItsNumberedLineAtEveryIntervalAndNothingElse) {
    // %n expands to a four-digit line counter starting at 1, with the same number at each place in
    // one line; a line is due every 100 time units, starting at 0.
    TerminalDevice device("L%n=%n\r\n", 100);
    const auto sentBy = [&device](std::int64_t now) {
        // Drains the device by calling DeviceSent until it has nothing more for that time.
        std::string text;
        std::array<std::uint8_t, 256> chunk{};
        for (std::size_t got = device.DeviceSent(chunk, now); got != 0;
             got = device.DeviceSent(chunk, now)) {
            text.append(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        }
        return text;
    };
    EXPECT_EQ(device.NextOutputAt(), 0);
    EXPECT_EQ(sentBy(0), "L0001=0001\r\n");
    EXPECT_EQ(device.NextOutputAt(), 100);
    device.HostWrote(std::vector<std::uint8_t>{1, 2, 3}, 50);  // ignored
    EXPECT_EQ(sentBy(99), "");
    // At 250 the lines due at 100 and 200 come out together, numbered on from the first.
    EXPECT_EQ(sentBy(250), "L0002=0002\r\nL0003=0003\r\n");
}

TEST(TerminalDeviceTest, TheCommandLinesLineIsDecodedIntoTheDevicesCodePage) {
    struct Case {
        const char* text;
        bool valid;
        std::string line;
    };
    const Case cases[] = {
        {R"(A\r\n)", true, "A\r\n"},
        {R"(\x00\x41\xff\t\\)", true, std::string("\x00\x41\xFF\t\\", 5)},
        {"Ковра", true, "\xCA\xEE\xE2\xF0\xE0"},
        {R"(bad \q)", false, ""},
        {R"(cut \x4)", false, ""},
        {R"(end \)", false, ""},
    };
    for (const Case& c : cases) {
        std::string line;
        EXPECT_EQ(TerminalDevice::DecodeLine(c.text, line), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(line, c.line) << c.text;
        }
    }
    SimToolOptions options;
    std::string error;
    // The --line option goes through the same decoding, and its interval comes from --every.
    EXPECT_TRUE(ParseSimToolOptions({"--device", "terminal", "--line", "ok%n\\r", "--every", "20"},
                                    options, error));
    EXPECT_EQ(options.terminalEveryMs, 20);
    // A bare \x in --line makes parsing fail.
    EXPECT_FALSE(ParseSimToolOptions({"--line", "\\x"}, options, error));
    EXPECT_NE(FindSimulatedDeviceKind("terminal"), nullptr);
}

}  // namespace
}  // namespace zt::sim
