// A handler the C library runs when the process ends through exit or quick_exit.
#pragma once

namespace simhost {

// Once for the process: handler runs on every exit and quick_exit from now on, with the status
// given there where the system tells it, else with -1.
void CallOnExit(void (*handler)(int status));

}  // namespace simhost
