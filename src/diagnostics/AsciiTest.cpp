/*
 * Runs the RS232 terminal test. The dialog's Execute takes the serial placement of the device, if
 * it has one, and runs a modal TfrmRS232Test on the shared capture and link layer. The form fills
 * its port, rate and parity lists, choosing the device's port first and then the link's last port.
 * It sets the capture's callbacks only between Connect and Disconnect. Activation, hiding,
 * destruction and any list change go through Reconnect, which listens again only while the form is
 * visible and active. Bytes go to the page shown, and notepad text is held until the poll ends.
 */
#include "diagnostics/AsciiTest.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "base/errorcodes.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "comm/deviceinfo.h"
#include "comm/links/ll_rs232.h"
#include "comm/placement.h"
#include "diagnostics/testEdits.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/rs232Capture.h"

namespace zt {
namespace {

// Set by RegisterTexts; both the dialog's and the form's constructors read it for the caption.
int captionText = -1;

// Applies to the drop-down view only, so long port descriptions can show wider than the box
// itself.
constexpr int kPortDropDownWidth = 250;
constexpr int kHeight = 300;
// The text colour of all three lists: green after Start succeeded, red otherwise.
const QColor kConnected(0, 128, 0);
const QColor kNotConnected(255, 0, 0);

// ShowByte uses these two to turn a device's line endings into the notepad's.
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;

struct ParityEntry {
    const char* name;
    SerialParity parity;
};
// The order here is the order of the parity list; each item's data is the enum as int, which
// SelectValue matches and Connect converts back.
constexpr std::array<ParityEntry, 5> kParities{{{"NONE", SerialParity::None},
                                                {"MARK", SerialParity::Mark},
                                                {"SPACE", SerialParity::Space},
                                                {"EVEN", SerialParity::Even},
                                                {"ODD", SerialParity::Odd}}};

QString SharedLabel(Shared text) {
    return SharedCaption(text);
}

// Selects the item whose data equals the value, else the first.
void SelectValue(QComboBox& list, const QVariant& value) {
    // findData gives -1 when no item holds the value, e.g. a saved rate missing from kBaudRates,
    // and then the first item is chosen.
    const int index = list.findData(value);
    list.setCurrentIndex(index >= 0 ? index : 0);
}

// Both roles are set, so the colour shows whichever role the style draws the box's text with.
void ColourText(QComboBox& list, const QColor& colour) {
    QPalette palette = list.palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    list.setPalette(palette);
}

}  // namespace

void TAsciiTestDialog::RegisterTexts() {
    captionText = RegisterText("RS232 devices testing", "Тестирование RS232 устройств");
}

TAsciiTestDialog::TAsciiTestDialog(TRS232_Capture& capture, TRS232_LinkLayer& link)
    : TAbstractTestDialog(Text(captionText)), capture_(capture), link_(link) {}

void TAsciiTestDialog::Execute(const TDeviceInfo* device) {
    // The cast yields null for a device on another kind of link, and the form then starts from the
    // link's last settings.
    const auto* placement =
        device != nullptr ? dynamic_cast<const TRS232DevicePlacement*>(device->Placement.get())
                          : nullptr;
    // A stack object shown modally: its destructor runs Disconnect when exec returns.
    TfrmRS232Test form(capture_, link_, placement, QApplication::activeWindow());
    form.exec();
}

TfrmRS232Test::TfrmRS232Test(TRS232_Capture& capture, TRS232_LinkLayer& link,
                             const TRS232DevicePlacement* device, QWidget* parent)
    : QDialog(parent),
      capture_(capture),
      link_(link),
      cbPort_(new QComboBox),
      cbBaud_(new QComboBox),
      cbParity_(new QComboBox),
      pcAsciiTest_(new QTabWidget),
      mmTest_(new TTestMemo) {
    setWindowTitle(QString::fromStdString(Text(captionText)));
    setMinimumWidth(kMinWidth);
    resize(kMinWidth + 100, kHeight);
    // The tabs must be added in Page order, because ShowByte switches on the current tab index.
    edits_[kDecPage] = new TTestAsciiEdit(TTestAsciiEdit::Form::Decimal);
    edits_[kHexPage] = new TTestAsciiEdit(TTestAsciiEdit::Form::Hexadecimal);
    pcAsciiTest_->addTab(edits_[kDecPage], QStringLiteral("Dec"));
    pcAsciiTest_->addTab(edits_[kHexPage], QStringLiteral("Hex"));
    pcAsciiTest_->addTab(mmTest_, SharedCaption(Shared::Notepad));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeTopPanel());
    layout->addWidget(pcAsciiTest_, 1);
    // Lists are filled before the signals below are connected, and FillLists blocks signals as
    // well, so building the form opens no port.
    FillLists(device);
    for (QComboBox* list : {cbPort_, cbBaud_, cbParity_}) {
        // Any change of port, rate or parity closes the port and opens it again with the new
        // choice.
        connect(list, &QComboBox::currentIndexChanged, this, [this] { Reconnect(); });
    }
}

