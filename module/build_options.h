// The three builds of the module come from one source tree; the build option says which
// features a build carries. Code of a feature that a smaller build leaves out is guarded by
// these constants.
#pragma once

#ifndef RETKA_BUILD_LEVEL
#error "RETKA_BUILD_LEVEL must be set by the build: 0 full, 1 reduced, 2 smallest"
#endif

namespace retka::module {

enum class Build { Full = 0, Reduced = 1, Smallest = 2 };
inline constexpr Build BUILD = static_cast<Build>(RETKA_BUILD_LEVEL);

// clang-format off
inline constexpr bool HAS_UTILITIES    = BUILD == Build::Full;  // UTILITIES box, file management
inline constexpr bool HAS_COMPRESSION  = BUILD == Build::Full;  // compressed files read and written
inline constexpr bool HAS_EXPORT       = BUILD != Build::Smallest; // export file, printing, dialogs
inline constexpr bool HAS_FILE_LIST    = BUILD != Build::Smallest; // "Files?" and the file list
inline constexpr int CONFIGURATION_OPTIONS = BUILD == Build::Full ? 4 : BUILD == Build::Reduced ? 3 : 2;
// clang-format on

} // namespace retka::module

// Everything a build defines lives in its own inline namespace, so one program can link all
// three builds and load the one it wants.
#define RETKA_MODULE_NAMESPACE_BEGIN                                                               \
    namespace retka::module {                                                                      \
    inline namespace RETKA_BUILD {
#define RETKA_MODULE_NAMESPACE_END                                                                 \
    }                                                                                              \
    }
