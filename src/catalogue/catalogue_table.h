#pragma once

#include <cstdint>
#include <span>

#include "catalogue/catalogue_spec.h"

namespace zt {

// The device catalogue as data: every row in registration order, which is the order in which
// every lookup meets them (the first match wins). The new-project tree, the lookups of files
// and detected devices and the Linux device rules are all read from here.
std::span<const TRowSpec> CatalogueRows();

// A USB HID identity of the maker's devices.
struct TUsbIdentity {
    std::uint16_t vendorId;
    std::uint16_t productId;
};

// The HID identities of every model that the catalogue reaches over USB (the USB link accepts
// exactly these), in ascending order.
std::span<const TUsbIdentity> CatalogueUsbIdentities();

}  // namespace zt
