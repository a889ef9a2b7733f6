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
  double quantity;  // its answer for a quantity of 1
};

struct CargoView {
  bool loaded = false;
  std::vector<CargoEntry> cargoes;
  // The free vessel name the first cargo makes from the vessels' base name; empty without
  // cargoes. A free name is found by asking the host for one name after another, which takes as
  // long as the fleet is large: asked of every cargo, the report would cost the fleet's square.
  std::string freeName;
};

// Asks every registered cargo what the service would ask it, and the first for a free name.
CargoView ReadCargoService(const std::vector<SimVessel>& vessels, const std::string& nameBase);

}  // namespace simhost
