/*
 * Builds the display test window: groups for a line, a text at a position, a single character code
 * and the cursor, plus a user-characters box and Clear and OK buttons. Each button turns its
 * inputs into a vfd_test action and hands it to Run, which runs the action on the form's own copy
 * of the device and shows any error. UpdateButtons enables each send button only while its inputs
 * parse. Test must be called to copy the device, reset the inputs and run the window modally;
 * until then Run does nothing.
 */
#include "diagnostics/vfdTestForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/cp1251.h"
#include "base/errorbox.h"
#include "comm/deviceinfo.h"
#include "diagnostics/vfdTestTexts.h"

namespace zt {
namespace {

using display::raw::CursorMove;

// The buddy takes the focus when the label's mnemonic is used.
QLabel* LabelFor(VFDTestText text, QWidget* buddy) {
    auto* label = new QLabel(VFDTestTextOf(text));
    label->setBuddy(buddy);
    return label;
}

// The validator is owned by the edit; an empty pattern leaves the edit without one.
QLineEdit* EditOf(int maxLength, const QString& allowed = {}) {
    auto* edit = new QLineEdit;
    edit->setMaxLength(maxLength);
    if (!allowed.isEmpty()) {
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), edit));
    }
    return edit;
}

// A short edit sized for a few characters.
void FitToCharacters(QLineEdit& edit, int characters) {
    const int margins = 16;
    // The width of a '0' times the count, plus room for the frame: with a 7-pixel '0', 20
    // characters give 7*20+16 = 156 pixels.
    edit.setFixedWidth(edit.fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters +
                       margins);
}

// An arrow button has no text, so the tooltip and accessible name say which way it moves.
QToolButton* ArrowButton(Qt::ArrowType arrow, VFDTestText name) {
    auto* button = new QToolButton;
    button->setArrowType(arrow);
    button->setToolTip(VFDTestTextOf(name));
    button->setAccessibleName(VFDTestTextOf(name));
    return button;
}

}  // namespace

TfrmVFDTest::TfrmVFDTest(const TVFDTestServices& services, const QString& caption, QWidget* parent)
    : QDialog(parent), services_(services) {
    setWindowTitle(caption);
    // Application-modal, so the rest of the program is blocked while the test runs.
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildLineGroup());
    layout->addWidget(BuildPositionGroup());
    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildCharacterGroup(), 0, Qt::AlignTop);
    middle->addWidget(BuildCursorGroup());
    layout->addLayout(middle);

    userCharacters_ = new QCheckBox(VFDTestTextOf(VFDTestText::UserCharacters));
    layout->addWidget(userCharacters_);

    auto* buttons = new QHBoxLayout;
    clear_ = new QPushButton(VFDTestTextOf(VFDTestText::ClearDisplay));
    ok_ = new QPushButton(VFDTestTextOf(VFDTestText::Ok));
    buttons->addWidget(clear_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    layout->addLayout(buttons);
    // A fixed-size constraint makes the window follow the layout's size hint, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(clear_, &QPushButton::clicked, this, [this] { Run(vfd_test::ClearDisplay()); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Enter in an edit sends its text rather than closing the window.
    for (QPushButton* button : {sendLine_, sendFromPosition_, sendCharacter_, clear_, ok_}) {
        button->setAutoDefault(false);
    }
}

TfrmVFDTest::~TfrmVFDTest() = default;

QWidget* TfrmVFDTest::BuildLineGroup() {
    auto* group = new QGroupBox(VFDTestTextOf(VFDTestText::SendLineGroup));
    auto* grid = new QHBoxLayout(group);
    lineText_ = EditOf(static_cast<int>(vfd_test::kLineLength));
    FitToCharacters(*lineText_, static_cast<int>(vfd_test::kLineLength));
    lineRow_ = new QComboBox;
    // The combo's index is the row passed to SendLine: 0 is the upper line, 1 the lower.
    lineRow_->addItems({QStringLiteral("0"), QStringLiteral("1")});
    sendLine_ = new QPushButton(VFDTestTextOf(VFDTestText::Send));
    grid->addWidget(lineText_, 1);
    grid->addWidget(LabelFor(VFDTestText::RowNumber, lineRow_));
    grid->addWidget(lineRow_);
    grid->addWidget(sendLine_);
    connect(lineText_, &QLineEdit::textChanged, this, &TfrmVFDTest::UpdateButtons);
    connect(lineRow_, &QComboBox::currentIndexChanged, this, &TfrmVFDTest::UpdateButtons);
    connect(sendLine_, &QPushButton::clicked, this, &TfrmVFDTest::SendLine);
    connect(lineText_, &QLineEdit::returnPressed, sendLine_, &QPushButton::click);
    return group;
}

