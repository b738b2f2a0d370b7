// The program keeps its texts as code page 932 byte strings; the platform gets
// them as UTF-16, so that they read right whatever the system's ANSI code page.
#pragma once

#include <string>

std::wstring WideFromCp932(const char* szText);

// The same for a zero-terminated text in another code page, such as CP_ACP.
std::wstring WideFromCodePage(unsigned nCodePage, const char* szText);
