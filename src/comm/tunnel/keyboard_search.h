#pragma once

namespace zt {

class Clock;
class Pump;
class TAbstractProtocolLayer;
class TCommManager;
class TProjectRegistry;
class UiServices;

// What a module provider works with: the device search and the protocol list, the catalogue
// rows that say which keyboard carries which module, the user, and time.
struct ModuleProviderServices {
    TCommManager& comm;
    const TProjectRegistry& rows;
    UiServices& ui;
    Pump& pump;
    Clock& clock;
};

// Searches the protocol's link for keyboards and opens the protocol at the first one, in
// search order, that this protocol identified and whose catalogue row carries the feature
// (kFeatureFingerprint, kFeatureTouchMemory). 0 when the protocol was opened there; a search
// or open failure as it came; 3004 when no device answered at all; missingCode when devices
// answered but none carries the feature.
int OpenKeyboardWithFeature(const ModuleProviderServices& services,
                            TAbstractProtocolLayer& protocol, int feature, int missingCode);

}  // namespace zt
