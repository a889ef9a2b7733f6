// The ways a run is ended from outside that the process can notice before it ends: SIGINT,
// SIGTERM, SIGHUP, SIGQUIT and SIGPIPE, or on Windows the console's Ctrl+C, Ctrl+Break and closing.
#pragma once

#include <filesystem>

namespace simhost {

// From the first call on, each such end calls cleanup first, then ends the process as it would
// have ended without it. cleanup must be safe in a signal's handler. Later calls do nothing.
void CallBeforeEndingSignals(void (*cleanup)());

// Holds the ending signals back while it lives, so that cleanup never sees a change half made.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

// Removes a file; safe in a signal's handler.
void RemoveFileAtOnce(const std::filesystem::path::value_type* path);

}  // namespace simhost
