// The cargo service the host currently sees.
#include "standin_host/cargo_service_view.h"

namespace standin {

namespace {
const StandinCargoService* attached = nullptr;
}

void AttachCargoService(const StandinCargoService* service) { attached = service; }

const StandinCargoService* CargoService() { return attached; }

}  // namespace standin
