#pragma once

// The Windows headers, with the macros removed that would rename Tessalin's own names
// (`MessageBox`, `Platform::GetEnvironmentVariable`) to their wide Win32 counterparts.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#undef MessageBox
#undef GetEnvironmentVariable
