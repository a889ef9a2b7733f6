// Tarrock, the module's one vessel class: a cargo module the Ostrel cargo service can handle.
#pragma once

#include "cargo/custom_cargo.h"
#include "host/vessel_api.h"
#include "vessel/tarrock_configuration.h"

class Tarrock : public VESSEL4, public Ostrel::CustomCargo {
 public:
  static constexpr double REST_SPEED = tarrock_configuration::REST_SPEED;
  static constexpr double REST_HEIGHT = tarrock_configuration::REST_HEIGHT;

  Tarrock(OBJHANDLE vessel, int flightModel);

  void clbkSetClassCaps(FILEHANDLE cfg) override;
  void clbkPostStep(double simt, double simdt, double mjd) override;

  Ostrel::CargoDescription CargoDescriptionOf() const override;
  OBJHANDLE CargoVessel() const override;
  ATTACHMENTHANDLE CargoAttachment() const override;

 private:
  void LandUpright(double height);

  // cargoType 0; the fields the service defines stay zero, so a copy never carries garbage.
  Ostrel::CargoDescription cargoDescription{};
  ATTACHMENTHANDLE attachmentHandle = nullptr;
};
