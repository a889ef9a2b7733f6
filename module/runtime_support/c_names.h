// The assembler label of a C function, which carries a leading underscore on 32-bit x86 Windows and
// none on x86-64.
#pragma once

#define RUNTIME_SUPPORT_TEXT(text) #text
#define RUNTIME_SUPPORT_PREFIX(prefix) RUNTIME_SUPPORT_TEXT(prefix)
#define RUNTIME_SUPPORT_C_NAME(name) RUNTIME_SUPPORT_PREFIX(__USER_LABEL_PREFIX__) #name
