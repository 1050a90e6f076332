/*
 * Runs the RS485 LED keyboard test. The command finds or takes a keyboard, holds the bus, opens
 * its protocol layer and shows a modal window. The window keeps its own copy of the modes, shows
 * it on the grid, and writes it back when the user picks a mode or the automatic pattern steps. A
 * single-shot timer, re-armed at the end of each tick, drives the pattern and the key poll. The
 * exchanging_ flag keeps keyboard exchanges from overlapping: a tick that arrives during one is
 * put off, and a mode chosen during one is left for Tick to write.
 */
#include "diagnostics/rs485ledstests.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "comm/comm_manager.h"
#include "comm/dc_list.h"
#include "comm/deviceinfo.h"
#include "comm/placement.h"
#include "comm/proj_registry.h"
#include "core/project/project_dialogs.h"
#include "diagnostics/ledGrid.h"
#include "diagnostics/testEdits.h"
#include "editors/capture/captureTexts.h"

namespace zt {
namespace {

struct LedTestTexts {
    int caption = -1;
    int online = -1;
    int offline = -1;
};

LedTestTexts& Texts() {
    static LedTestTexts texts;
    return texts;
}

QString TextOf(int id) {
    return QString::fromStdString(Text(id));
}

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kFirstPrintable = 0x20;
constexpr int kWidth = 440;
constexpr int kHeight = 380;

// The model must also sit under the second-generation family, so a matching model id under another
// family is not taken as a LED keyboard.
bool IsLedKeyboardRow(const TProjectInfo& row) {
    return row.Family == family::kSecondGeneration &&
           (row.Model == kLedKeyboard129 || row.Model == kLedKeyboard65);
}

}  // namespace

void TRS485LedsTestDialog::RegisterTexts() {
    Texts().caption = RegisterText("RS485 LED keyboard Testing",
                                   "Тестирование RS485 клавиатуры со светодиодами");
    Texts().online = RegisterText("Online", "На связи");
    Texts().offline = RegisterText("Offline", "Нет связи");
}

TRS485LedsTestDialog::TRS485LedsTestDialog(const LedTestServices& services)
    : TAbstractTestDialog(Text(Texts().caption)), services_(services) {}

void TRS485LedsTestDialog::Execute(const TDeviceInfo* device) {
    ShowErrorMessage(services_.ui, Run(device));
}

void TRS485LedsTestDialog::KeepLedKeyboards(const TDeviceInfoList& found,
                                            TDeviceInfoList& keyboards) const {
    for (std::size_t i = 0; i < found.Count(); ++i) {
        const TDeviceInfo& device = found.GetItem(i);
        const TProjectInfo* row =
            services_.catalogue.FindByProtocol(device.ProtocolLayer, device.DeviceTypeId);
        // Devices without a placement are skipped because the copy below must clone one.
        if (row == nullptr || !IsLedKeyboardRow(*row) || device.Placement == nullptr) {
            continue;
        }
        auto copy = std::make_unique<TDeviceInfo>();
        copy->Assign(device);
        // The placement is cloned so the new list owns its own, independent of found, which is
        // destroyed when Run's search block ends.
        copy->Placement = device.Placement->Clone();
        keyboards.Add(std::move(copy));
    }
}

int TRS485LedsTestDialog::Run(const TDeviceInfo* device) {
    TDeviceInfoList keyboards;
    const TDeviceInfo* keyboard = device;
    // A device given without an RS485 placement is treated like no device: the bus is searched and
    // the user picks among the LED keyboards found.
    if (device == nullptr ||
        dynamic_cast<const TRS485DevicePlacement*>(device->Placement.get()) == nullptr) {
        TDeviceInfoList found;
        const int searched = services_.comm.SearchDevices(services_.rs485, found);
        if (searched != rc::kOk) {
            return searched;
        }
        KeepLedKeyboards(found, keyboards);
        keyboard = SelectDevice(services_.dialogs, keyboards);
        if (keyboard == nullptr) {
            return rc::kDeviceNotFound;
        }
    }
    if (keyboard->ProtocolLayer == nullptr) {
        return rc::kDeviceNotFound;
    }
    // The test holds the bus for as long as its window is open.
    const BusyGuard guard(services_.comm.Busy());
    if (!guard.Acquired()) {
        return rc::kInterfaceInUse;
    }
    TAbstractProtocolLayer& protocol = *keyboard->ProtocolLayer;
    const int opened = protocol.Open(*keyboard->Placement);
    if (opened != rc::kOk) {
        return opened;
    }
    {
        TfrmRS485LedsTest form(protocol, keyboard->DeviceTypeId, QApplication::activeWindow());
        // The modes are read before exec, so the grid opens on the keyboard's current modes; LEDs
        // past a chunk that failed show 0.
        form.ReadModes();
        form.exec();
    }
    return protocol.Close();
}

TfrmRS485LedsTest::TfrmRS485LedsTest(TAbstractProtocolLayer& protocol, std::int32_t deviceTypeId,
                                     QWidget* parent)
    : QDialog(parent),
      protocol_(protocol),
      dgLeds_(new TLedGrid),
      status_(new QLabel),
      pages_(new QTabWidget),
      mmTest_(new TTestMemo) {
    setWindowTitle(TextOf(Texts().caption));
    resize(kWidth, kHeight);
    dgLeds_->SetHighest(HighestLedIndex(deviceTypeId));
    // This is called when the mouse is released over an LED; closing the menu without a choice
    // changes nothing.
    dgLeds_->onModeWanted = [this](const QPoint& at) {
        if (const std::optional<int> mode = TLedModeMenu::Choose(at, this)) {
            SetSelectedMode(*mode);
        }
    };
    edits_[kDecPage] = new TTestAsciiEdit(TTestAsciiEdit::Form::Decimal);
    edits_[kHexPage] = new TTestAsciiEdit(TTestAsciiEdit::Form::Hexadecimal);
    // The tabs go in the order of the page constants, because ShowTyped compares the current tab
    // index with kDecPage, kHexPage and kNotepadPage.
    pages_->addTab(edits_[kDecPage], QStringLiteral("Dec"));
    pages_->addTab(edits_[kHexPage], QStringLiteral("Hex"));
    pages_->addTab(mmTest_, SharedCaption(Shared::Notepad));

    auto* statusBar = new QStatusBar;
    statusBar->addWidget(status_, 1);
    statusBar->setSizeGripEnabled(false);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(dgLeds_);
    gridRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(gridRow);
    layout->addWidget(pages_, 1);
    layout->addWidget(statusBar);

    auto* automatic = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    connect(automatic, &QShortcut::activated, this, [this] { ToggleAutomatic(); });
    // The timer is single-shot and Tick re-arms it when done, so a tick slowed by keyboard
    // time-outs never has another queued behind it.
    tmrLeds_.setSingleShot(true);
    tmrLeds_.setInterval(kTimerMs);
    connect(&tmrLeds_, &QTimer::timeout, this, [this] { Tick(); });
}

TfrmRS485LedsTest::~TfrmRS485LedsTest() = default;

int TfrmRS485LedsTest::Exchange(std::uint8_t& command, TransportBuffer& buffer,
                                std::size_t& length) {
    return protocol_.RawTransactOnce(command, buffer, length);
}

void TfrmRS485LedsTest::ReadModes() {
    exchanging_ = true;
    ReadLedModes([this](auto& command, auto& buffer, auto& length) {
        return Exchange(command, buffer, length);
    },
                 modes_);
    exchanging_ = false;
    ShowModes();
}

bool TfrmRS485LedsTest::WriteModes() {
    return WriteLedModes([this](auto& command, auto& buffer, auto& length) {
        return Exchange(command, buffer, length);
    },
                         modes_);
}

void TfrmRS485LedsTest::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing starts in manual mode, with the pattern at its first step and the notepad
    // empty.
    automatic_ = false;
    pattern_.Reset();
    dgLeds_->setEnabled(true);
    mmTest_->clear();
    // The first tick once the window is on the screen, then every 500 ms.
    QTimer::singleShot(0, this, [this] { Tick(); });
}

