// Text that simhost did not write itself, a host log line say, as a terminal may be shown it.
#pragma once

#include <string>
#include <string_view>

namespace simhost {

// Control characters (U+0000 to U+001F, U+007F to U+009F), on which a terminal would act, escaped
// as the JSON summary escapes them (\n, \t, \u001b); bytes that are not UTF-8 each replaced by
// U+FFFD, as the summary replaces them. Everything else as it was.
std::string TerminalText(std::string_view text);

}  // namespace simhost