TfrmRS232Test::~TfrmRS232Test() {
    // Takes the callbacks back from the capture, which outlives the form, so it never calls into a
    // destroyed window.
    Disconnect();
}

QWidget* TfrmRS232Test::MakeTopPanel() {
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    const std::array<std::pair<Shared, QComboBox*>, 3> columns{
        {{Shared::ComPort, cbPort_}, {Shared::Baudrate, cbBaud_}, {Shared::Parity, cbParity_}}};
    // Labels go in row 0 and their lists in row 1; setBuddy ties each label's mnemonic to its
    // list.
    for (int column = 0; column < 3; ++column) {
        auto* label = new QLabel(SharedLabel(columns[column].first));
        label->setBuddy(columns[column].second);
        grid->addWidget(label, 0, column);
        grid->addWidget(columns[column].second, 1, column);
    }
    // The port column gets twice the width of the rate and parity columns.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    cbPort_->view()->setMinimumWidth(kPortDropDownWidth);
    return panel;
}

void TfrmRS232Test::FillLists(const TRS232DevicePlacement* device) {
    const QSignalBlocker portBlocker(cbPort_);
    const QSignalBlocker baudBlocker(cbBaud_);
    const QSignalBlocker parityBlocker(cbParity_);
    // ports_ is kept because combo index i stands for ports_ item i; Connect reads the path and
    // name back by index.
    link_.ListPorts(ports_);
    for (std::size_t i = 0; i < ports_.Count(); ++i) {
        const TRS232Port& port = ports_.GetItem(i);
        cbPort_->addItem(QString::fromStdString(port.PortName + ": " + port.Description),
                         QString::fromStdString(port.DevicePath));
    }
    for (const std::int32_t rate : TRS232_LinkLayer::kBaudRates) {
        cbBaud_->addItem(QString::number(rate), rate);
    }
    for (const ParityEntry& entry : kParities) {
        cbParity_->addItem(QString::fromLatin1(entry.name), static_cast<int>(entry.parity));
    }
    // The device's own port when the window opens for one: the port dialog may have been used
    // for another port since the device was found there.
    int port = -1;
    if (device != nullptr) {
        // Matched on the device path stored as each port item's data.
        port = cbPort_->findData(QString::fromStdString(device->DevicePath));
    }
    // Runs only when no device port was found; e.g. if the device path is absent and LastPortName
    // equals item 2's name, port becomes 2.
    for (std::size_t i = 0; port < 0 && i < ports_.Count(); ++i) {
        if (ports_.GetItem(i).PortName == link_.LastPortName) {
            port = static_cast<int>(i);
        }
    }
    // With no match, the first port is chosen.
    cbPort_->setCurrentIndex(port >= 0 ? port : 0);
    SelectValue(*cbBaud_, device != nullptr ? device->BaudRate : link_.LastBaudRate);
    SelectValue(*cbParity_,
                static_cast<int>(device != nullptr ? device->Parity : link_.LastParity));
}

void TfrmRS232Test::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only activation changes matter here; other change events just go to QDialog.
    if (event->type() != QEvent::ActivationChange) {
        return;
    }
    if (!isActiveWindow()) {
        // Losing activation closes the port at once.
        Disconnect();
        return;
    }
    // Deferred to the event loop; Reconnect checks again whether the window is still visible and
    // active when the timer fires.
    QTimer::singleShot(0, this, [this] { Reconnect(); });
}

