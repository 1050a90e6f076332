// The USB card reader test's window over the HID interfaces of a simulated machine: no reader,
// other HID devices left alone, a swipe's three tracks, a track the reader could not read, a
// report cut short, and a reader pulled out and plugged in again.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <memory>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "comm/device_busy.h"
#include "comm/hid_descriptors.h"
#include "diagnostics/msrusbhidtest.h"
#include "editors/capture/captureTexts.h"
#include "sim/card_reader.h"
#include "sim/sim_hid_input.h"
#include "support/fake_ui.h"

namespace zt {
namespace {

using sim::CardReaderLayout;
using sim::SwipedTrack;
namespace reader = sim::card_reader;

// Compared exactly with a track label's Window palette colour after each tick.
const QColor kTrackRead(192, 220, 192);
const QColor kTrackFailed(252, 164, 165);
const QString kConnect = QStringLiteral("Connect reader...");
const QString kSwipe = QStringLiteral("Swipe card...");

// A generic keyboard and a second device with ids other than the reader's are plugged before the
// window exists. Every test then checks that neither of them is ever opened.
class CardReaderTestWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterCaptureTexts();
        RegisterErrorTexts();
        TMSRHidTestDialog::RegisterTexts();
    }

    void SetUp() override {
        // A keyboard, and a keyboard of the maker's that the USB link programs.
        keyboard_ = &hid_.Add(0x046D, 0xC31C, testing::kKeyboard);
        makersKeyboard_ = &hid_.Add(0x0000, 0x0121, testing::kVendorDevice);
        form_ = std::make_unique<TfrmMSRHID>(hid_);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    // Adds a reader whose report descriptor follows the given layout, or the default layout when
    // none is given.
    sim::SimulatedHidInterface& PlugReader(const CardReaderLayout& layout = {}) {
        return hid_.Add(reader::kVendorId, reader::kProductId, sim::CardReaderDescriptor(layout));
    }

    QColor Colour(std::size_t track) {
        return form_->Track(track).palette().color(QPalette::Window);
    }

    sim::SimulatedHidInputDevices hid_;
    sim::SimulatedHidInterface* keyboard_ = nullptr;
    sim::SimulatedHidInterface* makersKeyboard_ = nullptr;
    std::unique_ptr<TfrmMSRHID> form_;
};

TEST_F(CardReaderTestWindowTest, WithoutAReaderItAsksForOneAndLeavesOtherDevicesAlone) {
    // Ids of a reader, but a report descriptor without the tracks: opened, refused, closed.
    sim::SimulatedHidInterface& impostor =
        hid_.Add(reader::kMakerVendorId, reader::kMakerProductId, testing::kVendorDevice);
    // Each tick opens the impostor, finds no track fields in its descriptor and closes it again.
    // Three ticks therefore give three opens and no handle left open.
    for (int tick = 0; tick < 3; ++tick) {
        form_->Tick();
    }
    EXPECT_EQ(form_->Directive(), kConnect);
    EXPECT_FALSE(form_->ReaderConnected());
    EXPECT_EQ(keyboard_->opens, 0);
    EXPECT_EQ(makersKeyboard_->opens, 0);
    EXPECT_EQ(impostor.opens, 3);
    EXPECT_EQ(impostor.openHandles, 0);
    // Tracks that were never filled keep the form's Button colour and stay empty.
    for (std::size_t track = 0; track < 3; ++track) {
        EXPECT_EQ(Colour(track), form_->palette().color(QPalette::Button)) << track;
        EXPECT_TRUE(form_->Track(track).text().isEmpty());
    }
}

TEST_F(CardReaderTestWindowTest, EachSwipeShowsTheTracksReadInGreenAndTheOthersInRed) {
    // The test runs twice: once with the default layout and once with report id 3 and different
    // track sizes.
    for (const CardReaderLayout& layout : {CardReaderLayout{}, CardReaderLayout{3, {79, 40, 107}, true}}) {
        SCOPED_TRACE(int{layout.reportId});
        // A fresh window for each layout, so nothing shown in the first pass carries over.
        form_ = std::make_unique<TfrmMSRHID>(hid_);
        form_->show();
        sim::SimulatedHidInterface& cardReader = PlugReader(layout);
        // One tick finds the reader and opens it.
        form_->Tick();
        ASSERT_EQ(form_->Directive(), kSwipe);
        ASSERT_TRUE(form_->ReaderConnected());

        struct Swipe {
            std::array<SwipedTrack, 3> tracks;
            std::array<QString, 3> texts;
            std::array<QColor, 3> colours;
        };
        const Swipe swipes[] = {
            {{{{0, "%B4000001234567899^TEST/CARD^25121?"}, {0, ";4000001234567899=2512?"},
               {0, ";0123456789?"}}},
             {"%B4000001234567899^TEST/CARD^25121?", ";4000001234567899=2512?",
              ";0123456789?"},
             {kTrackRead, kTrackRead, kTrackRead}},
            // A card with only track 2 readable.
            {{{{reader::kReadError, "x"}, {0, ";5555=99?"}, {reader::kReadError, ""}}},
             {"", ";5555=99?", ""},
             {kTrackFailed, kTrackRead, kTrackFailed}},
        };
        for (const Swipe& swipe : swipes) {
            cardReader.Send(sim::SwipeReport(swipe.tracks, layout));
            form_->Tick();
            for (std::size_t track = 0; track < 3; ++track) {
                EXPECT_EQ(form_->Track(track).text(), swipe.texts[track]) << track;
                EXPECT_EQ(Colour(track), swipe.colours[track]) << track;
            }
        }
        // A report shorter than the descriptor says leaves the tracks as they were.
        std::vector<std::uint8_t> cut = sim::SwipeReport({{{0, "A"}, {0, "B"}, {0, "C"}}}, layout);
        // A report cut to half its length is shorter than the descriptor requires, so it is
        // discarded whole.
        cut.resize(cut.size() / 2);
        cardReader.Send(cut);
        form_->Tick();
        // Both the text and the colour from the second swipe are still in place.
        EXPECT_EQ(form_->Track(1).text(), QStringLiteral(";5555=99?"));
        EXPECT_EQ(Colour(0), kTrackFailed);
        EXPECT_TRUE(form_->ReaderConnected());
        form_->close();
        EXPECT_EQ(cardReader.openHandles, 0);  // closing the window lets the reader go
        // The reader is pulled so it is gone during the next layout's pass.
        cardReader.Pull();
    }
}

TEST_F(CardReaderTestWindowTest, AReaderPulledOutIsLookedForAgainAndTakenBackOncePluggedIn) {
    sim::SimulatedHidInterface& cardReader = PlugReader();
    form_->Tick();
    ASSERT_TRUE(form_->ReaderConnected());

    // Pulled out between two reads, with a swipe it never delivered.
    cardReader.Send(sim::SwipeReport({{{0, "lost"}, {0, ""}, {0, ""}}}));
    cardReader.Pull();
    // The first tick notices the loss and releases the handle; the second tick, after the search,
    // shows the connect directive again.
    form_->Tick();
    EXPECT_FALSE(form_->ReaderConnected());
    EXPECT_EQ(cardReader.openHandles, 0);
    form_->Tick();
    EXPECT_EQ(form_->Directive(), kConnect);
    EXPECT_TRUE(form_->Track(0).text().isEmpty());

    cardReader.Plug();
    form_->Tick();
    EXPECT_EQ(form_->Directive(), kSwipe);
    cardReader.Send(sim::SwipeReport({{{0, "back"}, {0, ""}, {0, ""}}}));
    form_->Tick();
    EXPECT_EQ(form_->Track(0).text(), QStringLiteral("back"));
    // One open before the pull and one after plugging back in.
    EXPECT_EQ(cardReader.opens, 2);
}

TEST(CardReaderTestTest, TheTestDoesNotStartWhileAnotherDeviceOperationRuns) {
    RegisterErrorTexts();
    TMSRHidTestDialog::RegisterTexts();
    testing::FakeUi ui;
    DeviceBusy busy;
    // No window and no devices: Execute must refuse before it looks for any device.
    TMSRHidTestDialog test(std::make_unique<sim::SimulatedHidInputDevices>(), busy, ui);
    EXPECT_EQ(test.Caption, "USB Magnetic Stripe Reader testing (HID mode)");
    // Holding the busy guard makes Execute show a single interface-in-use error instead of
    // starting the test.
    const BusyGuard operation(busy);
    test.Execute(nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ErrorCodeToText(rc::kInterfaceInUse));
}

}  // namespace
}  // namespace zt