void TfrmRS485LedsTest::hideEvent(QHideEvent* event) {
    // Stopping here, together with the isVisible check at the end of Tick, keeps a hidden window
    // from polling.
    tmrLeds_.stop();
    QDialog::hideEvent(event);
}

void TfrmRS485LedsTest::Tick() {
    if (exchanging_) {
        // Another exchange is waiting for the keyboard: this tick's turn comes later.
        tmrLeds_.start();
        return;
    }
    tmrLeds_.stop();
    exchanging_ = true;
    bool stepDone = true;
    if (automatic_) {
        pattern_.Step(modes_);
        ShowModes();
        // The pattern changes modes_ and the grid before the write, so the grid shows the step
        // even when the write fails.
        stepDone = WriteModes();
    }
    // A failed step costs its time-out already: the poll waits for the next tick.
    bool online = false;
    if (stepDone) {
        const auto typed = PollLedKeyboard(
            [this](auto& command, auto& buffer, auto& length) {
                return Exchange(command, buffer, length);
            },
            pollByte_);
        // Only an answer with status 0 counts as online, and a failed pattern write leaves the
        // status offline for this tick.
        if (typed) {
            online = true;
            ShowTyped(*typed);
        }
    }
    // A mode chosen while this tick's exchanges ran is written now, after the poll, as one write
    // of the whole array.
    if (writePending_) {
        writePending_ = false;
        WriteModes();
    }
    exchanging_ = false;
    status_->setText(TextOf(online ? Texts().online : Texts().offline));
    if (isVisible()) {
        tmrLeds_.start();
    }
}