void TfrmRS232Test::hideEvent(QHideEvent* event) {
    // Closes the port before the base class hides the window.
    Disconnect();
    QDialog::hideEvent(event);
}

void TfrmRS232Test::Reconnect() {
    // Always disconnects first, so a new port, rate or parity never opens while the old one is
    // still held.
    Disconnect();
    if (isVisible() && isActiveWindow()) {
        Connect();
    }
}

void TfrmRS232Test::Connect() {
    const int port = cbPort_->currentIndex();
    // Covers an empty port list (index -1): nothing is opened and the lists turn red.
    if (port < 0 || static_cast<std::size_t>(port) >= ports_.Count()) {
        ShowState(false);
        return;
    }
    // The capture may still serve a key editor's "Data from COM port": it is told it stopped.
    if (capture_.Running()) {
        capture_.ReleaseLinks();
    }
    TRS232DevicePlacement placement;
    placement.DevicePath = ports_.GetItem(static_cast<std::size_t>(port)).DevicePath;
    placement.PortName = ports_.GetItem(static_cast<std::size_t>(port)).PortName;
    placement.BaudRate = cbBaud_->currentData().toInt();
    placement.Parity = static_cast<SerialParity>(cbParity_->currentData().toInt());
    // The test opens the port with PoweredByRtsDtr set to false.
    placement.PoweredByRtsDtr = false;
    capture_.OnByte = [this](std::uint8_t byte) {
        ShowByte(byte);
        // Returning true from OnByte lets the capture keep delivering bytes.
        return true;  // the pages make room for themselves
    };
    capture_.OnPollEnd = [this] { ShowNotepadText(); };
    // The port failed (the capture shows why) or a device operation took it. The callbacks
    // stay until Disconnect: this one is running.
    capture_.OnStopped = [this](int /*result*/) {
        // Clears connected_ so a later Disconnect does not call Stop again; ownsCallbacks_ stays
        // set, so Disconnect still clears the callbacks.
        connected_ = false;
        ShowState(false);
    };
    // Set before Start, so the callbacks are taken back even when Start fails.
    ownsCallbacks_ = true;
    // Only rc::kOk counts as connected; any other result leaves the lists red.
    connected_ = capture_.Start(placement) == rc::kOk;
    ShowState(connected_);
}

void TfrmRS232Test::Disconnect() {
    // The two flags are separate: the callbacks may belong to this window after the port has
    // already stopped.
    if (ownsCallbacks_) {
        ownsCallbacks_ = false;
        // The callbacks are cleared before Stop, so nothing the capture reports while stopping
        // reaches this window.
        capture_.OnByte = nullptr;
        capture_.OnPollEnd = nullptr;
        capture_.OnStopped = nullptr;
    }
    if (connected_) {
        connected_ = false;
        capture_.Stop();
    }
}

void TfrmRS232Test::ShowState(bool connected) {
    for (QComboBox* list : {cbPort_, cbBaud_, cbParity_}) {
        ColourText(*list, connected ? kConnected : kNotConnected);
    }
}

void TfrmRS232Test::ShowByte(std::uint8_t byte) {
    // The page is read per byte, so a byte goes to whichever tab is shown when it arrives.
    switch (pcAsciiTest_->currentIndex()) {
        case kDecPage:
        case kHexPage:
            edits_[pcAsciiTest_->currentIndex()]->AddByte(byte);
            return;
        case kNotepadPage:
            // One line break for the device's carriage return (and none for its line feed).
            if (byte != kLineFeed) {
                // CR LF becomes one "\n", a lone LF is dropped, and every other byte, above 0x7F
                // included, is appended as a raw char.
                notepadText_ += byte == kCarriageReturn ? '\n' : static_cast<char>(byte);
            }
            return;
        default:
            return;
    }
}

// A byte at a time, a device that talks fast would lay the notepad's line out again at every
// byte.
void TfrmRS232Test::ShowNotepadText() {
    // Called from OnPollEnd; a poll that brought nothing for the notepad leaves it untouched.
    if (!notepadText_.empty()) {
        mmTest_->InsertDeviceText(notepadText_);
        notepadText_.clear();
    }
}

}  // namespace zt
