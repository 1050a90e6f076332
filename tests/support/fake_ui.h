/*
 * Implements UiServices without showing anything: each call is logged into public members that a
 * test reads afterwards, and each question takes its answer from a public deque that the test
 * fills beforehand, falling back to a fixed default when that deque is empty. The progress, search
 * and touch windows each keep a visible flag and a count of cancel checks. Each Show call resets
 * its window's count, so a cancel threshold counts from the latest Show. Tests set the queues and
 * thresholds first, run the code under test, then assert on messages, calls, the dialog records
 * and the state fields at the end.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/ui_services.h"

namespace zt::testing {

// A scripted stand-in for the user: records every message and progress call, answers
// questions from a queue (default: the first button's positive answer, but No where the box
// makes No its default), and can press Cancel after a given number of progress checks. Never
// blocks.
class FakeUi final : public UiServices {
public:
    // One entry per ShowMessage call, holding the arguments as passed, so a test can check the
    // wording and also which buttons were offered.
    struct Message {
        std::string title;
        std::string text;
        MessageIcon icon;
        MessageButtons buttons;
    };

    std::vector<Message> messages;
    // Consumed front first, one per ShowMessage whatever the buttons are; the queued answer is
    // returned as it stands, without being matched against the buttons shown.
    std::deque<MessageAnswer> answers;
    // The Set*Progress calls of the search and touch windows are logged as "position/maximum";
    // SetProgressPercent and the cancel checks are not logged.
    std::vector<std::string> calls;  // progress-window and installer calls, in order
    int driverInstallerRuns = 0;

    // Cancel is reported once the progress (search, touch) window was asked this many times.
    int cancelProgressAfterChecks = -1;
    int cancelSearchAfterChecks = -1;
    int cancelTouchAfterChecks = -1;

    // The message is recorded before any answer is chosen, so a queued answer still leaves its
    // entry in messages.
    MessageAnswer ShowMessage(const std::string& title, const std::string& text, MessageIcon icon,
                              MessageButtons buttons) override {
        messages.push_back({title, text, icon, buttons});
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        // Tested ahead of YesNo, so a default-No box answers No rather than falling through to
        // Yes; any other button set, such as Ok alone, answers Ok.
        if (buttons == MessageButtons::YesNoDefaultNo) {
            return MessageAnswer::No;
        }
        return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
                   ? MessageAnswer::Yes
                   : MessageAnswer::Ok;
    }

    void RunDriverInstaller() override {
        ++driverInstallerRuns;
        calls.push_back("RunDriverInstaller");
    }

    // Resetting the count here makes cancelProgressAfterChecks count from this showing, not from
    // earlier runs.
    void ShowProgressForm() override {
        progressVisible = true;
        progressChecks = 0;
        calls.push_back("ShowProgressForm");
    }
    void HideProgressForm() override {
        progressVisible = false;
        calls.push_back("HideProgressForm");
    }
    void SetProgressPercent(int percent) override { progressPercent = percent; }
    // With cancelProgressAfterChecks = 2, checks 1 and 2 return false, and check 3 and every later
    // one return true until ShowProgressForm resets the count; -1 never cancels.
    bool ProgressCancelled() override {
        ++progressChecks;
        return cancelProgressAfterChecks >= 0 && progressChecks > cancelProgressAfterChecks;
    }

    void ShowSearchProgress() override {
        searchVisible = true;
        searchChecks = 0;
        calls.push_back("ShowSearchProgress");
    }
    void HideSearchProgress() override {
        searchVisible = false;
        calls.push_back("HideSearchProgress");
    }
    // Reads the flag that ShowSearchProgress and HideSearchProgress set, so code under test sees
    // the search window as open between those two calls.
    bool SearchProgressVisible() override { return searchVisible; }
    void SetSearchPicture(const std::string& pictureName) override {
        calls.push_back("SetSearchPicture " + pictureName);
    }
    void SetSearchComment(const std::string& comment) override {
        calls.push_back("SetSearchComment " + comment);
    }
    // For example, SetSearchProgress(3, 10) logs "SetSearchProgress 3/10".
    void SetSearchProgress(int position, int maximum) override {
        calls.push_back("SetSearchProgress " + std::to_string(position) + "/" +
                        std::to_string(maximum));
    }
    bool SearchCancelled() override {
        ++searchChecks;
        return cancelSearchAfterChecks >= 0 && searchChecks > cancelSearchAfterChecks;
    }

    void SetSearchCaption(const std::string& caption) override {
        calls.push_back("SetSearchCaption " + caption);
    }

    void ShowTouchProgress() override {
        touchVisible = true;
        touchChecks = 0;
        calls.push_back("ShowTouchProgress");
    }
    void HideTouchProgress() override {
        touchVisible = false;
        calls.push_back("HideTouchProgress");
    }
    void SetTouchPicture(const std::string& pictureName) override {
        calls.push_back("SetTouchPicture " + pictureName);
    }
    void SetTouchComment(const std::string& comment) override {
        calls.push_back("SetTouchComment " + comment);
    }
    void SetTouchProgress(int position, int maximum) override {
        calls.push_back("SetTouchProgress " + std::to_string(position) + "/" +
                        std::to_string(maximum));
    }
    bool TouchCancelled() override {
        ++touchChecks;
        return cancelTouchAfterChecks >= 0 && touchChecks > cancelTouchAfterChecks;
    }

    // The port dialogs answer from these queues: a choice (or index) is Ok with it, nullopt
    // is Cancel; with the queue empty the dialog answers Ok with what it was shown.
    std::deque<std::optional<SerialPortChoice>> commPortAnswers;
    std::deque<std::optional<int>> commPort485Answers;
    // What the port dialogs were shown, in order.
    struct CommPortDialog {
        SerialPortChoice shown;
        bool autodetection;
        std::vector<PortListEntry> ports;
    };
    std::vector<CommPortDialog> commPortDialogs;
    std::vector<std::vector<PortListEntry>> commPort485Dialogs;

    // The record is taken before choice is changed, so it holds what the dialog was shown; a
    // nullopt answer leaves choice untouched and returns false.
    bool SelectCommPort(SerialPortChoice& choice, bool allowAutodetection,
                        const std::vector<PortListEntry>& ports) override {
        commPortDialogs.push_back({choice, allowAutodetection, ports});
        if (commPortAnswers.empty()) {
            return true;
        }
        const std::optional<SerialPortChoice> answer = commPortAnswers.front();
        commPortAnswers.pop_front();
        if (answer) {
            choice = *answer;
        }
        return answer.has_value();
    }
    // Works like SelectCommPort: the port list is recorded first, and a nullopt answer returns
    // false with portIndex unchanged.
    bool SelectCommPort485(int& portIndex, const std::vector<PortListEntry>& ports) override {
        commPort485Dialogs.push_back(ports);
        if (commPort485Answers.empty()) {
            return true;
        }
        const std::optional<int> answer = commPort485Answers.front();
        commPort485Answers.pop_front();
        if (answer) {
            portIndex = *answer;
        }
        return answer.has_value();
    }

    // Depth rather than a flag: balanced Show/Hide pairs bring it back to 0, and nested shows
    // count up.
    void ShowWaitCursor() override {
        ++waitCursorDepth;
        calls.push_back("ShowWaitCursor");
    }
    void HideWaitCursor() override {
        --waitCursorDepth;
        calls.push_back("HideWaitCursor");
    }

    // The file dialogs answer from this queue (empty: Cancel) and record their titles.
    std::deque<std::string> fileAnswers;
    std::vector<std::string> fileDialogs;

    // The filter is ignored; only the title is recorded.
    std::string AskOpenFileName(const std::string& title, const FileDialogFilter&) override {
        return AnswerFileDialog(title);
    }
    std::string AskSaveFileName(const std::string& title, const FileDialogFilter&) override {
        return AnswerFileDialog(title);
    }

    // Set by the overrides above and read by tests after running the code under test.
    int waitCursorDepth = 0;
    bool progressVisible = false;
    int progressPercent = 0;
    int progressChecks = 0;
    bool searchVisible = false;
    int searchChecks = 0;
    bool touchVisible = false;
    int touchChecks = 0;

  private:
    // The title is recorded before answering, so every dialog leaves one entry, including those
    // that return the empty Cancel answer.
    std::string AnswerFileDialog(const std::string& title) {
        fileDialogs.push_back(title);
        if (fileAnswers.empty()) {
            return {};
        }
        std::string answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

}  // namespace zt::testing
