#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessalin {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

// Reads the default value of a registry key; nothing when the key or its value cannot be read.
using RegistryReader =
    std::function<std::optional<std::string>(RegistryRoot root, std::string_view subKey)>;

// The PureBasic installation directory as the Windows registry names it: the shell command that
// opens PureBasic.exe («"C:\...\PureBasic.exe" "%1"»), read from the keys that the Windows
// version (GetVersion's answer) has, reduced to its directory, ending with a separator; nothing
// when no key gives a directory.
std::optional<std::string> CompilerHomeFromRegistry(std::uint32_t windowsVersion,
                                                    const RegistryReader& read);

// Where the PureBasic installation is, asked in this order: the registry's answer (none on a
// system without one), the environment variable PUREBASIC_HOME (its value, "" when unset), then
// the installation of the compiler that the IDE names to its tools in PB_TOOL_Compiler (the
// folder above the folder of that program). A folder always ends with a separator (`separator`
// is added where it has none); `separator` alone when none of them names a folder.
std::string CompilerHomeInOrder(const std::optional<std::string>& fromRegistry,
                                std::string_view pureBasicHome, std::string_view toolCompiler,
                                char separator);

}  // namespace tessalin
