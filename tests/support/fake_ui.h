#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/ui_services.h"

namespace zt::testing {

// A scripted stand-in for the user: records every message and progress call, answers
// questions from a queue (default: the first button's positive answer), and can press
// Cancel after a given number of progress checks. Never blocks.
class FakeUi final : public UiServices {
public:
    struct Message {
        std::string title;
        std::string text;
        MessageIcon icon;
        MessageButtons buttons;
    };

    std::vector<Message> messages;
    std::deque<MessageAnswer> answers;
    std::vector<std::string> calls;  // progress-window and installer calls, in order
    int driverInstallerRuns = 0;

    // Cancel is reported once the progress (or search) window was asked this many times.
    int cancelProgressAfterChecks = -1;
    int cancelSearchAfterChecks = -1;

    MessageAnswer ShowMessage(const std::string& title, const std::string& text, MessageIcon icon,
                              MessageButtons buttons) override {
        messages.push_back({title, text, icon, buttons});
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
                   ? MessageAnswer::Yes
                   : MessageAnswer::Ok;
    }

    void RunDriverInstaller() override {
        ++driverInstallerRuns;
        calls.push_back("RunDriverInstaller");
    }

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
    bool SearchProgressVisible() override { return searchVisible; }
    void SetSearchPicture(const std::string& pictureName) override {
        calls.push_back("SetSearchPicture " + pictureName);
    }
    void SetSearchComment(const std::string& comment) override {
        calls.push_back("SetSearchComment " + comment);
    }
    void SetSearchProgress(int position, int maximum) override {
        calls.push_back("SetSearchProgress " + std::to_string(position) + "/" +
                        std::to_string(maximum));
    }
    bool SearchCancelled() override {
        ++searchChecks;
        return cancelSearchAfterChecks >= 0 && searchChecks > cancelSearchAfterChecks;
    }

    bool progressVisible = false;
    int progressPercent = 0;
    int progressChecks = 0;
    bool searchVisible = false;
    int searchChecks = 0;
};

}  // namespace zt::testing
