// The RS485 LED keyboard test with the program's RS485 link, frame transport and protocol over a
// simulated bus with LED keyboards of both models: the search that keeps only LED keyboards,
// every LED read and written, modes chosen with the mouse in the mode menu, the automatic
// pattern, typed characters on each page, and a keyboard that falls silent.

#include <gtest/gtest.h>

#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "catalogue/catalogue.h"
#include "comm/comm_manager.h"
#include "comm/dc_list.h"
#include "comm/deviceinfo.h"
#include "comm/frames/frame_layers.h"
#include "comm/frames/tl_zept_exchange.h"
#include "comm/link_fixture.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_RS485.h"
#include "comm/links/ll_rs232.h"
#include "comm/proj_registry.h"
#include "comm/testsManager.h"
#include "core/project/project_operations_fixture.h"
#include "diagnostics/ledGrid.h"
#include "diagnostics/rs485ledstests.h"
#include "diagnostics/testEdits.h"
#include "editors/capture/asciiCaptureItem.h"
#include "editors/capture/captureTexts.h"
#include "sim/frame_endpoints.h"
#include "sim/led_keyboard.h"
#include "sim/sim_link_backends.h"
#include "sim/vant2_device.h"

namespace zt {
namespace {

using namespace zt::testing;

// Presses the mouse over one LED's cell, drags to another's and lets go there.
void DragOverLeds(TLedGrid& grid, int from, int to) {
    QTest::mousePress(&grid, Qt::LeftButton, {}, TLedGrid::CellCentre(from));
    QMouseEvent move(QEvent::MouseMove, QPointF(TLedGrid::CellCentre(to)),
                     QPointF(grid.mapToGlobal(TLedGrid::CellCentre(to))), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&grid, &move);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, TLedGrid::CellCentre(to));
}

// Clicks the mode's button in the mode menu as soon as the menu is up (it runs its own loop).
void ChooseModeWhenTheMenuOpens(int mode) {
    auto* watch = new QTimer;
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, [watch, mode] {
        auto* menu = qobject_cast<TLedModeMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        watch->stop();
        watch->deleteLater();
        auto* button = menu->findChild<QToolButton*>(QStringLiteral("mode%1").arg(mode));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    watch->start();
}

// The program's communication stack and catalogue over a simulated RS485 bus on ttyUSB0.
class LedTestTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterCaptureTexts();
        RegisterErrorTexts();
        TRS232_LinkLayer::RegisterTexts();
        TRS485LedsTestDialog::RegisterTexts();
    }

    LedTestTest() : manager_(world_.ui, world_.pump, "search_jpg") {
        line_ = &serialPorts_.AddPort("ttyUSB0", &bus_);
        sim::SimulatedLinkBackends backends(keyboardPort_, hid_, serialPorts_);
        const LinkLayers links = AddLinkLayers(manager_.LinkLayers, world_.Services(), backends);
        rs485_ = &links.Rs485;
        RegisterFrameLayers(manager_, FrameLinksOf(links), world_.clock, world_.pump,
                            [] { return false; });
        world_.clock.AddListener([this](std::int64_t) { rs485_->CloseIfDue(); });
        catalogue_.RegisterRows(rows_,
                                TCatalogueSingletons{manager_, communicationLayers_, tests_});
        manager_.UseCatalogue(rows_);
        test_ = std::make_unique<TRS485LedsTestDialog>(
            LedTestServices{manager_, *rs485_, rows_, dialogs_, world_.ui});
    }

    void Attach(sim::FrameDevice& device) { bus_.Attach(device); }

    // The keyboard as the protocol identifies it at its bus address (a search lists only the
    // first keyboard on a bus).
    std::unique_ptr<TDeviceInfo> Found(const sim::Vant2Device& keyboard) {
        TAbstractProtocolLayer* protocol = manager_.ProtocolLayers.FindByName("[PR]ZEPT RS485");
        TRS485DevicePlacement placement;
        placement.DevicePath = line_->devicePath;
        placement.Address = keyboard.BusAddress();
        TDeviceInfoList devices;
        EXPECT_EQ(protocol->Open(placement), rc::kOk);
        EXPECT_EQ(protocol->Detect(devices, placement), rc::kOk);
        EXPECT_EQ(protocol->Close(), rc::kOk);
        if (devices.Count() != 1) {
            ADD_FAILURE() << "not found";
            return nullptr;
        }
        auto copy = std::make_unique<TDeviceInfo>();
        copy->Assign(devices.GetItem(0));
        copy->Placement = devices.GetItem(0).Placement->Clone();
        return copy;
    }

    // A window on the keyboard, its protocol open, as Execute makes it.
    std::unique_ptr<TfrmRS485LedsTest> OpenWindow(const TDeviceInfo& device) {
        EXPECT_EQ(device.ProtocolLayer->Open(*device.Placement), rc::kOk);
        auto form = std::make_unique<TfrmRS485LedsTest>(*device.ProtocolLayer, device.DeviceTypeId);
        form->ReadModes();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();  // the first tick
        return form;
    }

