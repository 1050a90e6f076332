#pragma once

#include <span>
#include <string>
#include <vector>

#include "catalogue/catalogue_table.h"

namespace zt {

// The name of the rules file: udev reads rules files in name order, and the tag that gives
// the logged-in user access is acted on by 73-seat-late.rules, so the file sorts before it.
inline constexpr const char* kUdevRulesFileName = "70-zeptool.rules";

// The udev rules that give the user logged in at the machine access to the hidraw nodes of
// the devices with these identities (the program reaches them through hidapi's hidraw
// backend), one rule per identity.
std::string UdevRules(std::span<const TUsbIdentity> identities);

// Every USB identity the program opens through hidraw: the catalogue's (the USB link's) and
// the card reader's in HID mode (its test reads it directly), in ascending order, each once.
std::vector<TUsbIdentity> ProgramUsbIdentities();

}  // namespace zt
