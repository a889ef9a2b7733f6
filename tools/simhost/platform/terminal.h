// Whether stderr is a terminal that shows a line rewritten in place.
#pragma once

namespace simhost {

// True when stderr is a terminal; on Windows its console is then also made to understand the
// escape sequence that clears the line, as terminals elsewhere do.
bool ProgressTerminal();

}  // namespace simhost
