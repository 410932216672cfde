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
// version (GetVersion's answer) has, reduced to its directory, ending with a separator ("\" when
// no key gives one).
std::string CompilerHomeFromRegistry(std::uint32_t windowsVersion, const RegistryReader& read);

// Where there is no registry, the installation is named by the environment variable
// PUREBASIC_HOME (its value here; "" when unset): with a separator at its end, "/" for none.
std::string CompilerHomeFromEnvironment(std::string_view value);

}  // namespace tessalin
