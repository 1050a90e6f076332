// The power module test in the whole program, against a simulated power-module keyboard on a
// serial port, in virtual time: its window driven with real mouse events from inside its
// modal loop, opened from the test menu's entry (which searches) and after an upload.

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "base/errorbox.h"
#include "comm/testsManager.h"
#include "core/program_fixture.h"
#include "diagnostics/diagnosticsUnit.h"
#include "diagnostics/vario8TestForm.h"
#include "model/zeptModules.h"
#include "projects/zeptCustomProject.h"
#include "sim/zept_device.h"
#include "support/modal_driving.h"

namespace zt {
namespace {

using namespace zt::testing;

constexpr std::int32_t kPowerKeyboard = 0x221;
constexpr std::uint8_t kPower = sim::ZeptDevice::kPowerModuleCode;
// Long enough for several polls, which come half a second apart in real time.
constexpr int kWaitMs = 5000;

QListWidget& ListOf(TfrmVario8Test& form) {
    return *form.findChild<QListWidget*>(QStringLiteral("lbChanels"));
}

std::vector<std::string> LinesOf(TfrmVario8Test& form) {
    std::vector<std::string> lines;
    QListWidget& list = ListOf(form);
    for (int row = 0; row < list.count(); ++row) {
        lines.push_back(list.item(row)->text().toStdString());
    }
    return lines;
}

std::string StatusOf(TfrmVario8Test& form) {
    return form.findChild<QStatusBar*>()->currentMessage().toStdString();
}

// Whether the channel's line, as painted, shows the green of a channel that is on.
bool PaintedGreen(TfrmVario8Test& form, int row) {
    QListWidget& list = ListOf(form);
    const QImage picture = list.viewport()->grab(list.visualItemRect(list.item(row))).toImage();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == QColor(0, 128, 0)) {
                return true;
            }
        }
    }
    return false;
}

// As the window system reports a double click on the channel's line.
void DoubleClick(TfrmVario8Test& form, int row) {
    QListWidget& list = ListOf(form);
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

std::vector<std::string> Lines(std::size_t channels, const std::vector<std::size_t>& on) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < channels; ++i) {
        const bool isOn = std::find(on.begin(), on.end(), i) != on.end();
        lines.push_back("Channel " + std::to_string(i + 1) + (isOn ? " is on" : " is off"));
    }
    return lines;
}

// The program with its device tests, a VANT-II keyboard on ttyS0 and a power-module keyboard
// with two power modules and a key matrix on ttyS1.
class Vario8TestTest : public ProgramFixture {
  protected:
    static constexpr std::array<std::uint8_t, 3> kModules{kPower, 16, kPower};

    Vario8TestTest() : ProgramFixture(RegisterDeviceTests) {
        powerWire.timing.delayMs = 0;
        powerLine = &serial.AddPort("ttyS1", &powerWire);
        test = program->TestDialogs().Find("TVario8TestDialog");
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The port dialog is answered with the power-module keyboard's port.
    void ChooseItsPort() {
        ui.commPortAnswers.push_back(SerialPortChoice{1, 9600, 0, false});
    }

    QAction* MenuItem() const {
        for (QAction* item : window->DiagnosticMenu()->actions()) {
            if (item->text() == QStringLiteral("Vario8 testing")) {
                return item;
            }
        }
        return nullptr;
    }

    // Runs the test from its menu entry (it searches) and drives its window once it is shown.
    bool RunFromMenu(const std::function<void(TfrmVario8Test&)>& drive) {
        QAction* item = MenuItem();
        if (item == nullptr) {
            ADD_FAILURE() << "no menu entry";
            return false;
        }
        return WithModal<TfrmVario8Test>([item] { item->trigger(); }, drive);
    }

    static bool WaitFor(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, kWaitMs);
    }

    sim::ZeptDevice keyboard{sim::ZeptModel::Rs232Power, kModules};
    sim::SerialFrameEndpoint powerWire{keyboard};
    sim::SimulatedSerialLine* powerLine = nullptr;
    TAbstractTestDialog* test = nullptr;
};

