// The fingerprint and touch-memory dialogs in the whole program: opened from a keyboard's
// picture or its project menu, users added with a finger taken from the simulated module or a
// key read from the simulated reader, changed and removed, template files saved and opened;
// OK marks the project, Cancel leaves it as it was; and what the dialogs made reaches the
// keyboard on upload and comes back on download.

#include <QFile>

#include "base/errorbox.h"
#include "base/languages.h"
#include "editors/modules/fingerTemplateFile.h"
#include "editors/modules/userModuleTexts.h"
#include "user_module_program.h"

namespace zt {
namespace {

using namespace zt::testing;
using editor_test::Stroke;
using editor_test::kLinuxA;
using editor_test::kLinuxB;

// Throws std::logic_error when the project has no part of that type, so a test run on the wrong
// kind of project stops at once instead of dereferencing null.
template <typename Part>
Part& PartOf(const TAbstractProject& project) {
    Part* part = project.Data().FindPart<Part>();
    if (part == nullptr) {
        throw std::logic_error("the project has no such part");
    }
    return *part;
}

// Copies the sequence's elements into an ElementList, so a stored macro can be compared with
// EXPECT_EQ against a list such as {Click(kKeyA)}.
ElementList MacroOf(const TKeySequence& sequence) {
    return {sequence.begin(), sequence.end()};
}

// Clicks the tab of the user list, then the button.
void ClickUsersButton(TUserModuleParamsForm& form, QPushButton& button) {
    // Tab 1 of the secure tabs holds the user list. Its tab is clicked at its centre first so that
    // the button is on the visible page before it is clicked.
    QTabBar* bar = form.SecureTabs().tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ClickButton(button);
}

class UserModuleDialogTest : public UserModuleProgram {
  protected:
    // Adds a fingerprint user in the user dialog: the name typed, a finger of the module's
    // taken, a password typed into the macro edit. Whether the user dialog showed.
    bool AddFingerprintUser(TfrmKYNParam& form, const QString& name,
                            const std::vector<std::uint8_t>& finger, std::uint32_t passwordKey,
                            int qtKey) {
        // The handler is registered before the Add click because that click opens a modal dialog
        // and returns only after the dialog has closed. The returned value is then dereferenced to
        // learn whether the dialog came up.
        const auto shown = WhenShown<TfrmKYNUserEditor>([&](TfrmKYNUserEditor& user) {
            TypeName(user, name);
            // The simulated module's template is set before Scan, so the scan takes exactly this
            // finger. The label then shows its length: a 300-byte finger gives "size=300".
            kyn.fingerTemplate = finger;
            ClickButton(user.ScanButton());
            EXPECT_EQ(user.TemplateSizeLabel().text(),
                      QStringLiteral("size=") + QString::number(finger.size()));
            EXPECT_TRUE(user.SaveButton().isEnabled());
            // Sends qtKey into the password macro edit, with passwordKey as its native code. Later
            // each stored password is expected to be a single click of the matching key.
            Stroke(user.PasswordEdit(), qtKey, passwordKey);
            ClickButton(user.OkButton());
        });
        ClickUsersButton(form, form.UsersPage().AddButton());
        return *shown;
    }

