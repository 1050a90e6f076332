/*
 * Keeps the single installed editors object in a function-local static pointer, which starts as
 * null and may be reset to null.
 */
#include "model/ContentEditors.h"

namespace zt {
namespace {

TContentEditors*& Installed() {
    static TContentEditors* editors = nullptr;
    return editors;
}

}  // namespace

void InstallContentEditors(TContentEditors* editors) {
    Installed() = editors;
}

TContentEditors* InstalledContentEditors() {
    return Installed();
}

}  // namespace zt
