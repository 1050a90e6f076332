// The track editors: a modal dialog over a working copy of a reader's records, written back
// on Ok (and the project marked) and dropped on Cancel, in the key mode, the USB mode and the
// character mode the content managers ask for.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "editor_windows_fixture.h"
#include "editors/capture/editAsciiCapture.h"
#include "editors/capture/editKeyCapture.h"
#include "editors/keys/ps_msr_editor.h"
#include "editors/keys/rs_msr_editor.h"
#include "editors/keys/trackPicture.h"
#include "model/ContentManagement.h"

namespace zt {
namespace {

using namespace zt::editor_test;

// Fixture that runs a content manager's track editor through the real dialog and drives it from a
// zero-delay timer, counting how often the manager's mark callback fires.
class TrackEditorTest : public EditorWindowsTest {
  protected:
    // The profile's track editor kind chooses the form: the Ascii kind gets the RS form and every
    // other kind gets the PS form.
    TCustomTrackEditor& FormFor(const TAbstractContentManager& manager) {
        if (manager.EditorProfile().TrackEditorKind == TContentEditorProfile::TrackEditor::Ascii) {
            return windows.RsTrackEditor();
        }
        return windows.PsTrackEditor();
    }

    // Runs the manager's track editor on the reader; act works in the dialog while it is
    // shown and ends it. Answers how often the project was marked.
    int Edit(const TAbstractContentManager& manager, TMSRData& reader,
             const std::function<void(TCustomTrackEditor&)>& act) {
        TCustomTrackEditor& form = FormFor(manager);
        // The zero-delay timer fires only once an event loop runs, here the loop of the modal
        // dialog that EditMSR opens, so act finds the form shown. form and act are captured by
        // reference and stay valid while EditMSR runs.
        QTimer::singleShot(0, &form, [&form, &act] {
            act(form);
            if (form.isVisible()) {  // a failed expectation must not leave the dialog open
                form.reject();
            }
        });
        int marks = 0;
        // Each call of the callback adds one, so a run that never marks the project answers 0.
        manager.EditMSR(reader, [&marks] { ++marks; });
        return marks;
    }

    // Adds a key or a character to the end of the edit, as the user types it.
    static void Type(TCaptureEdit& edit) {
        // A key capture edit takes a key stroke with its scan code, and it ends up as
        // Click(kKeyA). Any other capture edit is given the typed character 'A'.
        if (auto* keys = dynamic_cast<TKeyCaptureEdit*>(&edit)) {
            Stroke(*keys, Qt::Key_A, kLinuxA);
        } else {
            edit.setFocus();
            QTest::keyClicks(&edit, QStringLiteral("A"));
        }
    }

    // Registers these windows so that EditMSR opens the fixture's forms. TearDown clears the
    // registration so no later test reaches windows that are gone.
    void SetUp() override { InstallContentEditors(&windows); }
    void TearDown() override { InstallContentEditors(nullptr); }
};

TEST_F(TrackEditorTest, OkWritesTheWorkingRecordsBackAndCancelDropsThem) {
    struct Case {
        const char* name;
        const TAbstractContentManager& manager;
        bool terminatorHidesSet1;  // the header edit offers set-1 codes in every mode
        TKeySeqElement typed;
    };
    const Case cases[] = {
        {"key mode", ZEPTKeysContentManager(), false, Click(kKeyA)},
        {"USB mode", USBKeysContentManager(), true, Click(kKeyA)},
        {"characters", AsciiContentManager(), false, Char('A')},
    };
    // Each mode runs twice, once ending with Ok and once with Cancel, each time on a fresh reader.
    for (const Case& c : cases) {
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (ok ? " ok" : " cancel"));
            TAdvancedMSRData reader(&c.manager);
            // Record 1 starts with a one-item header, so switching to it shows whether the form
            // loads that record.
            Fill(reader.Tracks[1].Header, {Pause(2)});
            // A device command, which no edit shows as an item of its own.
            Fill(reader.Tracks[0].Terminator, {Command(0x1B)});
            // A separate copy of the reader to compare against after Cancel.
            TAdvancedMSRData before(&c.manager);
            before.Assign(reader);

            const int marks = Edit(c.manager, reader, [&](TCustomTrackEditor& form) {
                // The dialog opens on record 0.
                EXPECT_EQ(form.Record(), 0);
                if (auto* keys = dynamic_cast<TKeyCaptureEdit*>(&form.HeaderEdit())) {
                    EXPECT_FALSE(keys->HideSet1Code());
                    EXPECT_FALSE(keys->AdvancedModeAllowed());
                }
                if (auto* keys = dynamic_cast<TKeyCaptureEdit*>(&form.TerminatorEdit())) {
                    EXPECT_EQ(keys->HideSet1Code(), c.terminatorHidesSet1);
                    EXPECT_FALSE(keys->AdvancedModeAllowed());
                }
                QTest::mouseClick(&form.RecordButton(1), Qt::LeftButton);
                EXPECT_EQ(MacroOf(form.HeaderEdit()), ElementList{Pause(2)});

                // The first click turns the track off, which pictures no data as sent and locks
                // the sentinel box. The second click turns it back on, and clearing sentinels then
                // locks LRC and stops picturing the start sentinel.
                QTest::mouseClick(&form.TrackBox(), Qt::LeftButton);
                EXPECT_FALSE(form.PictureShowsSent(TTrackPicture::kData));
                EXPECT_FALSE(form.SentinelBox().isEnabled());
                QTest::mouseClick(&form.TrackBox(), Qt::LeftButton);
                QTest::mouseClick(&form.SentinelBox(), Qt::LeftButton);
                EXPECT_FALSE(form.LrcBox().isEnabled());
                EXPECT_FALSE(form.PictureShowsSent(TTrackPicture::kStart));
                EXPECT_TRUE(form.PictureShowsSent(TTrackPicture::kData));
                // One typed item on top of Pause(2), which is why the header holds two items after
                // Ok.
                Type(form.HeaderEdit());

                QTest::mouseClick(ok ? &form.OkButton() : &form.CancelButton(), Qt::LeftButton);
            });

            // Cancel leaves the project unmarked and the record's sentinels and header as they
            // were.
            if (!ok) {
                EXPECT_EQ(marks, 0);
                EXPECT_EQ(reader.Tracks[1].Sentinels, before.Tracks[1].Sentinels);
                EXPECT_EQ(Elements(reader.Tracks[1].Header), ElementList{Pause(2)});
                continue;
            }
            EXPECT_EQ(marks, 1);
            EXPECT_TRUE(reader.Tracks[1].Enabled);
            EXPECT_FALSE(reader.Tracks[1].Sentinels);
            ElementList header = Elements(reader.Tracks[1].Header);
            EXPECT_EQ(header.size(), 2u);
            // Only the presence of the typed item is checked, not its position next to Pause(2).
            EXPECT_NE(std::find(header.begin(), header.end(), c.typed), header.end());
            // The command survives Ok although no edit shows it. Record 2, never opened, keeps its
            // sentinels on.
            EXPECT_EQ(Elements(reader.Tracks[0].Terminator), ElementList{Command(0x1B)});
            EXPECT_TRUE(reader.Tracks[2].Sentinels);
        }
    }
}

