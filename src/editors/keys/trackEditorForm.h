#pragma once

#include <QDialog>
#include <array>

#include "model/dataMSR.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zt {

class TCaptureEdit;

// What both track editors share: a modal dialog over a working copy of a reader's records,
// tracks 1 to 3 and, for readers that send one, the record sent when a card cannot be read.
// For each track it edits whether the track is sent, with its sentinels and its LRC, and the
// macros sent before (header) and after it (terminator); for the failure record only its
// macro. A row of boxes pictures what a card read sends. Ok copies the working records back
// into the reader; Cancel leaves it as it was.
class TCustomTrackEditor : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kEditLeft = 9;
    static constexpr int kHeaderTop = 72;
    static constexpr int kTerminatorTop = 144;
    static constexpr int kEditWidth = 248;
    static constexpr int kEditHeight = 49;

    // manager: the content manager of the working records' macros.
    TCustomTrackEditor(const TAbstractContentManager* manager, QWidget* parent = nullptr);

    // Edits the reader's records modally, starting on track 1; true when the user pressed
    // Ok, and the reader then holds the records.
    bool Edit(TMSRData& reader);

    // The record shown: 0..2 tracks 1..3, 3 the failure record.
    int Record() const { return record_; }
    const TMSRData& Working() const { return working_; }
    TCaptureEdit& HeaderEdit() const { return *header_; }
    TCaptureEdit& TerminatorEdit() const { return *terminator_; }
    QRadioButton& RecordButton(int record) const { return *recordButtons_.at(record); }
    QCheckBox& TrackBox() const { return *enTrack_; }
    QCheckBox& SentinelBox() const { return *enSSSent_; }
    QCheckBox& LrcBox() const { return *enLRC_; }
    QPushButton& OkButton() const { return *btnOk_; }
    QPushButton& CancelButton() const { return *btnCancel_; }
    // Whether the picture shows a part as sent (TTrackPicture's indexes).
    bool PictureShowsSent(int part) const;

  protected:
    // Places the two macro edits, made by the form, under their labels.
    void InstallEdits(TCaptureEdit* header, TCaptureEdit* terminator);

  private:
    TMSR_TrackData& Shown() { return working_.Tracks.at(static_cast<std::size_t>(record_)); }
    void SelectRecord(int record);
    void FlagClicked();
    void UpdatePicture();
    void EditChanged(TCaptureEdit& edit, bool header);

    TMSRData working_;
    int record_ = 0;
    bool refreshing_ = false;

    std::array<QRadioButton*, TMSRData::kTrackCount> recordButtons_{};
    QButtonGroup* recordGroup_ = nullptr;
    QCheckBox* enTrack_ = nullptr;
    QCheckBox* enSSSent_ = nullptr;
    QCheckBox* enLRC_ = nullptr;
    std::array<QLabel*, 6> pictureBoxes_{};
    TCaptureEdit* header_ = nullptr;
    TCaptureEdit* terminator_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

}  // namespace zt
