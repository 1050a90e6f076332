/*
 * Reads a key through the first registered provider only; the key is cleared beforehand so it is
 * empty even when no provider exists.
 */
#include "comm/touch/touch_manager.h"

namespace zt {

int TTouchManager::ReadKey(std::string& key) {
    key.clear();
    TAbstractTouchProvider* provider = First();
    return provider != nullptr ? provider->ReadKey(key) : kNoProvider;
}

}  // namespace zt
