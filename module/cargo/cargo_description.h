// CargoDescription, the record a custom cargo gives the cargo service about itself.
#pragma once

#include <cstdint>

namespace Ostrel {

// 40 bytes, 8-byte aligned, cargoType first. The service defines the remaining fields; this
// module never gives them values of its own, so they stay zero from value-initialisation.
struct CargoDescription {
  std::int32_t cargoType;
  std::int32_t serviceWord;
  double serviceValues[4];
};

static_assert(sizeof(CargoDescription) == 40);
static_assert(alignof(CargoDescription) == 8);

}  // namespace Ostrel
