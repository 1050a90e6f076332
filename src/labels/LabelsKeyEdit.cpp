/*
 * Edits one key label in a TLabelEdit under a toolbar of zoom, font, style, alignment, undo and
 * colour controls, with a hidden message line and OK/Cancel below. The updating_ flag breaks
 * feedback loops. SyncToolbar, Undo and RefuseChange set it while they move controls or reload the
 * label, and the zoom, font, alignment and colour handlers do nothing while it is set. Every
 * content change reaches RecordChange. That pushes the previous label, caret and selection onto
 * undoList_, or, when the saved label would exceed kMaxKeyStringBytes, reloads the previous one
 * and shows the message. EditKeyLabel runs the dialog modally and reports a change only when the
 * result differs from the canonical form of the label it was given.
 */
#include "labels/LabelsKeyEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/cp1251.h"
#include "base/sharedstrings.h"
#include "files/keyBounds.h"
#include "labels/editLabels.h"
#include "labels/labelColours.h"
#include "labels/labelEditorValues.h"
#include "labels/labelString.h"
#include "labels/labelTexts.h"

namespace zt {
namespace {

// The area outside the label's page: light pink.
const QColor kOutsidePage(0xFF, 0xE0, 0xE0);
// Initial size of the form; its width is capped at kFormMaxWidth while its height may grow.
constexpr int kFormWidth = 599;
constexpr int kFormHeight = 473;
constexpr int kFormMaxWidth = 600;

int Rounded(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Labels hold font names in CP1251; Qt wants UTF-8. ApplyFontName converts back the other way.
QString FontFamilyOf(const std::string& name) {
    return QString::fromStdString(Cp1251ToUtf8(name));
}

}  // namespace

TfrmLabelsKeyEdit::TfrmLabelsKeyEdit(std::string_view label, double width, double height,
                                     double dotsPerInch, LabelColourChooser chooser,
                                     QWidget* parent)
    : QDialog(parent), labelWidth_(width), labelHeight_(height) {
    setObjectName(QStringLiteral("frmLabelsKeyEdit"));
    setWindowTitle(QString::fromStdString(SharedText(Shared::KeyLabelEditor)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbTools"));
    // The pictures are drawn for 16 pixels; so the whole toolbar fits the form's width.
    toolbar->setIconSize(QSize(16, 16));
    layout->addWidget(toolbar);

    edit_ = new TLabelEdit(dotsPerInch, this);
    edit_->setObjectName(QStringLiteral("edLabel"));
    edit_->SetScrollBars(3);
    edit_->SetSecondColor(kOutsidePage);
    // Kept at every selection change, so that when a content change must be refused, RefuseChange
    // can restore the caret and selection from before the edit, not from after it.
    edit_->OnSelectionChange = [this] {
        caretBefore_ = edit_->CaretPos();
        selLengthBefore_ = edit_->GetSelLength();
        SyncToolbar();
    };
    edit_->OnContentChange = [this] { RecordChange(); };
    edit_->OnUndo = [this] { Undo(); };
    layout->addWidget(edit_, 1);
    BuildToolbar(*toolbar, std::move(chooser));
    // Tells the byte limit; it stays hidden until a change is refused and hides again on the next
    // accepted change or undo.
    message_ = new QLabel(LabelTextOf(LabelText::LabelFull).arg(kMaxKeyStringBytes), this);
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #b00000"));
    message_->hide();
    layout->addWidget(message_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(LabelTextOf(LabelText::Ok));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QString::fromStdString(SharedText(Shared::Cancel)));
    // Enter belongs to the label (a new paragraph) and to the size box, never to the buttons.
    for (QAbstractButton* button : buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    resize(kFormWidth, kFormHeight);
    setMaximumWidth(kFormMaxWidth);
    // Centres the form on its parent's screen, or on the primary screen without a parent; with no
    // screen at all it stays where it is.
    if (const QScreen* shown =
            parent != nullptr ? parent->screen() : QApplication::primaryScreen()) {
        move(shown->availableGeometry().center() - rect().center());
    }
    // Cleared only once every control exists, just before the first label loads.
    updating_ = false;
    ShowLabel(label);
}

TfrmLabelsKeyEdit::~TfrmLabelsKeyEdit() = default;

QToolButton* TfrmLabelsKeyEdit::AddButton(QToolBar& toolbar, const char* name,
                                          LabelToolIcon picture, const QString& hint,
                                          bool checkable) {
    auto* button = new QToolButton(&toolbar);
    button->setObjectName(QLatin1StringView(name));
    button->setAutoRaise(true);
    button->setIcon(LabelToolPicture(picture));
    button->setToolTip(hint);
    button->setCheckable(checkable);
    // Without focus, a click leaves the keyboard focus in the label editor.
    button->setFocusPolicy(Qt::NoFocus);
    toolbar.addWidget(button);
    return button;
}

void TfrmLabelsKeyEdit::BuildToolbar(QToolBar& toolbar, LabelColourChooser chooser) {
    cbScale_ = new QComboBox(&toolbar);
    cbScale_->setObjectName(QStringLiteral("cbScale"));
    cbScale_->setToolTip(LabelTextOf(LabelText::Zoom));
    // Each item's data is the zoom in percent; Zoom() reads it back, not the text.
    for (const int zoom : kLabelZooms) {
        cbScale_->addItem(QStringLiteral("%1%").arg(zoom), zoom);
    }
    cbScale_->setCurrentIndex(cbScale_->findData(kLabelInitialZoom));
    toolbar.addWidget(cbScale_);
    // activated fires only on a user's choice, never on setCurrentIndex, so setting the index
    // programmatically does not change the zoom.
    connect(cbScale_, &QComboBox::activated, this, [this] { ChangeZoom(); });
    toolbar.addSeparator();

    cbFontName_ = new QComboBox(&toolbar);
    cbFontName_->setObjectName(QStringLiteral("cbFontName"));
    cbFontName_->setToolTip(LabelTextOf(LabelText::FontName));
    cbFontName_->setFixedWidth(160);
    cbFontName_->addItems(OfferedLabelFontNames(QFontDatabase::families()));
    // When this family is not installed, findText gives -1 and the box starts with nothing
    // selected.
    cbFontName_->setCurrentIndex(cbFontName_->findText(QStringLiteral("Times New Roman")));
    toolbar.addWidget(cbFontName_);
    connect(cbFontName_, &QComboBox::activated, this, [this] { ApplyFontName(); });

    cbFontSize_ = new QComboBox(&toolbar);
    cbFontSize_->setObjectName(QStringLiteral("cbFontSize"));
    cbFontSize_->setToolTip(LabelTextOf(LabelText::FontSize));
    // Editable so any size can be typed; NoInsert keeps typed sizes out of the list, and with no
    // completer the text is not filled in while typing.
    cbFontSize_->setEditable(true);
    cbFontSize_->setInsertPolicy(QComboBox::NoInsert);
    cbFontSize_->setCompleter(nullptr);
    for (const int size : kLabelFontSizes) {
        cbFontSize_->addItem(QString::number(size));
    }
    cbFontSize_->setEditText(QStringLiteral("10"));
    // Wide enough for "100" plus the box's height for its arrow and 12 pixels of margin.
    cbFontSize_->setFixedWidth(cbFontSize_->fontMetrics().horizontalAdvance(QStringLiteral("100")) +
                               cbFontSize_->sizeHint().height() + 12);
    toolbar.addWidget(cbFontSize_);
    // A size picked from the list; a typed one is applied on Enter (eventFilter), also when
    // the list does not hold it.
    connect(cbFontSize_, &QComboBox::activated, this, [this] { ApplyTypedSize(); });
    // The box, not its line edit, holds the focus and gets the keys; what it does not take
    // (Enter among them) would go on to the dialog and press its default button.
    cbFontSize_->installEventFilter(this);
    toolbar.addSeparator();

    tbBold_ = AddButton(toolbar, "tbBold", LabelToolIcon::Bold, LabelTextOf(LabelText::Bold), true);
    tbItalic_ =
        AddButton(toolbar, "tbItalic", LabelToolIcon::Italic, LabelTextOf(LabelText::Italic), true);
    tbUnderline_ = AddButton(toolbar, "tbUnderline", LabelToolIcon::Underline,
                             LabelTextOf(LabelText::Underline), true);
    connect(tbBold_, &QToolButton::clicked, this, [this] { edit_->ToggleStyle(kLabelBold); });
    connect(tbItalic_, &QToolButton::clicked, this, [this] { edit_->ToggleStyle(kLabelItalic); });
    connect(tbUnderline_, &QToolButton::clicked, this,
            [this] { edit_->ToggleStyle(kLabelUnderline); });
    toolbar.addSeparator();

    tbLeft_ = AddButton(toolbar, "tbLeft", LabelToolIcon::AlignLeft,
                        LabelTextOf(LabelText::LeftAlignment), true);
    tbCenter_ = AddButton(toolbar, "tbCenter", LabelToolIcon::AlignCentre,
                          LabelTextOf(LabelText::CenterAlignment), true);
    tbRight_ = AddButton(toolbar, "tbRight", LabelToolIcon::AlignRight,
                         LabelTextOf(LabelText::RightAlignment), true);
    // After setting the alignment, SyncToolbar checks the right button again: clicking an already
    // checked button would otherwise leave it unchecked.
    const auto align = [this](ParagraphAlignment alignment) {
        if (!updating_) {
            edit_->SetAlignment(alignment);
            SyncToolbar();
            FocusEdit();
        }
    };
    connect(tbLeft_, &QToolButton::clicked, this, [align] { align(ParagraphAlignment::Left); });
    connect(tbCenter_, &QToolButton::clicked, this, [align] { align(ParagraphAlignment::Centre); });
    connect(tbRight_, &QToolButton::clicked, this, [align] { align(ParagraphAlignment::Right); });
    toolbar.addSeparator();

    tbUndo_ =
        AddButton(toolbar, "tbUndo", LabelToolIcon::Undo, LabelTextOf(LabelText::Undo), false);
    connect(tbUndo_, &QToolButton::clicked, this, [this] { Undo(); });
    toolbar.addSeparator();

    tbTextColor_ = new TLabelColourButton(LabelToolIcon::TextColour, 0, chooser, &toolbar);
    tbTextColor_->setObjectName(QStringLiteral("tbTextColor"));
    tbTextColor_->setToolTip(LabelTextOf(LabelText::TextColor));
    tbTextColor_->setFocusPolicy(Qt::NoFocus);
    tbTextColor_->OnApply = [this] {
        if (!updating_) {
            edit_->SetTextColor(tbTextColor_->Colour());
            FocusEdit();
        }
    };
    toolbar.addWidget(tbTextColor_);
    tbCanvasColor_ =
        new TLabelColourButton(LabelToolIcon::Background, kLabelWhite, chooser, &toolbar);
    tbCanvasColor_->setObjectName(QStringLiteral("tbCanvasColor"));
    tbCanvasColor_->setToolTip(LabelTextOf(LabelText::BackgroundColor));
    tbCanvasColor_->setFocusPolicy(Qt::NoFocus);
    // Goes through ApplyBackground rather than straight to the editor, so that the change is
    // recorded for undo.
    tbCanvasColor_->OnApply = [this] { ApplyBackground(); };
    toolbar.addWidget(tbCanvasColor_);
}

double TfrmLabelsKeyEdit::Zoom() const {
    // For example, data 150 gives a scale of 1.5.
    return cbScale_->currentData().toInt() / 100.0;
}

void TfrmLabelsKeyEdit::ShowLabel(std::string_view label) {
    // A new label starts a fresh history: the baseline is this label with the caret at 0 and
    // nothing selected.
    lastLabel_ = std::string(label);
    lastCaret_ = 0;
    lastSelLength_ = 0;
    undoList_.Clear();
    tbUndo_->setEnabled(false);
    edit_->BeginUpdate();
    edit_->Clear();
    const double zoom = Zoom();
    edit_->SetScale(zoom);
    // The page is sized in pixels at the current zoom, for example a label 100 wide at 1.5 gives
    // 150.
    edit_->SetPageWidth(Rounded(labelWidth_ * zoom));
    edit_->SetPageHeight(Rounded(labelHeight_ * zoom));
    edit_->LoadLabel(label);
    edit_->RecalcExtent();
    edit_->SetCaretPos(0);
    // Ending the update records the label as it came as the first step back.
    edit_->EndUpdate();
    FocusEdit();
}

void TfrmLabelsKeyEdit::ChangeZoom() {
    if (updating_) {
        return;
    }
    const double zoom = Zoom();
    // Unlike ShowLabel, this changes the scale without reloading the label or touching the undo
    // list.
    edit_->SetZoom(zoom, Rounded(labelWidth_ * zoom), Rounded(labelHeight_ * zoom));
    FocusEdit();
}

void TfrmLabelsKeyEdit::RecordChange() {
    if (updating_) {
        return;
    }
    std::string label = edit_->SaveLabel();
    // The limit is on the saved label's bytes; a change over it is rolled back, not recorded.
    if (label.size() > kMaxKeyStringBytes) {
        RefuseChange();
        return;
    }
    message_->hide();
    // The step pushed is the state before this change; lastLabel_ then becomes the state after it.
    undoList_.Add({lastLabel_, lastCaret_, lastSelLength_});
    lastLabel_ = std::move(label);
    lastCaret_ = edit_->CaretPos();
    lastSelLength_ = edit_->GetSelLength();
    tbUndo_->setEnabled(true);
}

void TfrmLabelsKeyEdit::RefuseChange() {
    // Copied first, because the selection handler, which may run while the label reloads,
    // overwrites caretBefore_ and selLengthBefore_ without checking updating_.
    const int caret = caretBefore_;
    const int selLength = selLengthBefore_;
    // Set so that the reload's own content change is not recorded by RecordChange and SyncToolbar
    // waits until the end.
    updating_ = true;
    edit_->BeginUpdate();
    edit_->LoadLabel(lastLabel_);
    edit_->SetCaretPos(caret);
    edit_->EndUpdate();
    // Every update ends with nothing selected: the selection comes back after it.
    edit_->SetSelLength(selLength);
    updating_ = false;
    SyncToolbar();
    message_->show();
}

void TfrmLabelsKeyEdit::Undo() {
    // TakeLast removes the step it returns; with an empty list there is nothing to undo.
    std::optional<TUnDoItem> step = undoList_.TakeLast();
    if (!step.has_value()) {
        return;
    }
    // Set so that loading the earlier label is not recorded as a new step.
    updating_ = true;
    lastLabel_ = step->Label;
    lastCaret_ = step->Caret;
    lastSelLength_ = step->SelLength;
    edit_->BeginUpdate();
    edit_->LoadLabel(lastLabel_);
    edit_->SetCaretPos(lastCaret_);
    edit_->SetSelLength(lastSelLength_);
    edit_->EndUpdate();
    // The button stays enabled only while further steps remain.
    tbUndo_->setEnabled(!undoList_.Empty());
    updating_ = false;
    message_->hide();
    SyncToolbar();
}

void TfrmLabelsKeyEdit::SyncToolbar() {
    if (updating_) {
        return;
    }
    updating_ = true;
    const LabelFormat format = edit_->GetAttributes();
    const QString family = FontFamilyOf(format.FontName);
    cbFontName_->setCurrentIndex(cbFontName_->findText(family));
    // A family this machine does not have is still the label's: its name shows greyed.
    cbFontName_->setPlaceholderText(family);
    // Shows the label's size even when the list does not hold it.
    cbFontSize_->setEditText(QString::number(format.FontSize));
    tbTextColor_->ShowColour(format.Color);
    tbCanvasColor_->ShowColour(edit_->LabelBackground());
    // The style is a set of bit flags; each button shows whether its flag is set at the caret.
    tbBold_->setChecked((format.Style & kLabelBold) != 0);
    tbItalic_->setChecked((format.Style & kLabelItalic) != 0);
    tbUnderline_->setChecked((format.Style & kLabelUnderline) != 0);
    const ParagraphAlignment alignment = edit_->GetAlignment();
    tbLeft_->setChecked(alignment == ParagraphAlignment::Left);
    tbRight_->setChecked(alignment == ParagraphAlignment::Right);
    tbCenter_->setChecked(alignment == ParagraphAlignment::Centre);
    updating_ = false;
}

void TfrmLabelsKeyEdit::ApplyTypedSize() {
    if (updating_) {
        return;
    }
    // Text that does not parse as a size applies nothing, but focus still returns to the label.
    if (const std::optional<std::int32_t> size = ParseLabelFontSize(cbFontSize_->currentText())) {
        edit_->SetFontSize(*size);
    }
    FocusEdit();
}

bool TfrmLabelsKeyEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbFontSize_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ApplyTypedSize();
            // Returning true consumes the key, so it never reaches the dialog and its buttons.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmLabelsKeyEdit::keyPressEvent(QKeyEvent* event) {
    // The button box makes Ok the default again whenever it is shown, so the key is held
    // back here rather than by the buttons' own settings.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted and not passed on, so Enter never triggers OK or Cancel.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmLabelsKeyEdit::ApplyFontName() {
    // Index -1 means the label's family is not in the list; applying the placeholder name would
    // change nothing the user chose.
    if (updating_ || cbFontName_->currentIndex() < 0) {
        return;
    }
    edit_->SetFontName(Utf8ToCp1251(cbFontName_->currentText().toStdString()));
    FocusEdit();
}

void TfrmLabelsKeyEdit::ApplyBackground() {
    if (updating_) {
        return;
    }
    edit_->SetLabelBackground(tbCanvasColor_->Colour());
    FocusEdit();
    // A new background changes no item, so no update records it.
    RecordChange();
}

void TfrmLabelsKeyEdit::FocusEdit() {
    edit_->setFocus(Qt::OtherFocusReason);
}

std::string TfrmLabelsKeyEdit::Result() const {
    return edit_->SaveLabel();
}

// Empty while no change has been refused.
QString TfrmLabelsKeyEdit::Message() const {
    return message_->isHidden() ? QString() : message_->text();
}

bool EditKeyLabel(std::string& label, double width, double height, double dotsPerInch,
                  QWidget* parent, LabelColourChooser chooser) {
    TfrmLabelsKeyEdit editor(label, width, height, dotsPerInch, std::move(chooser),
                             parent != nullptr ? parent : QApplication::activeWindow());
    if (editor.exec() != QDialog::Accepted) {
        return false;
    }
    std::string edited = editor.Result();
    // Compared with CanonicalKeyLabel of the input, not the input itself, so that only a real
    // difference from that form counts as a change; on false the label is left as given.
    if (edited == CanonicalKeyLabel(label)) {
        return false;
    }
    label = std::move(edited);
    return true;
}

}  // namespace zt