    void FingerprintRoundTrip(Keyboard kind, bool fromMenu);
};

// Users made in the fingerprint dialogs of a project of that keyboard: three added with fingers
// taken from the module and passwords typed, one renamed, one removed, the mode and the level
// set; then uploaded into the module and the keyboard, and downloaded into a new project.
void UserModuleDialogTest::FingerprintRoundTrip(Keyboard kind, bool fromMenu) {
    // A ZEPT fingerprint keyboard gets the project made for the started keyboard; a VANT-II one
    // gets a new project of the VANT-II fingerprint type.
    Start(kind);
    TAbstractProject& project = kind == Keyboard::ZeptFingerprint
                                    ? NewProjectForTheKeyboard()
                                    : NewProject(kVant2FingerprintType);
    // Three templates of 300, 420 and 64 bytes, kept so that they can be compared with what the
    // project and the module hold.
    const std::vector<std::uint8_t> fingers[] = {FingerOf(300, 1), FingerOf(420, 2),
                                                 FingerOf(64, 3)};
    const auto shown = WhenShown<TfrmKYNParam>([&](TfrmKYNParam& form) {
        // The secure tabs are hidden until the secure mode button is clicked.
        EXPECT_FALSE(form.SecureTabs().isVisible());
        ClickButton(form.SecureButton());
        EXPECT_TRUE(form.SecureTabs().isVisible());
        editor_test::ChooseEntry(form.LevelBox(), 3);
        EXPECT_TRUE(AddFingerprintUser(form, QStringLiteral("Ivanov"), fingers[0], kLinuxA,
                                       Qt::Key_A));
        EXPECT_TRUE(AddFingerprintUser(form, QStringLiteral("Petrov"), fingers[1], kLinuxB,
                                       Qt::Key_B));
        EXPECT_TRUE(AddFingerprintUser(form, QStringLiteral("Temp"), fingers[2], kLinuxC,
                                       Qt::Key_C));
        // The second user is renamed; the third goes again.
        ClickLine(form, 1);
        WhenShown<TfrmKYNUserEditor>([](TfrmKYNUserEditor& user) {
            EXPECT_EQ(user.NameEdit().text(), QStringLiteral("Petrov"));
            TypeName(user, QStringLiteral("Сидоров"));
            ClickButton(user.OkButton());
        });
        ClickButton(form.UsersPage().EditButton());
        ClickLine(form, 2);
        ClickButton(form.UsersPage().RemoveButton());
        EXPECT_EQ(LinesOf(form), (QStringList{"Ivanov", "Сидоров"}));
        // Edits stay inside the dialog until OK, so the project is not yet modified.
        EXPECT_FALSE(project.Modified());
        ClickButton(form.OkButton());
    });
    // The same dialog is reached either from the project menu or by double-clicking the
    // controller's glyph; the two TEST_Fs below cover one path each.
    if (fromMenu) {
        ChooseMenuItem(project, Shared::FingerprintParameters);
    } else {
        DoubleClickGlyph<TKYNController>(project);
    }
    ASSERT_TRUE(*shown);
    EXPECT_TRUE(project.Modified());
    const TKYNData& made = PartOf<TKYNData>(project);
    EXPECT_EQ(made.Mode, TKYNData::kModeSecure);
    EXPECT_EQ(made.SecurityLevel, 3);
    // Only two users remain, because the third was removed before OK.
    ASSERT_EQ(made.Users.Count(), 2u);
    EXPECT_EQ(made.Users.GetUser(0).UserName, "Ivanov");
    EXPECT_EQ(made.Users.GetUser(0).Template, AsString(fingers[0]));
    EXPECT_EQ(MacroOf(made.Users.GetUser(0).Password), ElementList{Click(kKeyA)});
    EXPECT_EQ(made.Users.GetUser(1).UserName, "\xD1\xE8\xE4\xEE\xF0\xEE\xE2");  // Windows-1251
    EXPECT_EQ(made.Users.GetUser(1).Template, AsString(fingers[1]));
    EXPECT_EQ(MacroOf(made.Users.GetUser(1).Password), ElementList{Click(kKeyB)});
    EXPECT_TRUE(ui.messages.empty()) << Messages();

    // The upload writes the users into the module, in order; the keyboard keeps the mode and
    // the level, which a download brings back (the module gives no users back).
    Upload();
    EXPECT_TRUE(ui.messages.empty()) << Messages();
    // The module holds the two users in list order, with the templates taken earlier.
    ASSERT_EQ(kyn.Users().size(), 2u);
    EXPECT_EQ(kyn.Users()[0].fingerTemplate, fingers[0]);
    EXPECT_EQ(kyn.Users()[1].fingerTemplate, fingers[1]);
    EXPECT_EQ(kyn.Users()[1].data, (std::vector<std::uint8_t>{1, 1}));
    // Download gives a new project, distinct from the uploaded one. The mode and level checked
    // next therefore come back from the keyboard, not from the project in memory.
    const TAbstractProject* downloaded = Download();
    ASSERT_NE(downloaded, nullptr);
    ASSERT_NE(downloaded, &project);
    EXPECT_EQ(PartOf<TKYNData>(*downloaded).Mode, TKYNData::kModeSecure);
    EXPECT_EQ(PartOf<TKYNData>(*downloaded).SecurityLevel, 3);
    EXPECT_TRUE(ui.messages.empty()) << Messages();
}

TEST_F(UserModuleDialogTest, FingerprintUsersOfAVant2KeyboardFromItsMenuReachTheModule) {
    FingerprintRoundTrip(Keyboard::Vant2Fingerprint, true);
}

TEST_F(UserModuleDialogTest, FingerprintUsersOfAZeptKeyboardFromItsPictureReachTheModule) {
    FingerprintRoundTrip(Keyboard::ZeptFingerprint, false);
}

TEST_F(UserModuleDialogTest, TouchUsersMadeInTheDialogsComeBackFromTheKeyboard) {
    Start(Keyboard::Vant2Touch);
    TAbstractProject& project = NewProject(kVant2TouchType);
    const sim::TouchReader::Key touched = {0x01, 0x0A, 0x5C, 0x00, 0xFF, 0x21, 0x7E, 0x80};
    const auto shown = WhenShown<TfrmTouchParam>([&](TfrmTouchParam& form) {
        ClickButton(form.SecureButton());
        Stroke(form.MacroEdit(), Qt::Key_C, kLinuxC);
        // A key read from the reader, Admin, password A.
        WhenShown<TfrmTouchUserEditor>([&](TfrmTouchUserEditor& user) {
            TypeName(user, QStringLiteral("Кассир 1"));
            // The key is touched 700 ms after the simulated clock's current time, so the Scan
            // clicked next waits for it. The edit then shows it last byte first.
            touch.TouchKeyAt(clock.NowMs() + 700, touched);
            ClickButton(user.ScanButton());
            EXPECT_EQ(user.KeyEdit().text(), QStringLiteral("80 7E 21 FF 00 5C 0A 01"));
            EXPECT_EQ(user.KeySizeLabel().text(), QStringLiteral("size=8"));
            // Access level 2 is chosen, and the stored user is expected to carry it.
            editor_test::ChooseEntry(user.AccessLevelBox(), 2);
            Stroke(user.PasswordEdit(), Qt::Key_A, kLinuxA);
            ClickButton(user.OkButton());
        });
        ClickUsersButton(form, form.UsersPage().AddButton());
        // A key typed by hand, in lower case, Free access, no password.
        WhenShown<TfrmTouchUserEditor>([](TfrmTouchUserEditor& user) {
            TypeName(user, QStringLiteral("Guest"));
            // The cursor is put at the start and sixteen digits are typed over the blank pairs.
            // "11 12 … 18" is read last first, giving the bytes 0x18 down to 0x11.
            user.KeyEdit().setCursorPosition(0);
            QTest::keyClicks(&user.KeyEdit(), QStringLiteral("1112131415161718"));
            ClickButton(user.OkButton());
        });
        ClickUsersButton(form, form.UsersPage().AddButton());
        EXPECT_EQ(LinesOf(form), (QStringList{"Кассир 1", "Guest"}));
        ClickButton(form.OkButton());
    });
    DoubleClickGlyph<TTouchController>(project);
    ASSERT_TRUE(*shown);
    EXPECT_TRUE(project.Modified());
    EXPECT_TRUE(ui.messages.empty()) << Messages();
    const TTouchData& made = PartOf<TTouchData>(project);
    ASSERT_EQ(made.Users.Count(), 2u);
    EXPECT_EQ(made.Users.GetUser(0).KeyCode, std::string(touched.begin(), touched.end()));
    EXPECT_EQ(made.Users.GetUser(0).AccessLevel, 2);
    EXPECT_EQ(made.Users.GetUser(1).KeyCode, std::string("\x18\x17\x16\x15\x14\x13\x12\x11"));
    // The second user was given no level, so it keeps 0.
    EXPECT_EQ(made.Users.GetUser(1).AccessLevel, 0);

    Upload();
    EXPECT_TRUE(ui.messages.empty()) << Messages();
    const TAbstractProject* downloaded = Download();
    ASSERT_NE(downloaded, nullptr);
    ASSERT_NE(downloaded, &project);
    const TTouchData& read = PartOf<TTouchData>(*downloaded);
    EXPECT_EQ(read.Mode, TTouchData::kModeSecure);
    // The macro typed in the parent form is checked to be non-empty, so the equality after the
    // download cannot hold merely because both macros are empty.
    EXPECT_FALSE(made.UnrecognisedUserMacro.IsEmpty());
    EXPECT_EQ(MacroOf(read.UnrecognisedUserMacro), MacroOf(made.UnrecognisedUserMacro));
    ASSERT_EQ(read.Users.Count(), made.Users.Count());
    // Each user's name, key, level and password macro must come back from the keyboard unchanged,
    // in the same order.
    for (std::size_t i = 0; i < made.Users.Count(); ++i) {
        const TTouchUser& a = made.Users.GetUser(i);
        const TTouchUser& b = read.Users.GetUser(i);
        EXPECT_EQ(b.UserName, a.UserName) << i;
        EXPECT_EQ(b.KeyCode, a.KeyCode) << i;
        EXPECT_EQ(b.AccessLevel, a.AccessLevel) << i;
        EXPECT_EQ(MacroOf(b.Password), MacroOf(a.Password)) << i;
    }
    EXPECT_TRUE(ui.messages.empty()) << Messages();
}

TEST_F(UserModuleDialogTest, CancelAndClosingLeaveTheModuleAndTheProjectAsTheyWere) {
    Start(Keyboard::Vant2Fingerprint);
    TAbstractProject& project = NewProject(kVant2FingerprintType);
    TKYNData& part = PartOf<TKYNData>(project);
    // One user exists before the dialog opens, so the test can see that removing it inside the
    // dialog never reaches the data.
    part.Users.AddNew().UserName = "Kept";
    // Both ways out are driven through the same edits: the Cancel button, and closing the window.
    const std::function<void(TfrmKYNParam&)> leave[] = {
        [](TfrmKYNParam& form) { ClickButton(form.CancelButton()); },
        [](TfrmKYNParam& form) { form.close(); },
    };
    for (const auto& away : leave) {
        const auto shown = WhenShown<TfrmKYNParam>([&](TfrmKYNParam& form) {
            ClickButton(form.SecureButton());
            EXPECT_TRUE(AddFingerprintUser(form, QStringLiteral("New"), FingerOf(100, 7), kLinuxA,
                                           Qt::Key_A));
            ClickLine(form, 0);
            ClickButton(form.UsersPage().RemoveButton());
            // At this point a user has been added, "Kept" removed and the secure mode chosen.
            // Leaving must discard all three.
            away(form);
            EXPECT_FALSE(form.isVisible());
        });
        ChooseMenuItem(project, Shared::FingerprintParameters);
        ASSERT_TRUE(*shown);
        EXPECT_FALSE(project.Modified());
        // The mode stays kModeTransparent, the value the new project had before the dialog.
        EXPECT_EQ(part.Mode, TKYNData::kModeTransparent);
        ASSERT_EQ(part.Users.Count(), 1u);
        EXPECT_EQ(part.Users.GetUser(0).UserName, "Kept");
    }

    // Cancel in the user dialog drops a new user and leaves a changed one as it was.
    const auto shown = WhenShown<TfrmKYNParam>([](TfrmKYNParam& form) {
        WhenShown<TfrmKYNUserEditor>([](TfrmKYNUserEditor& user) {
            TypeName(user, QStringLiteral("Dropped"));
            ClickButton(user.CancelButton());
        });
        ClickButton(form.UsersPage().AddButton());
        WhenShown<TfrmKYNUserEditor>([](TfrmKYNUserEditor& user) {
            TypeName(user, QStringLiteral("Changed"));
            ClickButton(user.CancelButton());
        });
        ClickLine(form, 0);
        ClickButton(form.UsersPage().EditButton());
        EXPECT_EQ(LinesOf(form), QStringList{"Kept"});
        ClickButton(form.OkButton());
    });
    ChooseMenuItem(project, Shared::FingerprintParameters);
    ASSERT_TRUE(*shown);
    ASSERT_EQ(part.Users.Count(), 1u);
    EXPECT_EQ(part.Users.GetUser(0).UserName, "Kept");
}

TEST_F(UserModuleDialogTest, TheUserListActsOnTheChosenLineOnlyAndTheOtherModeKeepsTheUsers) {
    Start(Keyboard::Vant2Touch);
    TAbstractProject& project = NewProject(kVant2TouchType);
    TTouchData& part = PartOf<TTouchData>(project);
    // The mode and three users are set straight in the data, so the dialog opens with them listed
    // and row 0 current.
    part.Mode = TTouchData::kModeSecure;
    for (const char* name : {"One", "Two", "Three"}) {
        TTouchUser& user = part.Users.AddNew();
        user.UserName = name;
        user.KeyCode = std::string(8, name[0]);
    }
    const auto shown = WhenShown<TfrmTouchParam>([](TfrmTouchParam& form) {
        TUserListPage& users = form.UsersPage();
        // Row 0 is current on opening, so Edit is enabled and Remove acts on "One" without a click
        // on a line.
        EXPECT_EQ(users.List().currentRow(), 0);
        EXPECT_TRUE(users.EditButton().isEnabled());
        ClickButton(form.UsersPage().RemoveButton());
        EXPECT_EQ(LinesOf(form), (QStringList{"Two", "Three"}));
        // No line is chosen now: Edit and Remove do nothing until one is.
        EXPECT_TRUE(users.List().selectedItems().isEmpty());
        // Result is false here, because neither Edit nor Remove opens a user dialog while no line
        // is selected.
        const auto opened = WhenShown<TfrmTouchUserEditor>([](TfrmTouchUserEditor&) {}, 3);
        ClickButton(users.EditButton());
        ClickButton(users.RemoveButton());
        EXPECT_FALSE(*opened);
        EXPECT_EQ(LinesOf(form), (QStringList{"Two", "Three"}));
        ClickLine(form, 1);
        ClickButton(users.RemoveButton());
        ClickLine(form, 0);
        ClickButton(users.RemoveButton());
        EXPECT_FALSE(users.EditButton().isEnabled());
        EXPECT_FALSE(users.RemoveButton().isEnabled());
        // Cancel discards every removal, so the data still holds three users.
        ClickButton(form.CancelButton());
    });
    DoubleClickGlyph<TTouchController>(project);
    ASSERT_TRUE(*shown);
    EXPECT_EQ(part.Users.Count(), 3u);

    // Switched off, the reader keeps its users.
    const auto off = WhenShown<TfrmTouchParam>([](TfrmTouchParam& form) {
        // The other mode button switches the reader off and hides the secure tabs. The users stay
        // in the data.
        ClickButton(form.OtherModeButton());
        EXPECT_FALSE(form.SecureTabs().isVisible());
        ClickButton(form.OkButton());
    });
    DoubleClickGlyph<TTouchController>(project);
    ASSERT_TRUE(*off);
    EXPECT_EQ(part.Mode, TTouchData::kModeOff);
    EXPECT_EQ(part.Users.Count(), 3u);
    // Only the mode changed, and OK still marks the project modified.
    EXPECT_TRUE(project.Modified());
}

// The fingerprint user dialog on a user of a VANT-II keyboard's module, outside any parameters
// dialog.
class FingerprintUserTest : public UserModuleDialogTest {
  protected:
    FingerprintUserTest() { Start(Keyboard::Vant2Fingerprint); }

