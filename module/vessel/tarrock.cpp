// Tarrock's construction and its answers to the cargo service.
#include "vessel/tarrock.h"

Tarrock::Tarrock(OBJHANDLE vessel, int flightModel) : VESSEL4(vessel, flightModel) {}

Ostrel::CargoDescription Tarrock::CargoDescriptionOf() const { return cargoDescription; }

OBJHANDLE Tarrock::CargoVessel() const { return GetHandle(); }

ATTACHMENTHANDLE Tarrock::CargoAttachment() const { return attachmentHandle; }
