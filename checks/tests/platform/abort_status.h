// How a death test's child that called abort shows its end to the parent.
#pragma once

// exitStatus as a death test's predicate receives it.
bool EndedByAbort(int exitStatus);