TEST_F(Vario8TestTest, TheTestIsThePowerModuleKeyboardsAndInTheTestMenu) {
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->Caption, "Vario8 testing");
    EXPECT_EQ(Row(kPowerKeyboard, "[PR]ZEPT RS232").TestDialog, test);
    // Older firmware reports another type id; its row leads on to the model's.
    EXPECT_EQ(Row(0x231, "[PR]ZEPT RS232").TestDialog, test);
    EXPECT_NE(MenuItem(), nullptr);
}

TEST_F(Vario8TestTest, EachPowerModuleShowsEightChannelsAsTheKeyboardHasThem) {
    keyboard.Channels()[0] = true;
    keyboard.Channels()[2] = true;
    keyboard.Channels()[9] = true;
    ChooseItsPort();
    std::string title;
    const bool shown = RunFromMenu([&](TfrmVario8Test& form) {
        title = form.windowTitle().toStdString();
        ASSERT_TRUE(WaitFor([&] { return StatusOf(form) == "Online"; }));
        EXPECT_EQ(LinesOf(form), Lines(16, {0, 2, 9}));
        EXPECT_TRUE(PaintedGreen(form, 2));
        EXPECT_FALSE(PaintedGreen(form, 1));
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(title, "Vario8 testing");
    EXPECT_TRUE(ui.messages.empty());
    // The port is given back when the test ends.
    EXPECT_FALSE(program->CommManager().Busy().IsBusy());
}

TEST_F(Vario8TestTest, ADoubleClickSwitchesTheChannelOverAndThePollShowsIt) {
    keyboard.Channels()[3] = true;
    ChooseItsPort();
    ASSERT_TRUE(RunFromMenu([&](TfrmVario8Test& form) {
        ASSERT_TRUE(WaitFor([&] { return StatusOf(form) == "Online"; }));
        DoubleClick(form, 12);
        EXPECT_TRUE(WaitFor([&] { return LinesOf(form)[12] == "Channel 13 is on"; }));
        EXPECT_TRUE(keyboard.Channels()[12]);
        DoubleClick(form, 3);
        EXPECT_TRUE(WaitFor([&] { return LinesOf(form)[3] == "Channel 4 is off"; }));
        EXPECT_FALSE(keyboard.Channels()[3]);
        EXPECT_EQ(keyboard.Channels().count(), 1u);
    }));
}

TEST_F(Vario8TestTest, AKeyboardThatStopsAnsweringLeavesTheStatesItShowedAndComesBack) {
    keyboard.Channels()[5] = true;
    ChooseItsPort();
    struct Fault {
        const char* name;
        std::function<void(sim::WireFaults&)> spoil;
    };
    const std::vector<Fault> faults{
        {"silent", [](sim::WireFaults& f) { f.silent = true; }},
        // Two channel bytes are needed; status and one byte come.
        {"short answer", [](sim::WireFaults& f) { f.cutPayload = 2; }},
        {"bad checksum", [](sim::WireFaults& f) { f.badCrc = true; }},
    };
    ASSERT_TRUE(RunFromMenu([&](TfrmVario8Test& form) {
        ASSERT_TRUE(WaitFor([&] { return StatusOf(form) == "Online"; }));
        for (const Fault& fault : faults) {
            sim::WireFaults spoiled;
            fault.spoil(spoiled);
            keyboard.wireFaults = spoiled;
            keyboard.Channels()[5] = false;
            keyboard.ClearRequests();
            ASSERT_TRUE(WaitFor([&] { return StatusOf(form) == "Offline"; })) << fault.name;
            // One poll, asked once: a keyboard that does not answer holds the window for one
            // time-out, not for several.
            EXPECT_EQ(keyboard.Requests().size(), 1u) << fault.name;
            EXPECT_EQ(LinesOf(form), Lines(16, {5})) << fault.name;
            EXPECT_TRUE(form.isVisible()) << fault.name;

            keyboard.wireFaults = {};
            keyboard.Channels()[5] = true;
            EXPECT_TRUE(WaitFor([&] { return StatusOf(form) == "Online"; })) << fault.name;
        }
    }));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Vario8TestTest, APulledCableClosesTheTestWithTheLinksMessage) {
    ChooseItsPort();
    bool closedByItself = false;
    ASSERT_TRUE(RunFromMenu([&](TfrmVario8Test& form) {
        ASSERT_TRUE(WaitFor([&] { return StatusOf(form) == "Online"; }));
        powerLine->pulledAt = clock.NowMs();
        closedByItself = WaitFor([&] { return !form.isVisible(); });
    }));
    EXPECT_TRUE(closedByItself);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ErrorCodeToText(rc::kTransferFailed));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(program->CommManager().Busy().IsBusy());
}

TEST_F(Vario8TestTest, ASearchThatFindsNoPowerModuleKeyboardSaysSoAndShowsNoWindow) {
    struct Case {
        const char* name;
        int port;  // ttyS0: a VANT-II keyboard; ttyS1: the power-module keyboard, unplugged
    };
    for (const Case& c : {Case{"another keyboard", 0}, Case{"nothing answers", 1}}) {
        powerLine->device = nullptr;
        ui.messages.clear();
        ui.commPortAnswers.push_back(SerialPortChoice{c.port, 9600, 0, false});
        const bool shown = RunFromMenu([](TfrmVario8Test&) {});
        EXPECT_FALSE(shown) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.messages[0].title, "Warning!") << c.name;
        EXPECT_EQ(ui.messages[0].text,
                  "VARIO8 is not deteted! Please check communication parameters!")
            << c.name;
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error) << c.name;
    }
    // Cancelling the port dialog ends the test without a word.
    ui.messages.clear();
    ui.commPortAnswers.push_back(std::nullopt);
    EXPECT_FALSE(RunFromMenu([](TfrmVario8Test&) {}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Vario8TestTest, OlderFirmwaresTypeIdIsFoundAsThePowerModuleKeyboard) {
    sim::FrameIdentity identity;
    identity.deviceTypeId = 0x231;
    sim::ZeptDevice older{sim::ZeptModel::Rs232Power, identity, std::array<std::uint8_t, 1>{kPower}};
    sim::SerialFrameEndpoint olderWire{older};
    olderWire.timing.delayMs = 0;
    powerLine->device = &olderWire;
    ChooseItsPort();
    std::vector<std::string> lines;
    ASSERT_TRUE(RunFromMenu([&](TfrmVario8Test& form) {
        ASSERT_TRUE(WaitFor([&] { return StatusOf(form) == "Online"; }));
        lines = LinesOf(form);
    }));
    EXPECT_EQ(lines, Lines(8, {}));
}

TEST_F(Vario8TestTest, AfterAnUploadTheTestOpensOnTheKeyboardJustWritten) {
    TAbstractProject& project = NewProject(Row(kPowerKeyboard, "[PR]ZEPT RS232"));
    auto& modular = dynamic_cast<TZEPT_Custom_Project&>(project);
    for (const std::int32_t type : {kModuleTypePower, 16, kModuleTypePower}) {
        modular.InsertModule(*ZEPTModules().FindByType(type));
    }
    keyboard.Channels()[8] = true;
    ChooseItsPort();
    std::vector<std::string> lines;
    const bool shown = WithModal<TfrmVario8Test>([this] { Upload(); }, [&](TfrmVario8Test& form) {
        ASSERT_TRUE(WaitFor([&] { return StatusOf(form) == "Online"; }));
        DoubleClick(form, 0);
        ASSERT_TRUE(WaitFor([&] { return LinesOf(form)[0] == "Channel 1 is on"; }));
        lines = LinesOf(form);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(lines, Lines(16, {0, 8}));
    // The upload's search asked for the port; the test used the device it found.
    EXPECT_EQ(ui.commPortDialogs.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace zt
