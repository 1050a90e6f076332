#pragma once

namespace zt {

class TErrorManager;
class UiServices;

// What an upload does with the messages of its compile, after it has shown the message
// list: with errors the user is told that the project cannot be uploaded (an error box) and
// the result is rc::kCompileErrors; with warnings the user is asked whether to go on, and a
// No gives rc::kCancelled; otherwise, and after a Yes, the result is rc::kOk. Hints and plain
// lines never stop an upload. Neither stopping code shows a further error box.
int ConfirmCompileResult(const TErrorManager& errors, UiServices& ui);

}  // namespace zt