    // Runs the test as the menu does, looking at its window from inside its loop.
    int RunWithWindow(const TDeviceInfo* device,
                      const std::function<void(TfrmRS485LedsTest&)>& look) {
        QTimer watch;
        watch.setInterval(5);
        bool seen = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* form = qobject_cast<TfrmRS485LedsTest*>(QApplication::activeModalWidget());
            if (form == nullptr || seen) {
                return;
            }
            seen = true;
            QApplication::processEvents();  // the window's first tick
            look(*form);
            form->close();
        });
        watch.start();
        const int result = test_->Run(device);
        EXPECT_EQ(seen, result == rc::kOk);
        return result;
    }

    LinkWorld world_;
    sim::Rs485FrameBus bus_;
    sim::SimulatedKeyboardPort keyboardPort_{world_.clock, nullptr};
    sim::SimulatedHidDevices hid_{world_.clock};
    sim::SimulatedSerialPorts serialPorts_{world_.clock};
    sim::SimulatedSerialLine* line_ = nullptr;
    TCommManager manager_;
    TRS485_LinkLayer* rs485_ = nullptr;
    TCommunicationLayerList communicationLayers_;
    TTestDialogsManager tests_;
    TCatalogue catalogue_{world_.ui, world_.pump};
    TProjectRegistry rows_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<TRS485LedsTestDialog> test_;
};

