// Which kind of system the tests run on, for the tests that only make sense on one kind: they are
// skipped on the other, saying why.
#pragma once

#if defined(_WIN32)
inline constexpr bool ON_WINDOWS = true;
inline constexpr char NULL_DEVICE[] = "NUL";
#else
inline constexpr bool ON_WINDOWS = false;
inline constexpr char NULL_DEVICE[] = "/dev/null";
#endif
