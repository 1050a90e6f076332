/*
 * Registers the two messages only the second-generation compiler gives, each in English and
 * Russian, and keeps their text ids in file-level state. The getters look the ids up through Text,
 * so RegisterZeptCompilerTexts has to run first; before that both ids are still -1.
 */
#include "compilers/zeptCompilerTexts.h"

#include "base/languages.h"
#include "compilers/zeptCompiler.h"

namespace zt {
namespace {

struct ZeptCompilerTextIds {
    int tooManyMultiCellKeys = -1;
    int tooManyUsers = -1;
};

ZeptCompilerTextIds ids;
bool registered = false;

}  // namespace

void RegisterZeptCompilerTexts() {
    if (registered) {
        return;
    }
    // The flag is set first, so any later call returns at once and each text is registered only
    // once.
    registered = true;
    ids.tooManyMultiCellKeys = RegisterText(
        "Too many keys of several cells: the device can tell apart at most 255 of them on all "
        "layers together",
        "Слишком много составных клавиш: устройство различает не более 255 таких клавиш на "
        "всех слоях вместе");
    ids.tooManyUsers = RegisterText("Too many users: the module holds at most ",
                                    "Слишком много пользователей: модуль вмещает не более ");
}

std::string TooManyMultiCellKeysText() {
    return Text(ids.tooManyMultiCellKeys);
}

std::string TooManyUsersText(std::size_t limit) {
    // The limit is appended right after the text, so a limit of 40 gives "...the module holds at
    // most 40".
    return Text(ids.tooManyUsers) + std::to_string(limit);
}

}  // namespace zt