TEST_F(LedTestTest, EveryLedOfBothModelsIsShownAndAModeChosenWithTheMouseReachesTheKeyboard) {
    sim::LedKeyboard large(0x650, 0x0105);
    sim::LedKeyboard small(0x651, 0x020C);
    struct Case {
        sim::LedKeyboard& keyboard;
        int highest;
    };
    const Case cases[] = {{large, 128}, {small, 64}};
    for (const Case& c : cases) {
        Attach(c.keyboard);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        sim::LedKeyboard& keyboard = c.keyboard;
        for (std::size_t led = 0; led < sim::LedKeyboard::kLeds; ++led) {
            keyboard.Modes()[led] = static_cast<std::uint8_t>(led % 16);
        }
        const std::unique_ptr<TDeviceInfo> device = Found(keyboard);
        ASSERT_NE(device, nullptr);
        const std::unique_ptr<TfrmRS485LedsTest> form = OpenWindow(*device);
        EXPECT_TRUE(std::equal(form->Modes().begin(), form->Modes().end(),
                               keyboard.Modes().begin()));
        EXPECT_EQ(form->Grid().Highest(), c.highest);

        // LEDs 8..10 and 16..18 (a rectangle of two columns), and the model's highest LED.
        ChooseModeWhenTheMenuOpens(13);
        DragOverLeds(form->Grid(), 8, 18);
        ChooseModeWhenTheMenuOpens(6);
        DragOverLeds(form->Grid(), c.highest, c.highest);
        for (std::size_t led = 0; led < sim::LedKeyboard::kLeds; ++led) {
            const bool rectangle = (led >= 8 && led <= 10) || (led >= 16 && led <= 18);
            const std::uint8_t expected = rectangle                           ? 13
                                          : led == static_cast<std::size_t>(c.highest) ? 6
                                                                              : led % 16;
            EXPECT_EQ(keyboard.Modes()[led], expected) << led;
        }
        // Cells past the keyboard's LEDs ask for nothing.
        if (c.highest < 128) {
            DragOverLeds(form->Grid(), c.highest + 1, c.highest + 1);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
        EXPECT_EQ(form->Status(), QStringLiteral("Online"));
        form->close();
        EXPECT_EQ(device->ProtocolLayer->Close(), rc::kOk);
    }
}

TEST_F(LedTestTest, CtrlTRunsThePatternOnTheKeyboardAndTwiceGivesTheGridBack) {
    sim::LedKeyboard keyboard;
    Attach(keyboard);
    const std::unique_ptr<TDeviceInfo> device = Found(keyboard);
    const std::unique_ptr<TfrmRS485LedsTest> form = OpenWindow(*device);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(form->Automatic());
    EXPECT_FALSE(form->Grid().isEnabled());
    for (int tick = 0; tick < 3; ++tick) {
        form->Tick();
    }
    // The colour chosen, then the first two grid columns in turn: the keyboard shows the second.
    for (std::size_t led = 0; led < sim::LedKeyboard::kLeds; ++led) {
        EXPECT_EQ(keyboard.Modes()[led], led >= 8 && led < 16 ? 3 : 0) << led;
    }
    EXPECT_EQ(form->Status(), QStringLiteral("Online"));

    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(form->Automatic());
    EXPECT_TRUE(form->Grid().isEnabled());
    const int writes = keyboard.ModeWrites();
    form->Tick();
    EXPECT_EQ(keyboard.ModeWrites(), writes);
}

TEST_F(LedTestTest, CharactersTypedOnTheKeyboardShowOnThePageShown) {
    sim::LedKeyboard keyboard;
    Attach(keyboard);
    const std::unique_ptr<TDeviceInfo> device = Found(keyboard);
    const std::unique_ptr<TfrmRS485LedsTest> form = OpenWindow(*device);
    const auto texts = [](const TTestAsciiEdit& edit) {
        std::vector<QString> shown;
        for (int i = 0; i < edit.GetElementCount() - 1; ++i) {
            shown.push_back(edit.GetItem(i)->Text());
        }
        return shown;
    };

    keyboard.Type("Ab\r");
    form->Tick();
    EXPECT_EQ(texts(form->Edit(TfrmRS485LedsTest::kDecPage)),
              (std::vector<QString>{"65", "98", "13"}));
    form->Pages().setCurrentIndex(TfrmRS485LedsTest::kHexPage);
    keyboard.Type("\x05");
    form->Tick();
    EXPECT_EQ(texts(form->Edit(TfrmRS485LedsTest::kHexPage)), (std::vector<QString>{"0x05"}));
    form->Pages().setCurrentIndex(TfrmRS485LedsTest::kNotepadPage);
    keyboard.Type("OK\r\x01next");
    form->Tick();
    form->Tick();
    EXPECT_EQ(form->Memo().toPlainText(), QStringLiteral("OK\nnext"));
}

TEST_F(LedTestTest, ASilentKeyboardShowsOfflineAfterOneTimeOutAndOnlineOnceItAnswers) {
    sim::LedKeyboard keyboard;
    Attach(keyboard);
    const std::unique_ptr<TDeviceInfo> device = Found(keyboard);
    const std::unique_ptr<TfrmRS485LedsTest> form = OpenWindow(*device);
    ASSERT_EQ(form->Status(), QStringLiteral("Online"));

    keyboard.wireFaults.silent = true;
    for (const bool automatic : {false, true}) {
        if (automatic) {
            form->ToggleAutomatic();
        }
        const std::int64_t started = world_.clock.NowMs();
        form->Tick();
        EXPECT_EQ(form->Status(), QStringLiteral("Offline"));
        // One exchange's time-out, not three attempts, and no poll after a failed step.
        EXPECT_LE(world_.clock.NowMs() - started, zept::kTotalMs) << automatic;
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(world_.ui.messages.empty());

    keyboard.wireFaults.silent = false;
    form->Tick();
    EXPECT_EQ(form->Status(), QStringLiteral("Online"));
}

TEST_F(LedTestTest, FromTheMenuTheBusIsSearchedAndTheLedKeyboardFoundIsTested) {
    sim::LedKeyboard keyboard(0x651, 0x0107);
    sim::Vant2Device plain(sim::FrameIdentity{});  // a keyboard without LEDs, at address 5
    Attach(keyboard);
    const int result = RunWithWindow(nullptr, [](TfrmRS485LedsTest& form) {
        EXPECT_EQ(form.Grid().Highest(), 64);
        EXPECT_EQ(form.Status(), QStringLiteral("Online"));
    });
    EXPECT_EQ(result, rc::kOk);
    EXPECT_EQ(world_.ui.commPort485Dialogs.size(), 1u);
    EXPECT_FALSE(manager_.Busy().IsBusy());
    EXPECT_FALSE(keyboard.InProgrammingMode());

    // A keyboard without LEDs found first is no LED keyboard: the user is told none was found.
    Attach(plain);
    test_->Execute(nullptr);
    ASSERT_EQ(world_.ui.messages.size(), 1u);
    EXPECT_EQ(world_.ui.messages[0].text, ErrorCodeToText(rc::kDeviceNotFound));
    EXPECT_EQ(dialogs_.deviceChoices, 0);
}

TEST_F(LedTestTest, AfterAnUploadTheKeyboardIsTestedWithoutASearch) {
    sim::LedKeyboard keyboard(0x651, 0x0107);
    Attach(keyboard);
    const std::unique_ptr<TDeviceInfo> device = Found(keyboard);
    const std::size_t scans = line_->written.size();
    const int result = RunWithWindow(device.get(), [](TfrmRS485LedsTest& form) {
        EXPECT_EQ(form.Grid().Highest(), 64);
    });
    EXPECT_EQ(result, rc::kOk);
    EXPECT_EQ(dialogs_.deviceChoices, 0);
    EXPECT_GT(line_->written.size(), scans);

    // Another device operation holds the bus: the test does not start.
    const BusyGuard operation(manager_.Busy());
    EXPECT_EQ(RunWithWindow(device.get(), [](TfrmRS485LedsTest&) {}), rc::kInterfaceInUse);
}

}  // namespace
}  // namespace zt