QWidget* TfrmVFDTest::BuildPositionGroup() {
    auto* group = new QGroupBox(VFDTestTextOf(VFDTestText::SendFromPositionGroup));
    auto* grid = new QGridLayout(group);
    positionText_ = EditOf(static_cast<int>(vfd_test::kPositionTextLength));
    // The validator admits at most two digits, but Column still checks the range, so "25" can be
    // typed and leaves the button disabled.
    column_ = EditOf(2, QStringLiteral("[0-9]{0,2}"));
    FitToCharacters(*column_, 2);
    // No validator here: Row accepts only "0" or "1", so any other text keeps the button disabled.
    row_ = EditOf(1);
    FitToCharacters(*row_, 1);
    sendFromPosition_ = new QPushButton(VFDTestTextOf(VFDTestText::Send));
    grid->addWidget(positionText_, 0, 0, 1, 6);
    grid->addWidget(LabelFor(VFDTestText::Column, column_), 1, 0);
    grid->addWidget(column_, 1, 1);
    grid->addWidget(LabelFor(VFDTestText::Row, row_), 1, 2);
    grid->addWidget(row_, 1, 3);
    grid->setColumnStretch(4, 1);
    grid->addWidget(sendFromPosition_, 1, 5);
    for (QLineEdit* edit : {positionText_, column_, row_}) {
        connect(edit, &QLineEdit::textChanged, this, &TfrmVFDTest::UpdateButtons);
        connect(edit, &QLineEdit::returnPressed, sendFromPosition_, &QPushButton::click);
    }
    connect(sendFromPosition_, &QPushButton::clicked, this, &TfrmVFDTest::SendFromPosition);
    return group;
}

QWidget* TfrmVFDTest::BuildCharacterGroup() {
    auto* group = new QGroupBox(VFDTestTextOf(VFDTestText::SendCharGroup));
    auto* row = new QHBoxLayout(group);
    // Upper-case hex digits only: a lower-case letter cannot be typed.
    code_ = EditOf(2, QStringLiteral("[0-9A-F]{0,2}"));
    FitToCharacters(*code_, 3);
    sendCharacter_ = new QPushButton(VFDTestTextOf(VFDTestText::Send));
    row->addWidget(LabelFor(VFDTestText::Hex, code_));
    row->addWidget(code_);
    row->addWidget(sendCharacter_);
    connect(code_, &QLineEdit::textChanged, this, &TfrmVFDTest::UpdateButtons);
    connect(code_, &QLineEdit::returnPressed, sendCharacter_, &QPushButton::click);
    connect(sendCharacter_, &QPushButton::clicked, this, &TfrmVFDTest::SendCharacter);
    return group;
}

QWidget* TfrmVFDTest::BuildCursorGroup() {
    auto* group = new QGroupBox(VFDTestTextOf(VFDTestText::CursorGroup));
    auto* column = new QVBoxLayout(group);
    auto* arrows = new QGridLayout;
    up_ = ArrowButton(Qt::UpArrow, VFDTestText::CursorUp);
    down_ = ArrowButton(Qt::DownArrow, VFDTestText::CursorDown);
    right_ = ArrowButton(Qt::RightArrow, VFDTestText::CursorRight);
    left_ = ArrowButton(Qt::LeftArrow, VFDTestText::CursorLeft);
    arrows->addWidget(up_, 0, 1);
    arrows->addWidget(left_, 1, 0);
    arrows->addWidget(right_, 1, 2);
    arrows->addWidget(down_, 2, 1);
    column->addLayout(arrows);
    cursorOn_ = new QCheckBox(VFDTestTextOf(VFDTestText::CursorOn));
    column->addWidget(cursorOn_);
    // Each move is connected through its own button, found by CursorButton, to a lambda that holds
    // the move.
    for (const CursorMove move :
         {CursorMove::Up, CursorMove::Down, CursorMove::Right, CursorMove::Left}) {
        connect(&CursorButton(move), &QToolButton::clicked, this,
                [this, move] { Run(vfd_test::MoveCursor(move)); });
    }
    // clicked comes only from the user, so Reset's setChecked(false) sends nothing to the display.
    connect(cursorOn_, &QCheckBox::clicked, this,
            [this](bool checked) { Run(vfd_test::ShowCursor(checked)); });
    return group;
}

