/*
 * Lays out the track dialog that both reader editors share, and keeps its widgets in step with one
 * record of a working copy. Edit copies the reader in, exec runs the dialog, and Ok copies the
 * working records back. SelectRecord loads a record into the check boxes and the macro edits while
 * refreshing_ is set. FlagClicked and EditChanged write the user's changes into the shown record.
 * Record loads and flag changes redraw the six-box picture from TrackPictureOf. A derived form
 * must call InstallEdits in its constructor before Edit is used.
 */
#include "trackEditorForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "base/sharedstrings.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/editCapture.h"
#include "keyEditorTexts.h"
#include "trackPicture.h"

namespace zt {
namespace {

constexpr int kRightColumn = 270;
constexpr int kFormWidth = 470;
constexpr int kFormHeight = 264;
constexpr int kBoxWidth = 74;
// Boxes are 74 wide on a 76 step, leaving a 2-pixel gap; the six run from 9 to 9 + 5 * 76 + 74 =
// 463, inside the 470-wide form.
constexpr int kBoxStep = 76;

// What a box of the picture looks like when its part is sent and when it is not.
const QString kSentStyle = QStringLiteral("border: 1px solid black; background: #c0c0c0;");
const QString kNotSentStyle = QStringLiteral("border: 1px solid black; background: transparent;");

// Records count from 0 but captions from 1, so record 0 shows the prefix followed by 1.
QString TrackCaption(int track) {
    return SharedCaption(Shared::TrackPrefix) + QString::number(track);
}

}  // namespace

TCustomTrackEditor::TCustomTrackEditor(const TAbstractContentManager* manager, QWidget* parent)
    : QDialog(parent), working_(manager) {
    setWindowTitle(SharedCaption(Shared::MsrParams));
    setFixedSize(kFormWidth, kFormHeight);

    // The order must match TTrackPicture's indexes, since UpdatePicture styles box i by
    // picture.Sent[i].
    const std::array<QString, 6> parts = {
        SharedCaption(Shared::Header),       KeyEditorTextOf(KeyEditorText::Start),
        SharedCaption(Shared::Data),         KeyEditorTextOf(KeyEditorText::Stop),
        KeyEditorTextOf(KeyEditorText::Lrc), SharedCaption(Shared::Terminator)};
    for (std::size_t part = 0; part < parts.size(); ++part) {
        auto* box = new QLabel(parts[part], this);
        box->setAlignment(Qt::AlignCenter);
        box->setGeometry(kEditLeft + static_cast<int>(part) * kBoxStep, 12, kBoxWidth, 28);
        pictureBoxes_[part] = box;
    }

    auto* lbHeader = new QLabel(SharedCaption(Shared::Header), this);
    lbHeader->move(kEditLeft, kHeaderTop - 17);
    auto* lbTerminator = new QLabel(SharedCaption(Shared::Terminator), this);
    lbTerminator->move(kEditLeft, kTerminatorTop - 17);

    recordGroup_ = new QButtonGroup(this);
    for (int record = 0; record < static_cast<int>(TMSRData::kTrackCount); ++record) {
        // The failure record gets its own caption; Edit later hides its button for readers that
        // are not TAdvancedMSRData.
        const bool onFail = record == static_cast<int>(TMSRData::kOnFailRecord);
        auto* button = new QRadioButton(
            onFail ? SharedCaption(Shared::OnFail) : TrackCaption(record + 1), this);
        button->move(kRightColumn, 52 + record * 22);
        button->adjustSize();
        // The button id is the record number, which idClicked hands straight to SelectRecord.
        recordGroup_->addButton(button, record);
        recordButtons_.at(static_cast<std::size_t>(record)) = button;
    }
    connect(recordGroup_, &QButtonGroup::idClicked, this, &TCustomTrackEditor::SelectRecord);

    // Flags stack 22 pixels apart from y = 148, below the four record buttons.
    const auto addFlag = [this](const QString& text, int row) {
        auto* box = new QCheckBox(text, this);
        box->move(kRightColumn, 148 + row * 22);
        box->adjustSize();
        connect(box, &QCheckBox::clicked, this, &TCustomTrackEditor::FlagClicked);
        return box;
    };
    enTrack_ = addFlag(SharedCaption(Shared::EnableTrack), 0);
    enSSSent_ = addFlag(KeyEditorTextOf(KeyEditorText::StartStopSentinel), 1);
    enLRC_ = addFlag(KeyEditorTextOf(KeyEditorText::Lrc), 2);

    btnOk_ = new QPushButton(KeyEditorTextOf(KeyEditorText::Ok), this);
    // Ok sits at x = 470 - 176 = 294 and Cancel at 382, each 80 wide and 34 pixels above the
    // bottom edge.
    btnOk_->setGeometry(kFormWidth - 2 * 88, kFormHeight - 34, 80, 26);
    btnOk_->setDefault(true);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel_ = new QPushButton(SharedCaption(Shared::Cancel), this);
    btnCancel_->setGeometry(kFormWidth - 88, kFormHeight - 34, 80, 26);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run before Edit, because SelectRecord and EditChanged dereference both edits. Each callback
// passes which edit changed, so one handler serves both.
void TCustomTrackEditor::InstallEdits(TCaptureEdit* header, TCaptureEdit* terminator) {
    header_ = header;
    terminator_ = terminator;
    header_->PlaceIn(*this, {kEditLeft, kHeaderTop, kEditWidth, kEditHeight},
                     [this] { EditChanged(*header_, true); });
    terminator_->PlaceIn(*this, {kEditLeft, kTerminatorTop, kEditWidth, kEditHeight},
                         [this] { EditChanged(*terminator_, false); });
}

bool TCustomTrackEditor::Edit(TMSRData& reader) {
    working_.Assign(reader);
    // A plain reader never shows the failure button, so only tracks 1 to 3 can be chosen for it.
    RecordButton(static_cast<int>(TMSRData::kOnFailRecord))
        .setVisible(dynamic_cast<const TAdvancedMSRData*>(&reader) != nullptr);
    // Every session starts on track 1 and loads it into the widgets before the dialog is shown.
    SelectRecord(0);
    if (exec() != QDialog::Accepted) {
        return false;
    }
    // The reader stays the source of its own compile messages.
    const DataId source = reader.Source;
    reader.Assign(working_);
    reader.Source = source;
    return true;
}

void TCustomTrackEditor::SelectRecord(int record) {
    record_ = record;
    // Guards the loads below from writing back into the record; see EditChanged.
    refreshing_ = true;
    RecordButton(record).setChecked(true);
    TMSR_TrackData& shown = Shown();
    const bool onFail = record == static_cast<int>(TMSRData::kOnFailRecord);
    if (onFail) {
        // The failure record is only its macro: it is sent whenever a card cannot be read.
        shown.Enabled = false;
        shown.Sentinels = false;
        shown.LRC = false;
    }
    enTrack_->setChecked(shown.Enabled);
    enSSSent_->setChecked(shown.Sentinels);
    enLRC_->setChecked(shown.LRC);
    enTrack_->setEnabled(!onFail);
    header_->SetSequence(shown.Header);
    const TKeySequence none;
    // The failure record's terminator is shown empty and its edit is disabled, so the stored
    // terminator is neither shown nor overwritten through the edit.
    terminator_->SetSequence(onFail ? none : shown.Terminator);
    terminator_->setEnabled(!onFail);
    refreshing_ = false;
    // Drawn after refreshing_ is cleared; it only reads the record and sets styles.
    UpdatePicture();
}

void TCustomTrackEditor::FlagClicked() {
    TMSR_TrackData& shown = Shown();
    // All three boxes are read on every click, so a single click brings the whole record into line
    // with them.
    shown.Enabled = enTrack_->isChecked();
    shown.Sentinels = enSSSent_->isChecked();
    shown.LRC = enLRC_->isChecked();
    UpdatePicture();
}

void TCustomTrackEditor::UpdatePicture() {
    const TTrackPicture picture = TrackPictureOf(Shown());
    for (std::size_t part = 0; part < pictureBoxes_.size(); ++part) {
        pictureBoxes_[part]->setStyleSheet(picture.Sent[part] ? kSentStyle : kNotSentStyle);
        // The enabled state doubles as the sent mark that PictureShowsSent reads back.
        pictureBoxes_[part]->setEnabled(picture.Sent[part]);
    }
    const bool onFail = record_ == static_cast<int>(TMSRData::kOnFailRecord);
    // On the failure record both stay disabled whatever the picture says; otherwise sentinels
    // follow Enabled and LRC follows sentinels.
    enSSSent_->setEnabled(!onFail && picture.SentinelsChangeable);
    enLRC_->setEnabled(!onFail && picture.LrcChangeable);
}

bool TCustomTrackEditor::PictureShowsSent(int part) const {
    // at throws for a part outside 0 to 5.
    return pictureBoxes_.at(static_cast<std::size_t>(part))->isEnabled();
}

void TCustomTrackEditor::EditChanged(TCaptureEdit& edit, bool header) {
    // Loading a record into the edits writes nothing back: what an edit cannot show as an
    // item of its own stays in the record.
    if (refreshing_) {
        return;
    }
    TMSR_TrackData& shown = Shown();
    // The edit's whole sequence replaces the shown record's header or terminator.
    edit.GetSequence(header ? shown.Header : shown.Terminator);
}

}  // namespace zt
