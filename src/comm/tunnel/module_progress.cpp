/*
 * Turns a module provider's (code, value) notifications into calls on its progress window. A step
 * moves the bar and cycles the pictures. Begin shows the window and end hides it. The provider's
 * finding and setting-up codes set their text and picture, and any other code goes to the
 * subclass's ShowOwn. The two call tables bind UiModuleWindow either to the search window or to
 * the touch window of UiServices.
 */
#include "comm/tunnel/module_progress.h"

#include <array>

#include "base/clock.h"
#include "base/languages.h"
#include "base/progress.h"

namespace zt {
namespace {

// The pictures cycle on each step and each setting-up notice, and Begin restarts them at the first
// one.
constexpr std::array<const char*, 3> kProgressPictures{"progr0_jpg", "progr1_jpg", "progr2_jpg"};
constexpr const char* kFindingPicture = "search_jpg";

}  // namespace

// Both tables list the calls in UiWindowCalls' member order: show, hide, picture, comment,
// progress, cancelled.
const UiWindowCalls kSearchWindowCalls{
    &UiServices::ShowSearchProgress, &UiServices::HideSearchProgress,
    &UiServices::SetSearchPicture,   &UiServices::SetSearchComment,
    &UiServices::SetSearchProgress,  &UiServices::SearchCancelled,
};
const UiWindowCalls kTouchWindowCalls{
    &UiServices::ShowTouchProgress, &UiServices::HideTouchProgress,
    &UiServices::SetTouchPicture,   &UiServices::SetTouchComment,
    &UiServices::SetTouchProgress,  &UiServices::TouchCancelled,
};

ModuleProgressNotifier::ModuleProgressNotifier(ModuleWindow& window, Pump& pump, Codes codes,
                                               const TextIds& texts)
    : window_(window), pump_(pump), codes_(codes), texts_(texts) {}

void ModuleProgressNotifier::NextProgressPicture() {
    window_.SetPicture(kProgressPictures[static_cast<std::size_t>(progressPicture_)]);
    // The index wraps at the table size, going 0, 1, 2, 0 with three pictures, so the stored index
    // always names the picture after the one just shown.
    progressPicture_ = (progressPicture_ + 1) % static_cast<int>(kProgressPictures.size());
}

WindowAnswer ModuleProgressNotifier::Notify(int code, int value) {
    if (code == kProgressStep) {
        window_.SetProgress(value, 100);
        NextProgressPicture();
        if (connected_) {
            window_.SetComment(Text(texts_.dataTransfer));
        }
    } else if (code == kProgressBegin) {
        // The cycle restarts at the first picture each time the window is shown again.
        progressPicture_ = 0;
        window_.Show();
    } else if (code == kProgressEnd) {
        window_.Hide();
    } else if (code == codes_.finding) {
        window_.SetComment(Text(texts_.finding));
        window_.SetPicture(kFindingPicture);
    } else if (code == codes_.settingUp) {
        NextProgressPicture();
        window_.SetComment(Text(texts_.settingUp));
    } else {
        ShowOwn(code, value);
    }
    // Events run after every code, the provider's own codes included, so a Cancel click is seen by
    // Cancelled on this same call.
    pump_.ProcessEvents();
    return window_.Cancelled() ? WindowAnswer::Cancel : WindowAnswer::Continue;
}

}  // namespace zt
