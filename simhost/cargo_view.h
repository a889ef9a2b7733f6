// The cargo service's view of the vessels: the cargoes registered with it and their answers.
#pragma once

#include <string>
#include <vector>

#include "simhost/world.h"

namespace simhost {

struct CargoEntry {
  std::string vessel;  // the name of the vessel the cargo answers with, or its handle
  int cargoType;
  std::string attachment;  // the identifier of the attachment it answers with, else its handle
  bool attachmentKnown;    // the attachment is one its vessel created
  bool queryA, queryB;
  double quantity;         // its answer for a quantity of 1
  std::string uniqueName;  // the free vessel name it makes from the vessels' base name
};

struct CargoView {
  bool loaded = false;
  std::vector<CargoEntry> cargoes;
};

// Asks every registered cargo what the service would ask it.
CargoView ReadCargoService(const std::vector<SimVessel>& vessels, const std::string& nameBase);

}  // namespace simhost