// Left, and any value outside the four cases, returns the left button after the switch, so every
// path returns a reference.
QToolButton& TfrmVFDTest::CursorButton(CursorMove move) const {
    switch (move) {
        case CursorMove::Up:
            return *up_;
        case CursorMove::Down:
            return *down_;
        case CursorMove::Right:
            return *right_;
        case CursorMove::Left:
            break;
    }
    return *left_;
}

void TfrmVFDTest::Test(const TDeviceInfo& device) {
    // The form keeps its own copy; the placement is cloned separately, and a device without one is
    // copied without one.
    device_ = std::make_unique<TDeviceInfo>();
    device_->Assign(device);
    if (device.Placement) {
        device_->Placement = device.Placement->Clone();
    }
    // Clears the inputs left over from an earlier Test on the same form.
    Reset();
    // Shown before the first action so the window is up while the cursor is hidden; exec then runs
    // it modally until OK or close.
    show();
    lineText_->setFocus();
    // The display starts the test without its cursor.
    Run(vfd_test::ShowCursor(false));
    exec();
}

void TfrmVFDTest::Reset() {
    for (QLineEdit* edit : {lineText_, positionText_, code_}) {
        edit->clear();
    }
    column_->setText(QStringLiteral("0"));
    row_->setText(QStringLiteral("0"));
    lineRow_->setCurrentIndex(0);
    userCharacters_->setChecked(false);
    cursorOn_->setChecked(false);
    busy_ = false;
    UpdateButtons();
}

void TfrmVFDTest::UpdateButtons() {
    // currentIndex is -1 only when the combo has no current item.
    sendLine_->setEnabled(!lineText_->text().isEmpty() && lineRow_->currentIndex() >= 0);
    sendFromPosition_->setEnabled(!positionText_->text().isEmpty() &&
                                  vfd_test::Column(column_->text().toStdString()) &&
                                  vfd_test::Row(row_->text().toStdString()));
    // An empty or invalid code disables the button.
    sendCharacter_->setEnabled(vfd_test::CharacterCode(code_->text().toStdString()).has_value());
}

std::string TfrmVFDTest::Cp1251Of(const QLineEdit& edit) const {
    // The edit holds Unicode; the display actions take Windows-1251 bytes.
    return Utf8ToCp1251(edit.text().toStdString());
}

void TfrmVFDTest::SendLine() {
    if (sendLine_->isEnabled()) {
        Run(vfd_test::SendLine(Cp1251Of(*lineText_), lineRow_->currentIndex(),
                               userCharacters_->isChecked()));
    }
}

void TfrmVFDTest::SendFromPosition() {
    const auto column = vfd_test::Column(column_->text().toStdString());
    const auto row = vfd_test::Row(row_->text().toStdString());
    // Checks again what UpdateButtons checked, since the parsed values are needed here anyway.
    if (sendFromPosition_->isEnabled() && column && row) {
        Run(vfd_test::SendFromPosition(Cp1251Of(*positionText_), *column, *row,
                                       userCharacters_->isChecked()));
    }
}

void TfrmVFDTest::SendCharacter() {
    if (const auto code = vfd_test::CharacterCode(code_->text().toStdString())) {
        Run(vfd_test::SendCharacter(*code, userCharacters_->isChecked()));
    }
}

void TfrmVFDTest::Run(const TVFDTestAction& action) {
    // The events of a running action's pauses may bring a second click: it is dropped.
    if (busy_ || !device_) {
        // Before Test there is no device copy, so nothing runs.
        return;
    }
    busy_ = true;
    // Runs synchronously; busy_ stays set until it returns, pauses included.
    const int result =
        RunVFDTestAction(services_.busy, services_.clock, services_.pump, *device_, action);
    // Called for every result, success included.
    ShowErrorMessage(services_.ui, result);
    busy_ = false;
}

}  // namespace zt