    // Bundles the program's UI, fingerprint and touch drivers with files, whose queued answers are
    // the paths the file dialogs give back.
    TUserModuleServices Services() {
        return {program->Ui(), program->FingerPrints(), program->Touches(), files};
    }
    // Opens the user dialog on the user and drives it.
    int Edit(TKYNUser& user, std::function<void(TfrmKYNUserEditor&)> drive) {
        // Registered first because EditKYNUser runs the modal dialog and returns its result only
        // after the dialog has closed.
        const auto shown = WhenShown<TfrmKYNUserEditor>(std::move(drive));
        const int result = EditKYNUser(user, Services(), window.get());
        EXPECT_TRUE(*shown);
        return result;
    }
    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // ASSERT_TRUE in a void helper returns from the helper on failure, so nothing is written when
    // the file cannot be opened.
    void WriteFile(const char* name, const std::vector<std::uint8_t>& bytes) const {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
};

TEST_F(FingerprintUserTest, ATemplateSavedToAFileOpensAgainForAnotherUser) {
    const std::vector<std::uint8_t> finger = FingerOf(200, 4);
    kyn.fingerTemplate = finger;
    TKYNUser first;
    // The path the save dialog will answer with.
    files.saveAnswers.push_back(PathOf("first.ft"));
    EXPECT_EQ(Edit(first,
                   [](TfrmKYNUserEditor& user) {
                       // With no template yet, Save is disabled and the label reads "(none)".
                       EXPECT_FALSE(user.SaveButton().isEnabled());
                       EXPECT_EQ(user.TemplateSizeLabel().text(), QStringLiteral("(none)"));
                       ClickButton(user.ScanButton());
                       // The name typed is proposed before OK stores it, never as a path.
                       TypeName(user, QStringLiteral("../Kassa/1"));
                       ClickButton(user.SaveButton());
                       ClickButton(user.OkButton());
                   }),
              QDialog::Accepted);
    // "../Kassa/1" is proposed as "___Kassa_1.ft": the leading "../" becomes "___" and the other
    // slash becomes "_".
    EXPECT_EQ(files.proposed, QStringList{"___Kassa_1.ft"});
    std::string saved;
    ASSERT_EQ(ReadTemplateFile(PathOf("first.ft").toStdString(), saved), TemplateFileResult::Ok);
    EXPECT_EQ(saved, AsString(finger));
    EXPECT_EQ(first.Template, AsString(finger));
    // Only the proposed file name is changed; the user's name is stored as typed.
    EXPECT_EQ(first.UserName, "../Kassa/1");

    TKYNUser second;
    files.openAnswers.push_back(PathOf("first.ft"));
    EXPECT_EQ(Edit(second,
                   [](TfrmKYNUserEditor& user) {
                       ClickButton(user.OpenButton());
                       // Opening the saved file loads the 200-byte template into the new user and
                       // enables Save.
                       EXPECT_EQ(user.TemplateSizeLabel().text(), QStringLiteral("size=200"));
                       EXPECT_TRUE(user.SaveButton().isEnabled());
                       ClickButton(user.OkButton());
                   }),
              QDialog::Accepted);
    EXPECT_EQ(second.Template, AsString(finger));
    EXPECT_TRUE(ui.messages.empty()) << Messages();
}

TEST_F(FingerprintUserTest, AFileThatIsNoTemplateFileLoadsNothingAndSaysWhy) {
    const std::string corrupted = "Sorry. File is corrupted or invalid file format!";
    // damaged flips one bit at offset 40 of a valid file; foreign changes the file's first byte.
    std::vector<std::uint8_t> damaged = EncodeTemplateFile(AsString(FingerOf(100, 5)));
    damaged[40] ^= 0x01;
    std::vector<std::uint8_t> foreign = EncodeTemplateFile(AsString(FingerOf(100, 5)));
    foreign[0] = 'X';
    // Files of 31 and 1025 bytes of 'K', each refused with the same message as the damaged and
    // foreign files.
    WriteFile("short.ft", std::vector<std::uint8_t>(31, 'K'));
    WriteFile("long.ft", std::vector<std::uint8_t>(1025, 'K'));
    WriteFile("damaged.ft", damaged);
    WriteFile("foreign.ft", foreign);
    const struct {
        const char* file;
        std::string message;
    } cases[] = {
        {"short.ft", corrupted},
        {"long.ft", corrupted},
        {"damaged.ft", corrupted},
        {"foreign.ft", corrupted},
        {"missing.ft", "File opening error!"},
    };
    TKYNUser user;
    // The user's existing 50-byte template. Every refused file must leave it in place, and the
    // label must still read "size=50".
    user.Template = AsString(FingerOf(50, 6));
    for (const auto& c : cases) {
        // Messages are cleared for each case, so exactly one message per file is checked.
        ui.messages.clear();
        files.openAnswers.push_back(PathOf(c.file));
        Edit(user, [](TfrmKYNUserEditor& form) {
            ClickButton(form.OpenButton());
            EXPECT_EQ(form.TemplateSizeLabel().text(), QStringLiteral("size=50"));
            ClickButton(form.OkButton());
        });
        ASSERT_EQ(ui.messages.size(), 1u) << c.file;
        EXPECT_EQ(ui.messages[0].text, c.message) << c.file;
        EXPECT_EQ(ui.messages[0].title, "Error!") << c.file;
        EXPECT_EQ(user.Template, AsString(FingerOf(50, 6))) << c.file;
    }
}

TEST_F(FingerprintUserTest, ATemplateAFileCannotHoldIsRefusedBeforeAFileIsChosen) {
    // 18 and 1012 are just outside the range of 19 to 1011 that the message gives; 8 is well below
    // it.
    for (const std::size_t size : {8u, 18u, 1012u}) {
        ui.messages.clear();
        files.proposed.clear();
        TKYNUser user;
        user.UserName = "Ivanov";
        user.Template = AsString(FingerOf(size, 8));
        Edit(user, [](TfrmKYNUserEditor& form) {
            ASSERT_TRUE(form.SaveButton().isEnabled());
            ClickButton(form.SaveButton());
        });
        // The size is refused before any file is asked for, so no file name was proposed.
        EXPECT_TRUE(files.proposed.empty()) << size;
        ASSERT_EQ(ui.messages.size(), 1u) << size;
        EXPECT_EQ(ui.messages[0].text,
                  "Saving of file failed! The template is " + std::to_string(size) +
                      " bytes long, and a template file holds a template of 19 to 1011 bytes.");
        EXPECT_EQ(user.Template.size(), size);
    }
    // A failure to write says so; the user's template stays.
    TKYNUser user;
    user.Template = AsString(FingerOf(100, 9));
    ui.messages.clear();
    // A path into a folder that does not exist, so writing the file fails.
    files.saveAnswers.push_back(PathOf("no/such/folder.ft"));
    Edit(user, [](TfrmKYNUserEditor& form) { ClickButton(form.SaveButton()); });
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Saving of file failed!");
}

TEST_F(FingerprintUserTest, AFailedOrCancelledCaptureShowsItsMessageOnceAndChangesNothing) {
    const struct {
        const char* name;
        std::function<void(FingerprintUserTest&)> spoil;
        int code;  // 1: cancelled, nothing shown
    } cases[] = {
        {"the module falls quiet",
         [](FingerprintUserTest& t) { t.kyn.faults.muteOn = 0x02020000; }, 5002},
        {"the user cancels", [](FingerprintUserTest& t) { t.ui.cancelSearchAfterChecks = 3; }, 1},
        {"the module gives an empty template", [](FingerprintUserTest& t) {
             t.kyn.fingerTemplate.clear();
         }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults, the template, the cancellation and the messages are reset for each case, so one
        // case's setting does not carry into the next.
        kyn.faults = {};
        kyn.fingerTemplate = FingerOf(100, 10);
        ui.cancelSearchAfterChecks = -1;
        ui.messages.clear();
        c.spoil(*this);
        TKYNUser user;
        user.Template = AsString(FingerOf(60, 11));
        Edit(user, [](TfrmKYNUserEditor& form) {
            ClickButton(form.ScanButton());
            EXPECT_TRUE(form.isEnabled());
            EXPECT_EQ(form.TemplateSizeLabel().text(), QStringLiteral("size=60"));
            ClickButton(form.OkButton());
        });
        EXPECT_EQ(user.Template, AsString(FingerOf(60, 11)));
        // Codes 0 and 1 show no message: an empty template and a cancel are both silent. Any other
        // code shows ErrorCodeToText of that code once.
        if (c.code <= 1) {
            EXPECT_TRUE(ui.messages.empty()) << Messages();
        } else {
            ASSERT_EQ(ui.messages.size(), 1u) << Messages();
            EXPECT_EQ(ui.messages[0].text, ErrorCodeToText(c.code));
        }
    }
}

TEST_F(FingerprintUserTest, TheDialogKeepsItsWidthWhenAFingerIsTaken) {
    struct Case {
        int language;
        const char* none;
        const char* size;
    };
    const Case cases[] = {{StringTable::kEnglish, "(none)", "size=1500"},
                          {StringTable::kRussian, "(нет)", "размер=1500"}};
    // A 1500-byte template gives a longer size text in each language than "(none)" does.
    kyn.fingerTemplate = FingerOf(1500, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Strings().SetLanguage(c.language);
        TKYNUser user;
        Edit(user, [&c](TfrmKYNUserEditor& form) {
            EXPECT_EQ(form.TemplateSizeLabel().text().toStdString(), c.none);
            const int width = form.width();
            ClickButton(form.ScanButton());
            // Lets pending events run, so that any resize the new label causes happens before the
            // width is compared.
            QCoreApplication::processEvents();
            EXPECT_EQ(form.TemplateSizeLabel().text().toStdString(), c.size);
            EXPECT_EQ(form.width(), width);
        });
    }
    // Sets the language back to English so that later tests read the English texts.
    Strings().SetLanguage(StringTable::kEnglish);
}

TEST_F(FingerprintUserTest, ANameTakesOnlyWhatTheModulesCodePageHolds) {
    TKYNUser user;
    Edit(user, [](TfrmKYNUserEditor& form) {
        TypeName(form, QStringLiteral("Петров"));
        EXPECT_TRUE(form.Message().isEmpty());
        // A character outside what the name may hold is not added: the text stays "Петров" and the
        // message explains why. The next accepted typing clears the message.
        editor_test::TypeText(form.NameEdit(), QStringLiteral("日"));
        EXPECT_EQ(form.NameEdit().text(), QStringLiteral("Петров"));
        EXPECT_EQ(form.Message().toStdString(),
                  "A user's name can hold only Latin and Cyrillic letters, digits and the usual "
                  "signs: the character typed was not taken.");
        editor_test::TypeText(form.NameEdit(), QStringLiteral(" А."));
        EXPECT_TRUE(form.Message().isEmpty());
        ClickButton(form.OkButton());
    });
    EXPECT_EQ(user.UserName, "\xCF\xE5\xF2\xF0\xEE\xE2 \xC0.");
}

// The touch-memory user dialog on a user of a VANT-II keyboard's reader.
class TouchUserTest : public UserModuleDialogTest {
  protected:
    TouchUserTest() { Start(Keyboard::Vant2Touch); }

    int Edit(TTouchUser& user, std::function<void(TfrmTouchUserEditor&)> drive) {
        const auto shown = WhenShown<TfrmTouchUserEditor>(std::move(drive));
        const int result = EditTouchUser(
            user, {program->Ui(), program->FingerPrints(), program->Touches(), files},
            window.get());
        EXPECT_TRUE(*shown);
        return result;
    }
};

TEST_F(TouchUserTest, AnIdentifierIsShownAsFarAsItGoesAndConfirmedOnlyWhole) {
    const struct {
        std::string key;
        const char* label;
        const char* shown;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, "size=8", "08 07 06 05 04 03 02 01"},
        {{}, "(none)", "__ __ __ __ __ __ __ __"},
        // From a file or a device: never read past its end.
        {{1, 2, 3}, "size=3", "03 02 01 __ __ __ __ __"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "size=10", "08 07 06 05 04 03 02 01"},
    };
    for (const auto& c : cases) {
        TTouchUser user;
        user.KeyCode = c.key;
        const int result = Edit(user, [&](TfrmTouchUserEditor& form) {
            EXPECT_EQ(form.KeySizeLabel().text().toStdString(), c.label);
            EXPECT_EQ(form.KeyEdit().displayText().toStdString(), c.shown);
            ClickButton(form.OkButton());
        });
        // Only a whole identifier lets OK through; a shorter one stays open with a message.
        const bool whole = c.key.size() >= 8;
        EXPECT_EQ(result, whole ? QDialog::Accepted : QDialog::Rejected) << c.label;
        // On OK a longer key is cut to its first eight bytes. A shorter key is left as it was,
        // because its dialog was rejected.
        EXPECT_EQ(user.KeyCode, whole ? c.key.substr(0, 8) : c.key) << c.label;
    }
}

TEST_F(TouchUserTest, TypingTurnsLettersBeyondFIntoZeroAndOkWaitsForAllSixteenDigits) {
    TTouchUser user;
    user.UserName = "Old";
    const int result = Edit(user, [](TfrmTouchUserEditor& form) {
        QLineEdit& key = form.KeyEdit();
        key.setFocus();
        key.setCursorPosition(0);
        // 'g' is typed as '0', so the eight characters fill the first four pairs.
        QTest::keyClicks(&key, QStringLiteral("g8070605"));
        EXPECT_EQ(key.displayText(), QStringLiteral("08 07 06 05 __ __ __ __"));
        TypeName(form, QStringLiteral("New"));
        // OK with eight of the sixteen digits keeps the dialog open and shows the message.
        ClickButton(form.OkButton());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Message().toStdString(),
                  "The key data need all 8 bytes (16 hexadecimal digits).");
        key.setFocus();
        // Each pair and its space take three positions, so position 12 starts the fifth pair.
        key.setCursorPosition(12);
        QTest::keyClicks(&key, QStringLiteral("04030201"));
        EXPECT_TRUE(form.Message().isEmpty());
        ClickButton(form.OkButton());
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The typed "08 07 06 05 04 03 02 01", read last first, gives the bytes 1 to 8.
    EXPECT_EQ(user.KeyCode, std::string({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(user.UserName, "New");
}

TEST_F(TouchUserTest, AFailedOrCancelledReadShowsItsMessageOnceAndChangesNothing) {
    const std::string kept = {9, 9, 9, 9, 9, 9, 9, 9};
    const struct {
        const char* name;
        std::function<void(TouchUserTest&)> prepare;
        int code;
    } cases[] = {
        {"no key is touched", [](TouchUserTest&) {}, 6002},
        {"the key's answer is cut short",
         [](TouchUserTest& t) {
             // The key is touched 300 ms after the clock's current time, but its answer is cut to
             // 5 bytes.
             t.touch.faults.keyAnswerSize = 5;
             t.touch.TouchKeyAt(t.clock.NowMs() + 300, {1, 2, 3, 4, 5, 6, 7, 8});
         },
         3003},
        {"the user cancels", [](TouchUserTest& t) { t.ui.cancelTouchAfterChecks = 3; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        touch.faults = {};
        ui.cancelTouchAfterChecks = -1;
        ui.messages.clear();
        c.prepare(*this);
        TTouchUser user;
        user.KeyCode = kept;
        Edit(user, [](TfrmTouchUserEditor& form) {
            ClickButton(form.ScanButton());
            EXPECT_TRUE(form.isEnabled());
            // A failed or cancelled read leaves the edit showing the old key.
            EXPECT_EQ(form.KeyEdit().text(), QStringLiteral("09 09 09 09 09 09 09 09"));
            ClickButton(form.OkButton());
        });
        EXPECT_EQ(user.KeyCode, kept);
        // A cancel shows no message; the other failures each show their code's text once.
        if (c.code == 1) {
            EXPECT_TRUE(ui.messages.empty()) << Messages();
        } else {
            ASSERT_EQ(ui.messages.size(), 1u) << Messages();
            EXPECT_EQ(ui.messages[0].text, ErrorCodeToText(c.code));
        }
    }
}

}  // namespace
}  // namespace zt
