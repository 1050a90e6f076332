/*
 * Implements the user-character editor on a working copy of a TFontMatrix. A cell picked in the
 * overview is shown by ShowCell in the large glyph view; dot clicks, Clear and a standard
 * character mark the drawing changed, and Apply packs the dots back into working_.Glyphs. changed_
 * and the Apply button's enabled state always change together, and PickCell and done ask before an
 * unapplied drawing is dropped. EditFontMatrix runs the dialog modally and on OK copies the
 * working copy into the project's font, keeping its Source.
 */
#include "editors/display/font_edit_VFD.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "editors/display/displayEditorTexts.h"
#include "editors/display/fontEditViews.h"
#include "editors/display/fontText.h"
#include "model/font5x7.h"
#include "picture/formController.h"

namespace zt {
namespace {

using namespace font_edit;
using Text = DisplayEditorText;

QString TextOf(Text text) {
    return DisplayEditorTextOf(text);
}

QString SharedTextOf(Shared text) {
    return QString::fromStdString(SharedText(text));
}

// The first cell shown: code 0x20.
constexpr int kFirstCell = 0;

}  // namespace

TfrmFontEdit_VFD::TfrmFontEdit_VFD(const TFontMatrix& font, UiServices& ui, QWidget* parent)
    : QDialog(parent), ui_(ui) {
    // The dialog edits only this copy, so Cancel leaves the caller's font as it was.
    working_.Assign(font);
    setWindowTitle(SharedTextOf(Shared::EditCharsMatrix));

    overview_ = new TFontOverview(working_);
    auto* body = new QHBoxLayout;
    body->addWidget(overview_, 0, Qt::AlignTop);
    // BuildSideColumn creates glyph_, code_, apply_ and the other side widgets, which the
    // connections and ShowCell below dereference, so it has to run first.
    body->addWidget(BuildSideColumn());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(TextOf(Text::Ok));
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    cancel_->setText(SharedTextOf(Shared::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(overview_, &TFontOverview::CellClicked, this, &TfrmFontEdit_VFD::PickCell);
    connect(overview_, &TFontOverview::MenuRequested, this, &TfrmFontEdit_VFD::ShowMenu);
    // Each dot clicked in the glyph view makes the drawing one not yet applied.
    connect(glyph_, &TGlyphView::DotToggled, this, &TfrmFontEdit_VFD::DrawingChanged);
    // Shows the first cell with changed_ cleared and Apply disabled.
    ShowCell(kFirstCell);
}

TfrmFontEdit_VFD::~TfrmFontEdit_VFD() = default;

QWidget* TfrmFontEdit_VFD::BuildSideColumn() {
    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);

    auto* codeRow = new QHBoxLayout;
    code_ = new QLabel;
    codeRow->addWidget(new QLabel(TextOf(Text::CharCode)));
    codeRow->addWidget(code_);
    codeRow->addStretch();
    column->addLayout(codeRow);

    glyph_ = new TGlyphView;
    column->addWidget(glyph_, 0, Qt::AlignHCenter);

    auto* drawing = new QHBoxLayout;
    apply_ = new QPushButton(SharedTextOf(Shared::Apply));
    clear_ = new QPushButton(SharedTextOf(Shared::Clear));
    drawing->addWidget(apply_);
    drawing->addWidget(clear_);
    column->addLayout(drawing);
    connect(apply_, &QPushButton::clicked, this, &TfrmFontEdit_VFD::Apply);
    // Clear only empties the drawing; working_ keeps the stored glyph until Apply.
    connect(clear_, &QPushButton::clicked, this, [this] {
        glyph_->SetDots({});
        DrawingChanged();
    });

    standard_ = new QComboBox;
    // Item 0 is shown by name and the rest as the characters themselves, so item i stands for
    // character kFirstStandardChar + i, as LoadStandard reads it.
    standard_->addItem(TextOf(Text::Space));
    for (int character = kFirstStandardChar + 1;
         character < kFirstStandardChar + kStandardGlyphCount; ++character) {
        standard_->addItem(QString(QLatin1Char(static_cast<char>(character))));
    }
    auto* standardLabel = new QLabel(TextOf(Text::LoadStandardChar));
    standardLabel->setBuddy(standard_);
    column->addWidget(standardLabel);
    column->addWidget(standard_);
    connect(standard_, &QComboBox::activated, this, &TfrmFontEdit_VFD::LoadStandard);

    selectAll_ = new QPushButton(SharedTextOf(Shared::SelectAll));
    unselectAll_ = new QPushButton(SharedTextOf(Shared::UnselectAll));
    writeFile_ = new QPushButton(TextOf(Text::WriteTextFile));
    column->addSpacing(8);
    column->addWidget(selectAll_);
    column->addWidget(unselectAll_);
    column->addSpacing(8);
    column->addWidget(writeFile_);
    column->addStretch();
    connect(selectAll_, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(unselectAll_, &QPushButton::clicked, this, [this] { SelectAll(false); });
    connect(writeFile_, &QPushButton::clicked, this, &TfrmFontEdit_VFD::WriteTextFile);
    // With auto-default off, Enter does not press these buttons but the dialog's default OK.
    for (QPushButton* button : {apply_, clear_, selectAll_, unselectAll_, writeFile_}) {
        button->setAutoDefault(false);
    }
    return side;
}

int TfrmFontEdit_VFD::CurrentCode() const {
    // Cells are counted from kFirstCode: cell 5 is kFirstCode + 5.
    return TFontMatrix::kFirstCode + overview_->Current();
}

void TfrmFontEdit_VFD::PickCell(int cell) {
    // Picking the current cell again is how a drawing not applied is thrown away.
    if (changed_ && !ChangesMayBeLost()) {
        // Answering No keeps the current cell and its unapplied drawing.
        return;
    }
    ShowCell(cell);
}

void TfrmFontEdit_VFD::ShowCell(int cell) {
    overview_->SetCurrent(cell);
    // The view gets the stored glyph, so any unapplied drawing is replaced here.
    glyph_->SetDots(UnpackDots(working_.Glyphs[static_cast<std::size_t>(cell)]));
    code_->setText(QString::fromStdString(CodeText(TFontMatrix::kFirstCode + cell)));
    // What is shown now equals what is stored, so nothing is pending.
    changed_ = false;
    apply_->setEnabled(false);
}

void TfrmFontEdit_VFD::DrawingChanged() {
    changed_ = true;
    apply_->setEnabled(true);
}

void TfrmFontEdit_VFD::Apply() {
    // The drawing is packed into the current cell's glyph; the overview is repainted to show it.
    working_.Glyphs[static_cast<std::size_t>(overview_->Current())] = PackDots(glyph_->Dots());
    changed_ = false;
    apply_->setEnabled(false);
    overview_->update();
}

void TfrmFontEdit_VFD::LoadStandard(int index) {
    // A code without a standard glyph leaves the drawing and changed_ as they were.
    const TGlyph5x7* glyph = StandardGlyph(static_cast<std::uint8_t>(kFirstStandardChar + index));
    if (glyph != nullptr) {
        glyph_->SetDots(UnpackDots(*glyph));
        DrawingChanged();
    }
}

void TfrmFontEdit_VFD::SelectAll(bool selected) {
    // Only the Defined flags of every cell change; glyphs are untouched.
    working_.Defined.fill(selected);
    overview_->update();
}

void TfrmFontEdit_VFD::ShowMenu(std::optional<int> cell, QPoint globalPosition) {
    // Made for each use, like the program's other pop-up menus; outside the grid every item
    // is disabled.
    QMenu menu(overview_);
    // Outside the grid cell is empty and short-circuiting avoids reading it; selected is then
    // false.
    const bool selected = cell && working_.Defined[static_cast<std::size_t>(*cell)];
    // The first item says what choosing it will do.
    QAction* toggle = menu.addAction(TextOf(selected ? Text::UnselectChar : Text::SelectChar));
    QAction* selectAll = menu.addAction(SharedTextOf(Shared::SelectAll));
    QAction* unselectAll = menu.addAction(SharedTextOf(Shared::UnselectAll));
    for (QAction* item : {toggle, selectAll, unselectAll}) {
        item->setEnabled(cell.has_value());
    }
    // exec blocks until the menu closes and returns null when nothing was chosen, which matches no
    // item.
    QAction* chosen = menu.exec(globalPosition);
    if (chosen == toggle) {
        // toggle is enabled only when cell has a value, so it can be chosen only then.
        working_.Defined[static_cast<std::size_t>(*cell)] = !selected;
        overview_->update();
    } else if (chosen == selectAll || chosen == unselectAll) {
        SelectAll(chosen == selectAll);
    }
}

void TfrmFontEdit_VFD::WriteTextFile() {
    // An empty path ends the write with no message.
    const std::string path = ui_.AskSaveFileName(TextOf(Text::WriteTextFile).toStdString(),
                                                 {TextOf(Text::TextFile).toStdString(), "txt"});
    if (path.empty()) {
        return;
    }
    // Only what is in working_ is written: a drawing not yet applied is not part of the file.
    if (const int result = WriteFontTextFile(path, working_); result != rc::kOk) {
        ShowErrorMessage(ui_, result);
        return;
    }
    ui_.ShowMessage(windowTitle().toStdString(), TextOf(Text::Written).toStdString(),
                    MessageIcon::Information, MessageButtons::Ok);
}

bool TfrmFontEdit_VFD::ChangesMayBeLost() {
    // Yes means the changes may be dropped and the caller goes on.
    return ui_.ShowMessage(SharedText(Shared::WarningTitle), SharedText(Shared::ChangesWillBeLost),
                           MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
}

// Accept and reject both end here, so OK, Cancel and closing the window all ask while a drawing is
// unapplied.
void TfrmFontEdit_VFD::done(int result) {
    if (changed_ && !ChangesMayBeLost()) {
        return;
    }
    changed_ = false;
    QDialog::done(result);
}

bool EditFontMatrix(TFontMatrix& font, TAbstractFormController* project, UiServices& ui) {
    TfrmFontEdit_VFD form(font, ui, QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted) {
        return false;
    }
    // The working copy is not where the project's part came from: its origin stays as it was.
    const DataId source = font.Source;
    // Assign replaces Source with the working copy's, so it is put back right after.
    font.Assign(form.Working());
    font.Source = source;
    if (project != nullptr) {
        // project may be null; the font is still updated.
        project->SetModified();
    }
    return true;
}

}  // namespace zt
