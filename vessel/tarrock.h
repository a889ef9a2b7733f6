// Tarrock, the module's one vessel class: a cargo module the Ostrel cargo service can handle.
#pragma once

#include "cargo/custom_cargo.h"
#include "host/vessel_api.h"

class Tarrock : public VESSEL4, public Ostrel::CustomCargo {
 public:
  Tarrock(OBJHANDLE vessel, int flightModel);

  Ostrel::CargoDescription CargoDescriptionOf() const override;
  OBJHANDLE CargoVessel() const override;
  ATTACHMENTHANDLE CargoAttachment() const override;

 private:
  // cargoType 0; the fields the service defines stay zero, so a copy never carries garbage.
  Ostrel::CargoDescription cargoDescription{};
  ATTACHMENTHANDLE attachmentHandle = nullptr;
};
