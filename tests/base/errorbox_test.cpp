/*
 * Checks that error codes map to their texts in the current language, and how ShowErrorMessage
 * reacts to them. Success and cancel show nothing, other codes show an error box with an Ok
 * button, and the two missing-driver codes ask a Yes/No question. That question runs the driver
 * installer only when the queued answer is Yes. The language lives in the shared string table, so
 * every test leaves it English for the tests after it.
 */
#include "base/errorbox.h"

#include <gtest/gtest.h>

#include "base/errorcodes.h"
#include "base/languages.h"
#include "support/fake_ui.h"

namespace zt {
namespace {

class ErrorBoxTest : public ::testing::Test {
protected:
    // Runs once for the suite, before the first test, because every test here looks the error
    // texts up.
    static void SetUpTestSuite() { RegisterErrorTexts(); }
    // Needed after each test because the Russian test switches the language of the table that all
    // later tests read.
    void TearDown() override { Strings().SetLanguage(StringTable::kEnglish); }
};

TEST_F(ErrorBoxTest, EveryGroupOfCodesHasItsText) {
    const std::string internal = "Internal error. Please contact Kovra.\r\nCode ";
    const std::string communication = "Communication failed(Device error)";
    struct Row {
        int code;
        std::string text;
    };
    // The codes fall into groups. Some give an empty text. Several share the internal-error text
    // with the code appended, such as 1000 giving the prefix followed by "1000". A few share the
    // communication failure text. The rest listed here, -1 included, get the unknown-error text
    // with the code in brackets, as 8 gives "Sorry. Unknown error.(8)".
    const Row rows[] = {
        {0, ""},
        {1, ""},
        {13, ""},
        {1002, ""},
        {1003, ""},
        {4, "Unable to access interface. Potentially it is used by another program!"},
        {6, internal + "6"},
        {1000, internal + "1000"},
        {1004, internal + "1004"},
        {1005, internal + "1005"},
        {2000, internal + "2000"},
        {2001, internal + "2001"},
        {2002, internal + "2002"},
        {3001, internal + "3001"},
        {3002, internal + "3002"},
        {7, "Configurations of ZEPT project and connected device are not same!"},
        {9, "Verification fail!"},
        {10, "Connected device is not supported by this version of program"},
        {11, "Connected device does not support firmware update !"},
        {12, "Not enought space in device for configuration uploading!!"},
        {100, "Couldn't open file."},
        {101, "File corrupted or has invalid format!"},
        {102, "Format of file is not supported!"},
        {103, "File size is too big!"},
        {104, "File reading error!"},
        {105, "File writing error!"},
        {106, "Couldn't create file!"},
        {1001, "Sorry, this version of Windows is not supported!"},
        {1007, "Current version of Windows does not support USB HID devices!"},
        {1008,
         "This port cannot switch the RS485 converter to sending: it has no RTS line and "
         "no RS485 mode."},
        {2003, communication},
        {2005, communication},
        {2008, communication},
        {3003, communication},
        {3004, "Device not found!"},
        {4002, "Device not found!"},
        {5001, "KYN module communication failed(Device error)!"},
        {5002, "KYN module communication failed(Device error)!"},
        {5003, "Connected device does not include firngerprint reader!"},
        {6001, "Touch module communication failed(Device error)!"},
        {6003, "Connected device does not include Touch reader!"},
        {2, "Sorry. Unknown error.(2)"},
        {3, "Sorry. Unknown error.(3)"},
        {5, "Sorry. Unknown error.(5)"},
        {8, "Sorry. Unknown error.(8)"},
        {1006, "Sorry. Unknown error.(1006)"},
        {2009, "Sorry. Unknown error.(2009)"},
        {-1, "Sorry. Unknown error.(-1)"},
    };
    // The code is streamed into the failure output, so a mismatch names the row that failed.
    for (const Row& row : rows) {
        EXPECT_EQ(ErrorCodeToText(row.code), row.text) << row.code;
    }
}

TEST_F(ErrorBoxTest, RussianTextsFollowTheLanguage) {
    Strings().SetLanguage(StringTable::kRussian);
    EXPECT_EQ(ErrorCodeToText(3004), "Устройство не обнаружено");
    EXPECT_EQ(ErrorCodeToText(8), "Неизвестная ошибка(8)");
    EXPECT_EQ(ErrorCodeToText(1000), "Внутренняя ошибка. Обратитесь разработчику.\r\nCode 1000");
}

TEST_F(ErrorBoxTest, SuccessAndCancelShowNothing) {
    testing::FakeUi ui;
    // Cancel is treated like success: neither adds anything to the fake UI's message list.
    ShowErrorMessage(ui, rc::kOk);
    ShowErrorMessage(ui, rc::kCancelled);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ErrorBoxTest, ShowsTheMessageInAnErrorBox) {
    testing::FakeUi ui;
    ShowErrorMessage(ui, rc::kVerifyFailed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Error!");
    EXPECT_EQ(ui.messages[0].text, "Verification fail!");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
}

TEST_F(ErrorBoxTest, MissingDriverAsksAndInstallsOnlyOnYes) {
    // Both codes must ask the same question. Each pass builds fresh fake UIs, so only its own
    // queued answer decides whether the installer runs.
    for (const int code : {rc::kDriverMissing, rc::kDriverNotOpen}) {
        testing::FakeUi declined;
        declined.answers = {MessageAnswer::No};
        ShowErrorMessage(declined, code);
        ASSERT_EQ(declined.messages.size(), 1u);
        EXPECT_EQ(declined.messages[0].text,
                  "Kovra PS/2 driver is not installed!\r\nWould you like to install now?");
        EXPECT_EQ(declined.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(declined.driverInstallerRuns, 0);

        testing::FakeUi accepted;
        accepted.answers = {MessageAnswer::Yes};
        ShowErrorMessage(accepted, code);
        // Accepting still shows just the one question; no further box follows the installer run.
        EXPECT_EQ(accepted.messages.size(), 1u);
        EXPECT_EQ(accepted.driverInstallerRuns, 1);
    }
}

}  // namespace
}  // namespace zt