void TfrmRS485LedsTest::ToggleAutomatic() {
    automatic_ = !automatic_;
    // The grid is disabled while the pattern runs, so no choice can be overwritten by the next
    // step. The modes last written stay when automatic mode ends.
    dgLeds_->setEnabled(!automatic_);
}

void TfrmRS485LedsTest::SetSelectedMode(int mode) {
    // SelectedLeds gives only LEDs the keyboard has, so each index stays inside modes_.
    for (const int led : dgLeds_->SelectedLeds()) {
        modes_[static_cast<std::size_t>(led)] = static_cast<std::uint8_t>(mode);
    }
    ShowModes();
    // repaint, unlike update, draws at once, so the new modes appear before the write starts.
    dgLeds_->repaint();
    if (exchanging_) {
        writePending_ = true;
        return;
    }
    exchanging_ = true;
    WriteModes();
    exchanging_ = false;
}

QString TfrmRS485LedsTest::Status() const {
    return status_->text();
}

void TfrmRS485LedsTest::ShowModes() {
    dgLeds_->SetModes(modes_);
}

void TfrmRS485LedsTest::ShowTyped(const std::vector<std::uint8_t>& characters) {
    switch (pages_->currentIndex()) {
        case kDecPage:
        case kHexPage:
            for (const std::uint8_t character : characters) {
                edits_[pages_->currentIndex()]->AddByte(character);
            }
            return;
        case kNotepadPage: {
            std::string text;
            for (const std::uint8_t character : characters) {
                // A carriage return becomes a newline and other control bytes are dropped. For
                // example, 'A', 0x0D, 0x0A gives "A\n", since the line feed is below 0x20. Bytes
                // from 0x20 up, those above 0x7F included, are kept as they are.
                if (character == kCarriageReturn) {
                    text += '\n';
                } else if (character >= kFirstPrintable) {
                    text += static_cast<char>(character);
                }
            }
            if (!text.empty()) {
                mmTest_->AppendDeviceText(text);
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace zt
