/*
 * Capture goes to the first registered provider, and the template is cleared first so every
 * outcome starts empty.
 */
#include "comm/fingerprint/fp_manager.h"

namespace zt {

int TFingerPrintManager::Capture(std::string& fingerTemplate) {
    fingerTemplate.clear();
    TAbstractFPProvider* provider = First();
    return provider != nullptr ? provider->Capture(fingerTemplate) : kNoProvider;
}

}  // namespace zt