TEST_F(TrackEditorTest, TheFailureRecordIsOfferedForReadersThatSendItAndKeepsOnlyItsMacro) {
    // A plain TMSRData does not offer the failure record. isVisibleTo asks relative to the form,
    // so the answer does not depend on the dialog being on screen.
    TMSRData plain(&ZEPTKeysContentManager());
    Edit(ZEPTKeysContentManager(), plain, [](TCustomTrackEditor& form) {
        EXPECT_FALSE(form.RecordButton(TMSRData::kOnFailRecord).isVisibleTo(&form));
        form.reject();
    });

    TAdvancedMSRData reader(&ZEPTKeysContentManager());
    TMSR_TrackData& onFail = reader.Tracks[TMSRData::kOnFailRecord];
    Fill(onFail.Header, {Click(kKeyB)});
    Fill(onFail.Terminator, {Click(kKeyA)});
    const int marks = Edit(ZEPTKeysContentManager(), reader, [](TCustomTrackEditor& form) {
        // On the failure record only the header is editable: the terminator edit shows nothing
        // although one is stored, and the track, sentinel and LRC controls are locked.
        QTest::mouseClick(&form.RecordButton(TMSRData::kOnFailRecord), Qt::LeftButton);
        EXPECT_EQ(MacroOf(form.HeaderEdit()), ElementList{Click(kKeyB)});
        EXPECT_TRUE(MacroOf(form.TerminatorEdit()).empty());
        for (QWidget* control : std::initializer_list<QWidget*>{
                 &form.TerminatorEdit(), &form.TrackBox(), &form.SentinelBox(), &form.LrcBox()}) {
            EXPECT_FALSE(control->isEnabled());
        }
        QTest::mouseClick(&form.OkButton(), Qt::LeftButton);
    });
    // Ok still marks the project once, yet the failure record stays disabled with sentinels and
    // LRC off, and its hidden terminator is kept.
    EXPECT_EQ(marks, 1);
    EXPECT_FALSE(onFail.Enabled || onFail.Sentinels || onFail.LRC);
    EXPECT_EQ(Elements(onFail.Header), ElementList{Click(kKeyB)});
    EXPECT_EQ(Elements(onFail.Terminator), ElementList{Click(kKeyA)});
}

TEST(TrackPictureTest, APartIsPicturedAsSentExactlyWhenACardReadSendsIt) {
    struct Case {
        bool enabled, sentinels, lrc;
        std::array<bool, 6> sent;
        bool sentinelsChangeable, lrcChangeable;
    };
    // Rows read: everything on; sentinels off, where parts 1 and 3 are not sent and LRC cannot be
    // changed; LRC off, where only part 4 is not sent; track off, where nothing is sent or
    // changeable.
    const Case cases[] = {
        {true, true, true, {true, true, true, true, true, true}, true, true},
        {true, false, true, {true, false, true, false, true, true}, true, false},
        {true, true, false, {true, true, true, true, false, true}, true, true},
        {false, true, true, {false, false, false, false, false, false}, false, false},
    };
    for (const Case& c : cases) {
        TMSR_TrackData track(nullptr);
        track.Enabled = c.enabled;
        track.Sentinels = c.sentinels;
        track.LRC = c.lrc;
        const TTrackPicture picture = TrackPictureOf(track);
        EXPECT_EQ(picture.Sent, c.sent) << c.enabled << c.sentinels << c.lrc;
        EXPECT_EQ(picture.SentinelsChangeable, c.sentinelsChangeable);
        EXPECT_EQ(picture.LrcChangeable, c.lrcChangeable);
    }
}

}  // namespace
}  // namespace zt
